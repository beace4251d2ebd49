#pragma once
// The identification card: the pupil types his group, first and last name and signs in.
#include "ui/common/screen.h"

namespace lexi::ui {

class Feuille1 : public Screen {
    Q_OBJECT
public:
    explicit Feuille1(QWidget* parent);
};

} // namespace lexi::ui
