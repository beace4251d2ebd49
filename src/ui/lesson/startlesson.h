#pragma once

namespace lexi::ui {

// Chooses the next lesson (its activity and its words) and opens the lesson screen, or sends the
// pupil back to the identification card when no word is left for him.
void StartNextLesson();

} // namespace lexi::ui
