#pragma once
// What the screens tell each other: which screen is in front (ActiveScreen: 3 the activity
// choice, 4 the lesson...), whether the learning report covers it (ReportOverlay) and for whom it
// is opened (ReportForSignedInPupil, 1 the signed-in pupil, 0 a teacher's management report), and
// a repaint asked for while the lesson screen is covered (RepaintPending). Only the screens
// change them.
#include <QtGlobal>

namespace lexi {

struct ScreenState {
    qint16 ActiveScreen = 0;
    bool ReportOverlay = false;
    qint16 ReportForSignedInPupil = 1;
    bool RepaintPending = false;
};

ScreenState& screenState();

} // namespace lexi
