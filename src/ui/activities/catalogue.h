#pragma once
// The activity modules of this build: one factory per activity that has a module, none for the
// others. The scheduler hands out only the activities listed here (the set is given to the core
// when the program starts).
#include <functional>
#include <memory>

namespace lexi::ui {

class Activity;
class LessonScreen;

using ActivityFactory = std::function<std::unique_ptr<Activity>(LessonScreen& screen, int number)>;

// The module of activity n (1..10) on the lesson screen, or nullptr when this build has none.
std::unique_ptr<Activity> createActivity(LessonScreen& screen, int n);
bool hasActivityModule(int n);
// Plugs a module in (or out, with an empty factory) and tells the scheduler.
void setActivityFactory(int n, ActivityFactory factory);

} // namespace lexi::ui
