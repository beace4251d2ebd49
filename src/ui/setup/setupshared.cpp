#include "ui/setup/setupshared.h"

#include "core/setup/identification.h"
#include "core/state/globals.h"
#include "ui/common/dialogs.h"
#include "ui/common/screen.h"
#include "ui/shell/screens.h"

namespace lexi::ui {

void ShowGroupFullMessage() { information(groupFullText(G().GroupNumber)); }

void closeReportOverlay() {
    Globals& g = G();
    if (!g.ReportOverlay) return;
    g.ReportOverlay = 0;
    if (QWidget* desk = desktopWidget()) {
        // The learning report is the screen "resultat"; it covers the screen it was opened from.
        const auto screens = desk->findChildren<Screen*>(QString(), Qt::FindDirectChildrenOnly);
        for (Screen* s : screens)
            if (s->objectName() == QLatin1String("resultat")) s->unload();
    }
}

} // namespace lexi::ui
