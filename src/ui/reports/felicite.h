#pragma once
// The congratulations screen closing every lesson that was not a repetition.
#include "ui/common/screen.h"

namespace lexi::ui {

class felicite : public Screen {
    Q_OBJECT
public:
    explicit felicite(QWidget* parent);
};

} // namespace lexi::ui
