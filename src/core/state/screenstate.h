#pragma once
// What the screens tell each other: which screen is in front (ActiveScreen: 3 the activity
// choice, 4 the lesson...), whether the pupil's learning report covers it (ReportOverlay), and a
// repaint asked for while the lesson screen is covered (RepaintPending). Only the screens change
// them.
#include <QtGlobal>

namespace lexi {

struct ScreenState {
    qint16 ActiveScreen = 0;
    bool ReportOverlay = false;
    bool RepaintPending = false;
};

ScreenState& screenState();

} // namespace lexi
