#pragma once
// Routines shared by the pupil's set-up screens and the registration screens.

namespace lexi::ui {

// "Le groupe n contient 40 utilisateurs." for the group in GroupNumber.
void ShowGroupFullMessage();
// Closes the learning report when it is shown over the current screen (ReportOverlay).
void closeReportOverlay();

} // namespace lexi::ui
