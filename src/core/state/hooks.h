#pragma once
// The screens plug their reactions into the shared routines through these hooks, so the core
// never depends on a window. The main window sets them; unset hooks do nothing (or answer
// "Cancel").
#include <QByteArray>
#include <functional>

namespace lexi {

struct Hooks {
    std::function<void()> unloadLessonScreens;
    std::function<void()> updateMasteredTotal;
    // Shows the Retry/Cancel warning of a failed pupil-file write; true means Retry.
    std::function<bool(const QByteArray& text)> askRetry;
    // Tells the person in front something that happened to his file (an information box).
    std::function<void(const QByteArray& text)> inform;
};

Hooks& hooks();

} // namespace lexi
