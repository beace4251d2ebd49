/*
 * Keeps one opener function for the whole program, so that one screen can open another through it
 * without knowing its class.
 */
#include "ui/reports/reporthandover.h"

namespace lexi::ui {

namespace {
ManagementReportOpener& opener() {
    static ManagementReportOpener o;
    return o;
}
} // namespace

void setManagementReportOpener(ManagementReportOpener o) { opener() = std::move(o); }

bool openManagementReport(const ReportSelection& selection, const ReportReturns& returns) {
    if (!opener()) return false;
    opener()(selection, returns);
    return true;
}

} // namespace lexi::ui
