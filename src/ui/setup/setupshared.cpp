#include "ui/setup/setupshared.h"

#include "core/setup/identification.h"
#include "core/state/globals.h"
#include "ui/common/dialogs.h"
#include "ui/common/screen.h"
#include "ui/reports/learningreport.h"
#include "ui/shell/screens.h"

namespace lexi::ui {

void ShowGroupFullMessage() { information(groupFullText(G().GroupNumber)); }

void closeReportOverlay() {
    Globals& g = G();
    if (!g.ReportOverlay) return;
    g.ReportOverlay = 0;
    // The learning report covers the screen it was opened from.
    closeLearningReport();
}

} // namespace lexi::ui
