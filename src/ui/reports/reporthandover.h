#pragma once
// The hand-over between the registration screen and the learning report in management mode: the
// registration screen says which pupils were chosen and how the report goes back to it; the report
// screen registers itself as the opener. Neither screen includes the other.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace lexi::ui {

struct ReportSelection {
    // The chosen pupils, in the order of the group's list: their files and their names as listed.
    // A file that could not be read when the group was listed is still handed over (the report
    // says so when it reaches it).
    QList<QString> files;
    QList<QByteArray> listedNames;
    // The group's number on two digits ("05"), as printed on the reports.
    QByteArray group;
    // How many registrations the group's list holds (-1: not told). With one or none there are no
    // others to choose, and the report says so by disabling that way back.
    int groupSize = -1;
};

// Where the report goes when the teacher leaves it. Each closes the report first.
struct ReportReturns {
    std::function<void()> toGroupChoice;        // "&Choisir un autre groupe"
    std::function<void()> toRegistrationChoice; // "Choisir d'&autres inscriptions"
    std::function<void()> leaveManagement;      // "&Quitter"
};

using ManagementReportOpener = std::function<void(const ReportSelection&, const ReportReturns&)>;

// The report screen installs its opener; tests may install their own.
void setManagementReportOpener(ManagementReportOpener opener);
// Opens the learning report over the chosen pupils; false when no report screen is installed.
bool openManagementReport(const ReportSelection& selection, const ReportReturns& returns);

} // namespace lexi::ui
