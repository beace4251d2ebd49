#include "ui/management/guideviewer.h"

#include "core/codec.h"
#include "core/data/files.h"
#include "core/reports/guidepages.h"
#include "core/state/globals.h"
#include "ui/common/dialogs.h"
#include "ui/common/pace.h"
#include "ui/common/printing.h"
#include "ui/common/scaling.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/screens.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace lexi::ui {

GuideViewer::GuideViewer(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("GuideViewer"));
    setDesignSizeTwips(9650, 7000);
    setBackground(QColor(0, 192, 192));

    Texte1 = new QPlainTextEdit(this);
    Texte1->setObjectName(QStringLiteral("Texte1"));
    Texte1->setGeometry(rectTw(120, 120, 6615, 6135));
    Texte1->setFont(designFont(11, false));
    Texte1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Texte1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The guide's tables line up on its tab stops: the printed ones, scaled with the box's font.
    Texte1->setTabStopDistance(tw(kGuideTabStop));
    QPalette pal = Texte1->palette();
    pal.setColor(QPalette::Base, QColor(192, 192, 192));
    pal.setColor(QPalette::Text, Qt::black);
    Texte1->setPalette(pal);
    Texte1->hide();

    const char* const captions[2] = {"Imprimer", "Quitter"};
    const double tops[2] = {3960, 4440};
    for (int i = 0; i < 2; ++i) {
        Commande1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Commande1[i]->setGeometry(rectTw(7560, tops[i], 1695, 405));
        Commande1[i]->setFont(designFont(9.75));
    }
    connect(Commande1[0], &QPushButton::clicked, this, [this] { print(); });
    connect(Commande1[1], &QPushButton::clicked, this, [this] { quit(); });
    if (MainWindow* m = MainWindow::instance()) m->enableQuit(true);
    place();
    // Once the screen is up, so that a missing file is reported over it.
    afterEvent(this, [this] { load(); });
}

void GuideViewer::load() {
    const QString path = G().AppFolder + QStringLiteral("mots.txt");
    const auto bytes = readWholeFile(path);
    if (!bytes) {
        messageBox(QString::fromUtf8("Le fichier \u00ab ") + path + QString::fromUtf8(" \u00bb est absent ou d\u00e9fectueux."),
                   BoxIcon::None, BoxButtons::Ok, "LEXIPLUME");
        if (!isOpen()) return;
    } else {
        QByteArray text = *bytes;
        text.replace("\r\n", "\n");
        Texte1->setPlainText(fromCp1252(text));
    }
    Texte1->show();
    Texte1->setFocus();
}

void GuideViewer::print() {
    PrintJob job(QStringLiteral("Guide"));
    if (job.begin()) {
        TwipsPainter& p = job.page();
        // The box's font, plain and black, at the printed size.
        job.setPrinterFont(11, false);
        // The raw text keeps the non-breaking blanks of French typography (toPlainText() would make
        // them plain ones, and a printed line could then begin with the colon or semicolon they hold
        // to the word before).
        QString raw = Texte1->document()->toRawText();
        raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
        const QByteArray text = toCp1252(raw);
        const TextMeasure measure = [&p](const QByteArray& piece) { return p.textWidth(piece); };
        const std::vector<GuidePage> pages = cutGuidePages(text, measure, job.pageWidth(), job.pageHeight());
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) job.newPage();
            for (const GuideLine& line : pages[i].lines) {
                const std::vector<int> starts = tabbedPieceStarts(line.text, measure);
                const QList<QByteArray> pieces = line.text.split('\t');
                for (qsizetype k = 0; k < pieces.size(); ++k)
                    if (!pieces[k].isEmpty()) p.text(kGuideLeft + starts[size_t(k)], line.y, pieces[k]);
            }
            if (pages[i].numbered)
                p.text(job.pageWidth() / 2 - 100, guideNumberLine(job.pageHeight()), QByteArray::number(pages[i].number));
        }
        job.finish();
    }
    if (isOpen()) Texte1->setFocus();
}

void GuideViewer::quit() {
    G().ManagementMode = 0;
    openIdentificationCard();
    tileScreens();
    unload();
}

} // namespace lexi::ui
