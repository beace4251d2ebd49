#include "reportfixture.h"

#include "ui/management/guideviewer.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

const QString kGuidePdf = QStringLiteral("LEXIPLUME - Guide - 2026-12-14.pdf");

// A guide of three printed pages: a title, a tabbed table, a word far wider than the line, a line
// of tabs that would run past the margin if its tabs were not measured, a "_" break, then enough
// lines to fill the second page.
QByteArray fixtureGuide() {
    QByteArray t = "Guide de l'utilisateur\r\n\r\n";
    t += "Nom\tR\xf4le\tNiveau\r\n";
    t += "Marie\tprof\t3\r\n";
    t += "Paul\tdirecteur d'\xe9" "cole\t4\r\n";
    t += QByteArray(300, 'm') + " fin\r\n";
    t += "\t\t\t\t\t\tune phrase assez longue pour passer la marge si les tabulations ne comptaient pas\r\n";
    // Non-breaking blanks hold each colon to its word: no printed line may begin with one.
    for (int i = 0; i < 200; ++i) t += QByteArray(i % 7 + 1, 'x') + "\xa0: ";
    t += "\r\n";
    t += "  _\r\n";
    t += "Deuxi\xe8me page\r\n";
    for (int i = 1; i <= 70; ++i) t += "Ligne " + QByteArray::number(i) + "\r\n";
    return t;
}

GuideViewer* openGuide(ReportHarness& h) {
    h.main()->infor[1]->trigger();
    GuideViewer* g = nullptr;
    h.runUntil([&] {
        g = h.screen<GuideViewer>();
        return g && g->Texte1->isVisible();
    });
    return g;
}

} // namespace

class TestGuideViewer : public QObject {
    Q_OBJECT
private slots:
    void showsAndPrintsTheGuide() {
        ReportHarness h;
        QVERIFY(h.startAtCardReady());
        QVERIFY(writeBytes(h.path(QStringLiteral("mots.txt")), fixtureGuide()));
        GuideViewer* g = openGuide(h);
        QVERIFY(g);
        QVERIFY(!h.screen<IdentificationCard>());
        QCOMPARE(QApplication::focusWidget(), g->Texte1);
        QVERIFY(g->Texte1->toPlainText().startsWith(QString::fromUtf8("Guide de l'utilisateur\n\nNom\tRôle\t")));

        // Text typed into the box is printed, never saved.
        g->Texte1->moveCursor(QTextCursor::Start);
        QTest::keyClicks(g->Texte1, QStringLiteral("Ajout "));
        QTest::mouseClick(g->Commande1[0], Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), g->Texte1);
        QCOMPARE(readBytes(h.path(QStringLiteral("mots.txt"))), fixtureGuide());
        QCOMPARE(h.documents(), QStringList{kGuidePdf});
        const QString file = h.document(kGuidePdf);
        const QStringList pages = pdfPages(file);
        QCOMPARE(pages.size(), 3);
        QVERIFY(folded(pages[0]).startsWith(QStringLiteral("Ajout Guide de l'utilisateur")));
        QVERIFY(!pages[0].contains(QLatin1Char('_')));
        QVERIFY(folded(pages[1]).startsWith(QString::fromUtf8("Deuxième page Ligne 1 ")));
        // Numbers at the foot from the second page on, none on the first.
        QVERIFY(!folded(pages[0]).endsWith(QStringLiteral(" 1")));
        QVERIFY(folded(pages[1]).endsWith(QStringLiteral(" 2")));
        QVERIFY(folded(pages[2]).endsWith(QStringLiteral("Ligne 70 3")));

        const QList<PdfWord> words = pdfWords(file);
        const double pageWidth = 11906 / 20.0;
        const double right = (11906 - 1500) / 20.0; // left margin 1500 + line width (page width - 3000)
        int wide = 0;
        int numbers = 0;
        double nameX = 0, roleX = 0, marieX = 0, teacherX = 0, threeX = 0, fourX = 0;
        for (const PdfWord& w : words) {
            // Nothing runs past the right margin: the wide word is cut, the tabbed line wraps.
            QVERIFY2(w.xMax <= right + 1, qPrintable(w.text));
            if (w.text.startsWith(QLatin1Char('m')) && w.text.count(QLatin1Char('m')) == w.text.size() && w.text.size() > 2)
                wide += int(w.text.size());
            QVERIFY2(!(w.text.startsWith(QLatin1Char(':')) && w.xMin < 76), "a printed line begins with a colon");
            if (w.text == QLatin1String("Nom")) nameX = w.xMin;
            if (w.text == QString::fromUtf8("Rôle")) roleX = w.xMin;
            if (w.text == QLatin1String("Marie")) marieX = w.xMin;
            if (w.text == QLatin1String("prof")) teacherX = w.xMin;
            if (w.text == QLatin1String("3") && w.page == 0) threeX = w.xMin;
            if (w.text == QLatin1String("4") && w.page == 0) fourX = w.xMin;
            // The page number: on the page-number line (page height - 1300), at page width / 2 - 100.
            if (w.page == 1 && w.text == QLatin1String("2") && w.yMin > 700) {
                QVERIFY(qAbs(w.xMin - (pageWidth / 2 - 5)) < 2);
                QVERIFY(qAbs(w.yMin - (16838 - 1300) / 20.0) < 3);
                ++numbers;
            }
        }
        QCOMPARE(numbers, 1);
        QCOMPARE(wide, 300); // every letter of it printed, on lines of their own
        // Tab stops every 1200 twips (60 points) from the left margin (75 points).
        QVERIFY(qAbs(nameX - 75) < 1 && qAbs(marieX - 75) < 1);
        QVERIFY(qAbs(roleX - 135) < 1);
        QVERIFY(qAbs(teacherX - 135) < 1);
        QVERIFY(qAbs(threeX - 195) < 1);
        QVERIFY(qAbs(fourX - 255) < 1); // past a long cell, the next stop to its right

        QTest::mouseClick(g->Commande1[1], Qt::LeftButton);
        QVERIFY(h.runUntil([&] { return !h.screen<GuideViewer>() && h.screen<IdentificationCard>(); }));
    }

    void missingGuide() {
        ReportHarness h;
        QVERIFY(h.startAtCardReady());
        QFile::remove(h.path(QStringLiteral("mots.txt")));
        GuideViewer* g = openGuide(h);
        QVERIFY(g);
        QCOMPARE(h.boxes.size(), 1);
        QCOMPARE(h.boxes[0].text, QString::fromUtf8("Le fichier « ") + G().AppFolder + QStringLiteral("mots.txt") +
                                      QString::fromUtf8(" » est absent ou défectueux."));
        QCOMPARE(h.boxes[0].icon, BoxIcon::None);
        QCOMPARE(h.boxes[0].title, QStringLiteral("LEXIPLUME"));
        QCOMPARE(g->Texte1->toPlainText(), QString());
    }
};

QTEST_MAIN(TestGuideViewer)
#include "tst_guideviewer.moc"
