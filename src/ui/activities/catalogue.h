#pragma once
// The activity modules: one factory per activity, the one table that lists them. Tests may plug in
// a module of their own.
#include <functional>
#include <memory>

namespace lexi::ui {

class Activity;
class LessonScreen;

using ActivityFactory = std::function<std::unique_ptr<Activity>(LessonScreen& screen, int number)>;

// The module of activity n (1..10) on the lesson screen (nullptr for a number outside 1..10).
std::unique_ptr<Activity> createActivity(LessonScreen& screen, int n);
// Plugs a module in place of activity n's own; an empty factory gives it back its own.
void setActivityFactory(int n, ActivityFactory factory);

} // namespace lexi::ui
