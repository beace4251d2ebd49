#pragma once
// The lesson screen: one lesson of one activity, word after word.
#include "ui/common/screen.h"

namespace lexi::ui {

class Feuille4 : public Screen {
    Q_OBJECT
public:
    explicit Feuille4(QWidget* parent);
};

} // namespace lexi::ui
