#pragma once
// The activity choice: the pupil frames one or more of the ten activities, may answer whether to
// learn the optional words, and "Continue" starts his lessons.
#include "ui/common/screen.h"

namespace lexi::ui {

class Feuille3 : public Screen {
    Q_OBJECT
public:
    explicit Feuille3(QWidget* parent);
};

} // namespace lexi::ui
