/*
 * Drives the learning report window as a user would and checks what it shows, prints and exports.
 * Pupils are built in memory as Globals records; in management mode they are written to files
 * whose list is given to the report, while in pupil mode the report shows the pupil held in the
 * shared state G(). A harness starts the program and records message boxes, documents written and
 * ways out of the window. The tests then read back labels, pixels, PDF text or CSV rows. Since G()
 * is shared, each test builds its own harness and brings it to a known start before opening a
 * report.
 */
#include "reportfixture.h"

#include "lessonplay.h"
#include "core/reports/learningreport.h"
#include "ui/common/pace.h"

#include <QLabel>
#include <QPushButton>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

const QString kDamaged = QString::fromUtf8("Le fichier de cet utilisateur est abîmé.");

// Léa: level 5 complete (12 of 12), level 1 one of four: 16 words written, 13 acquired.
Globals lea() { return reportPupil("Léa", "Martin", {{5, 12, 12}, {1, 4, 1}}); }
// The triples read as level, words written, words acquired: Hugo has written 6 words of level 2
// and acquired 3 of them.
Globals hugo() { return reportPupil("Hugo", "Bernard", {{2, 6, 3}}); }
Globals zoe() { return reportPupil("Zoé", "Petit", {{3, 5, 5}, {30, 2, 1}}); }
Globals noe() { return reportPupil("Noé", "Durand", {{7, 3, 2}}); }

// Both loops include their end value because QRect::bottom() and right() are the last row and
// column inside the rectangle. Points outside the image are skipped, so an area wholly outside
// gives false; a check that a colour is absent therefore means something only if the area lies on
// the window.
bool anyPixel(const QImage& img, const QRect& area, const std::function<bool(QColor)>& wanted) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.rect().contains(x, y) && wanted(img.pixelColor(x, y))) return true;
    return false;
}

// The window puts two spaces between the names, while the printed report puts one. The names are
// held as Windows-1252 bytes, so they are joined first and converted once.
QString named(const Globals& p) { return fromCp1252(p.FirstName + "  " + p.LastName); }

// The colour of the report's pixel at a place of its design (twips).
QColor pixelAt(QWidget* w, double x, double y) { return w->grab().toImage().pixelColor(ptTw(x, y)); }

} // namespace

// Slots ending in _data supply the rows for the slot of the same name. The tests address the
// management buttons by index in Commande1: 0 next, 1 previous, 2 another group, 3 other
// registrations, 4 print the pupil shown, 5 print the chosen ones, 6 quit, 7 print the word list.
// Reordering that array means changing the indexes here.
class TestLearningReport : public QObject {
    Q_OBJECT
private slots:
    // --- Pupil mode

    void pupilReportFromTheMenu_data() {
        // The number picks one of the four ways to close the report at the end of the test.
        QTest::addColumn<int>("way");
        QTest::newRow("Esc") << 0;
        QTest::newRow("Space") << 1;
        QTest::newRow("Enter on Continuer") << 2;
        QTest::newRow("click on Continuer") << 3;
    }
    void pupilReportFromTheMenu() {
        QFETCH(int, way);
        ReportHarness h;
        QVERIFY(h.startAtCardReady());
        const Globals p = lea();
        // Pupil mode reads no file, so the words go straight into the shared state. The menu is
        // not told of such a direct change, hence the call to updateReportMenu() before its entry
        // is checked and triggered.
        G().LessonList = p.LessonList;
        G().WordProgress = p.WordProgress;
        h.main()->updateReportMenu();
        QVERIFY(h.main()->bilan->isEnabled());
        h.main()->bilan->trigger();
        LearningReport* r = h.screen<LearningReport>();
        QVERIFY(r);
        QVERIFY(r->pupilMode());
        QVERIFY(G().ReportOverlay);
        QVERIFY(r->Commande2->isVisible());
        QVERIFY(!r->Etiquette1->isVisible());
        QCOMPARE(r->Etiquette2[1]->text(), QString::fromUtf8("Nombre de mots réussis"));
        // In pupil mode the management buttons are not merely hidden: their pointers are null, so
        // code shared by both modes must test them before use.
        for (QPushButton* b : r->Commande1) QVERIFY(!b);
        // Two pies (levels 1 and 5), red inside; none for the other levels.
        QCOMPARE(pixelAt(r, 600 + 200, 2760 - 400 - 100), QColor(Qt::red)); // level 1, in its slice
        QCOMPARE(pixelAt(r, 1620 + 200, 2760 - 400 + 100), QColor(Qt::red)); // level 5, nearly full
        // Pies stand 1020 twips apart in the order drawn, not at a place fixed by their level: 600
        // for level 1, then 1620 for level 5. The next place, 2640, must still show the window's
        // dark blue.
        QCOMPARE(pixelAt(r, 2640, 2360), QColor(0, 0, 128));                  // no third pie
        // The menu again: the report is closed and opened anew, one at a time.
        h.main()->bilan->trigger();
        // The condition is never true, so this just lets the event loop run for its time limit.
        // Late events, such as a deferred deletion of the first report, are then handled before
        // the reports are counted.
        h.runUntil([] { return false; }, 20);
        QCOMPARE(h.main()->desk()->findChildren<LearningReport*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        // The earlier pointer belonged to the report that was closed, so it must be fetched again
        // before use.
        r = h.screen<LearningReport>();
        QWidget* focus = QApplication::focusWidget();
        // Escape and Space go to whichever widget has the focus, as from a real keyboard, which
        // shows that they work without choosing the button first. Return is sent to the button
        // itself.
        if (way == 0) QTest::keyClick(focus ? focus : r, Qt::Key_Escape);
        if (way == 1) QTest::keyClick(focus ? focus : r, Qt::Key_Space);
        if (way == 2) QTest::keyClick(r->Commande2, Qt::Key_Return);
        if (way == 3) QTest::mouseClick(r->Commande2, Qt::LeftButton);
        QVERIFY(h.runUntil([&] { return !h.screen<LearningReport>(); }));
        QCOMPARE(G().ReportOverlay, qint16(0));
    }

    void pupilReportOverTheLesson() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        // The lambda edits the pupil's record as part of signing in. Unlike the test above,
        // nothing here calls updateReportMenu(), yet the menu entry must be enabled once the
        // lesson is open.
        h.signIn("C", 10, [](Globals& g) { g.WordProgress[3] = char(104); });
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson && lesson->Text1);
        QVERIFY(h.main()->bilan->isEnabled());
        h.main()->bilan->trigger();
        LearningReport* r = h.screen<LearningReport>();
        QVERIFY(r && r->pupilMode());
        QVERIFY(G().ReportOverlay);
        // The lesson takes no letter while the report covers it.
        const QString before = lesson->Text1->text(); // the activity's hint
        // The key is aimed at the lesson's own text field, so losing the focus to the report is
        // not enough to pass: the lesson itself has to refuse the letter.
        typeText(lesson->Text1, QStringLiteral("h"));
        QCOMPARE(lesson->Text1->text(), before);
        QTest::keyClick(r->Commande2, Qt::Key_Escape);
        QVERIFY(h.runUntil([&] { return !h.screen<LearningReport>(); }));
        QCOMPARE(G().ReportOverlay, qint16(0));
        // The same letter is now added after the hint, which shows that the refusal above came
        // from the open report and not from the letter.
        typeText(lesson->Text1, QStringLiteral("h"));
        QCOMPARE(lesson->Text1->text(), before + QStringLiteral("h"));
        // A click on the lesson closes the report too.
        h.main()->bilan->trigger();
        QVERIFY(h.screen<LearningReport>());
        QTest::mouseClick(lesson, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(h.runUntil([&] { return !h.screen<LearningReport>(); }));
        QCOMPARE(G().ReportOverlay, qint16(0));
    }

    // --- Management mode

    void stepsThroughTheChosenPupils() {
        ReportHarness h;
        QVERIFY(h.startAtCardReady());
        // The damaged file stands in the middle so that stepping forwards and stepping backwards
        // both have to pass through it.
        const QList<QString> files = {h.writeReportPupil("LEA.AAA", lea()), h.writeDamaged("PAUL.BBB"),
                                      h.writeReportPupil("HUGO.CCC", hugo())};
        LearningReport* r = h.openReport(files);
        QVERIFY(r && !r->pupilMode());
        QCOMPARE(r->current(), 0);
        QCOMPARE(r->Etiquette2[0]->text(), named(lea()));
        // On the first of three pupils only "next" is enabled, and it holds the focus. On the last
        // one the roles are swapped, because a disabled button cannot keep the focus.
        QVERIFY(r->Commande1[0]->isEnabled());
        QVERIFY(!r->Commande1[1]->isEnabled());
        QCOMPARE(QApplication::focusWidget(), r->Commande1[0]);
        QVERIFY(h.boxes.isEmpty());
        // The shared state is no pupil's: the report reads into its own record.
        QVERIFY(G().FirstName.isEmpty());

        // Page Up on the first does nothing.
        QTest::keyClick(r->Commande1[0], Qt::Key_PageUp);
        // Waiting a little gives a step that was wrongly queued the time to happen; checking at
        // once could miss it.
        h.runUntil([] { return false; }, 20);
        QCOMPARE(r->current(), 0);

        // The damaged file: the names read so far, an empty table, the message, and on we go.
        QTest::keyClick(r->Commande1[0], Qt::Key_PageDown);
        QVERIFY(h.runUntil([&] { return r->current() == 1; }));
        QCOMPARE(r->Etiquette2[0]->text(), QStringLiteral("Paul  ?"));
        QCOMPARE(h.boxTexts(), QStringList{kDamaged});
        // Both fields must be reset when a file cannot be read to its end. Otherwise the 16 words
        // of Léa, shown just before, would appear under Paul's name.
        QCOMPARE(r->shown().LessonList, QByteArray());
        QCOMPARE(r->shown().WordProgress, freshWordProgress());
        QVERIFY(r->Commande1[0]->isEnabled() && r->Commande1[1]->isEnabled());

        QTest::mouseClick(r->Commande1[0], Qt::LeftButton);
        QVERIFY(h.runUntil([&] { return r->current() == 2; }));
        QCOMPARE(r->Etiquette2[0]->text(), named(hugo()));
        QVERIFY(!r->Commande1[0]->isEnabled());
        QCOMPARE(QApplication::focusWidget(), r->Commande1[1]);
        // Page Down on the last does nothing.
        QTest::keyClick(r->Commande1[1], Qt::Key_PageDown);
        h.runUntil([] { return false; }, 20);
        QCOMPARE(r->current(), 2);
        QTest::keyClick(r->Commande1[1], Qt::Key_PageUp);
        QVERIFY(h.runUntil([&] { return r->current() == 1; }));
        // One message came on the way forward and one on the way back, so a damaged file is read
        // again at each visit and its message is not remembered as already given.
        QCOMPARE(h.boxes.size(), 2); // the damaged file says so each time it is shown
        // Both buttons are enabled on the middle pupil, so the key goes to the focused one without
        // assuming which it is.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QVERIFY(h.runUntil([&] { return r->current() == 0; }));
        QCOMPARE(r->Etiquette2[0]->text(), named(lea()));
    }

    void tableOnTheWindow() {
        ReportHarness h;
        QVERIFY(h.startAtCardReady());
        LearningReport* r = h.openReport({h.writeReportPupil("LEA.AAA", lea())});
        QVERIFY(r);
        // The grid is white, on the dark blue window; the count of level 5 is cyan.
        const LevelTableGeometry t = windowTableGeometry();
        const QImage shot = r->grab().toImage();
        // The area runs from 30 twips left of the grid line to 30 right of it, so the line is
        // found even when the conversion to pixels shifts it slightly. The colour tests are
        // thresholds for a similar reason: blended edges need not have the exact colour.
        QVERIFY(anyPixel(shot, rectTw(t.columnLine(3) - 30, t.bandTop(0) + 200, 60, 30),
                         [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }));
        QCOMPARE(shot.pixelColor(ptTw(4000, 300)), QColor(0, 0, 128));
        // Level 5's count in cyan; level 6 has none.
        auto cyan = [](QColor c) { return c.red() < 60 && c.green() > 200 && c.blue() > 200; };
        QVERIFY(anyPixel(shot, rectTw(t.columnLine(4), t.bandTop(0) + t.height / 9 + 100, t.column, 250), cyan));
        QVERIFY(!anyPixel(shot, rectTw(t.columnLine(5), t.bandTop(0) + t.height / 9 + 100, t.column, 250), cyan));
        // Alone in the group: no other registration to choose; no next, no previous.
        QVERIFY(r->Commande1[3]->isEnabled());
        r->Commande1[3]->click();
        QCOMPARE(h.toRegistrationChoice, 1);
        // The first report must be gone before another is opened, or the search by type could find
        // the old one.
        QVERIFY(h.runUntil([&] { return !h.screen<LearningReport>(); }));
        // With 1 as the second argument the pupil is alone in the group, so "other registrations"
        // is disabled; the default used above left it enabled. A list of one is both first and
        // last, so "next" and "previous" are disabled too and the focus falls on "another group".
        r = h.openReport({h.writeReportPupil("LEA.AAA", lea())}, 1);
        QVERIFY(!r->Commande1[3]->isEnabled());
        QVERIFY(!r->Commande1[0]->isEnabled() && !r->Commande1[1]->isEnabled());
        QCOMPARE(QApplication::focusWidget(), r->Commande1[2]);
    }

    void waysBack_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("another group") << 2;
        QTest::newRow("other registrations") << 3;
        QTest::newRow("quit") << 6;
    }
    void waysBack() {
        QFETCH(int, button);
        ReportHarness h;
        QVERIFY(h.startAtCardReady());
        // The start leaves the identification card open. It is closed here so that finding one at
        // the end proves that quitting management opened it.
        closeIdentificationCard();
        LearningReport* r = h.openReport({h.writeReportPupil("LEA.AAA", lea())});
        QVERIFY(r);
        QTest::mouseClick(r->Commande1[button], Qt::LeftButton);
        QVERIFY(h.runUntil([&] { return !h.screen<LearningReport>(); }));
        // Each way out must raise its own counter to 1 and leave the other two at 0.
        QCOMPARE(h.toGroupChoice, button == 2 ? 1 : 0);
        QCOMPARE(h.toRegistrationChoice, button == 3 ? 1 : 0);
        QCOMPARE(h.leftManagement, button == 6 ? 1 : 0);
        // Leaving management ends on the identification card.
        QCOMPARE(h.screen<IdentificationCard>() != nullptr, button == 6);
    }

    // --- Printing

    void printsTheReportShown() {
        ReportHarness h;
        QVERIFY(h.startAtCardReady());
        LearningReport* r = h.openReport({h.writeReportPupil("LEA.AAA", lea()), h.writeReportPupil("HUGO.BBB", hugo())});
        QVERIFY(r);
        QTest::mouseClick(r->Commande1[4], Qt::LeftButton);
        // The pupil's own report says whose it is.
        const QString name = QString::fromUtf8("LEXIPLUME - Bilan - MARTIN Léa - groupe 05 - 2026-12-14.pdf");
        // The date in the file names and on the pages is written out in the tests, so they depend
        // on the harness fixing the current day.
        QCOMPARE(h.documents(), QStringList{name});
        QCOMPARE(h.boxes.size(), 1);
        QCOMPARE(h.boxes[0].text, QString::fromUtf8("Le document a été enregistré dans le fichier :\n") +
                                      QDir::toNativeSeparators(h.document(name)));
        const QStringList pages = pdfPages(h.document(name));
        QCOMPARE(pages.size(), 1);
        const QString page = folded(pages[0]);
        QVERIFY2(page.contains(QString::fromUtf8("LEXIPLUME (14 décembre 2026) Groupe 05")), qPrintable(page));
        QVERIFY(page.contains(QString::fromUtf8("Nom : Léa Martin")));
        QVERIFY(page.contains(QString::fromUtf8("Nombre de mots réussis à chaque niveau")));
        // Level 5 has 12 words of 12 acquired and gets its asterisks; level 1, with 1 of 4, does
        // not.
        QVERIFY(page.contains(QStringLiteral("Niveaux 1 2 3 4 *5* 6 7 8 9 10 11 12")));
        // Levels without words print an empty cell, not a zero, so the 1 of level 1 is followed
        // directly by the 12 of level 5. The CSV export differs here and writes the zeros.
        QVERIFY(page.contains(QStringLiteral("Mots acquis 1 12")));
        QVERIFY(page.contains(QStringLiteral("Niveaux 13 14")));
        // The totals add up the levels: 4 + 12 words written, 1 + 12 acquired.
        QVERIFY(page.contains(QString::fromUtf8("En tout, 16 mots différents ont été écrits. Parmi ceux-ci, 13 sont "
                                                "maîtrisés.")));
        QVERIFY(page.contains(QString::fromUtf8("Le même mot peut revenir dans plusieurs niveaux différents.")));
        QVERIFY(page.contains(QString::fromUtf8("Les niveaux encadrés par des astérisques sont complètement terminés.")));
        // "Groupe 05" ends at the table's right edge, on the page.
        for (const PdfWord& w : pdfWords(h.document(name)))
            if (w.text == QLatin1String("05")) QVERIFY(qAbs(w.xMax - paperTableGeometry(1000).right() / 20.0) < 2);
        // A second print never overwrites the first.
        QTest::mouseClick(r->Commande1[4], Qt::LeftButton);
        // The second document is listed first because, in name order, the space before "(2)" comes
        // ahead of the dot of ".pdf".
        QCOMPARE(h.documents(),
                 (QStringList{QString::fromUtf8("LEXIPLUME - Bilan - MARTIN Léa - groupe 05 - 2026-12-14 (2).pdf"), name}));
    }

    void printsAllChosenTwoAPage_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        // Pages are half the number of readable pupils, rounded up: 3 give 2 pages, 4 also give 2,
        // and 2 give 1.
        QTest::newRow("three") << 3 << 2;
        QTest::newRow("four, no blank page after") << 4 << 2;
        QTest::newRow("two, no notice") << 2 << 1;
    }
    void printsAllChosenTwoAPage() {
        QFETCH(int, count);
        QFETCH(int, pages);
        ReportHarness h;
        QVERIFY(h.startAtCardReady());
        const QList<Globals> pupils = {lea(), hugo(), zoe(), noe()};
        QList<QString> files;
        for (int i = 0; i < count; ++i) files << h.writeReportPupil(QStringLiteral("P%1.AAA").arg(i), pupils[i]);
        if (count > 2) files.insert(1, h.writeDamaged("BAD.AAA", "")); // skipped without a word, takes no place
        LearningReport* r = h.openReport(files);
        QVERIFY(r);
        // Messages from opening the report are dropped, so the count below concerns printing
        // alone.
        h.boxes.clear();
        // The notice shows while printing, with only "Quitter" left: seen when it is painted.
        struct NoticeSpy : QObject {
            LearningReport* r = nullptr;
            QString notice;
            bool othersHidden = false;
            bool eventFilter(QObject*, QEvent* e) override {
                // Printing runs to its end inside the mouse click, so the test gets no turn while
                // the notice is up. The paint event of the notice is the moment when its text and
                // the hidden buttons can be observed.
                if (e->type() == QEvent::Paint && r->Etiquette3->isVisible()) {
                    notice = r->Etiquette3->text();
                    othersHidden = r->Commande1[6]->isVisible() && !r->Commande1[0]->isVisible() &&
                                   !r->Commande1[5]->isVisible() && !r->exportButton->isVisible();
                }
                // Returning false lets the label go on and paint itself.
                return false;
            }
        } spy;
        // The filter follows this pointer on a paint event, so it is set before the filter is
        // installed.
        spy.r = r;
        r->Etiquette3->installEventFilter(&spy);
        QTest::mouseClick(r->Commande1[5], Qt::LeftButton);
        QCOMPARE(h.boxes.size(), 1);
        if (count > 2) {
            // The notice counts the files chosen, damaged one included: with three readable pupils
            // it announces 4, though 3 are printed.
            QCOMPARE(spy.notice, QStringLiteral("\nImpression du bilan\ndes %1 inscriptions choisies").arg(count + 1));
            QVERIFY(spy.othersHidden);
        } else {
            QVERIFY(spy.notice.isEmpty());
        }
        QVERIFY(!r->Etiquette3->isVisible());
        QVERIFY(r->Commande1[5]->isVisible() && r->exportButton->isVisible());
        // The focus is back where it was, not on "Quitter", the one button left while printing.
        QCOMPARE(QApplication::focusWidget(), r->Commande1[5]);
        // The batch is named apart from one pupil's report.
        const QStringList text = pdfPages(h.document(QStringLiteral("LEXIPLUME - Bilans - groupe 05 - 2026-12-14.pdf")));
        QCOMPARE(text.size(), pages);
        // In list order, two a page, the first at the top.
        for (int i = 0; i < count; ++i) {
            // Integer division gives the page: pupils 0 and 1 are on page 0, pupils 2 and 3 on
            // page 1.
            const QString page = folded(text[i / 2]);
            const QString name = QStringLiteral("Nom : ") + fromCp1252(pupils[i].FirstName + " " + pupils[i].LastName);
            QVERIFY2(page.contains(name), qPrintable(page));
            // An odd index is the lower report of its page, so its name must come after that of
            // the pupil before it.
            if (i % 2 == 1) QVERIFY(page.indexOf(name) > page.indexOf(fromCp1252(pupils[i - 1].FirstName)));
            // The heading appears once per report on the page. With three pupils, the third has 2
            // / 2 = 1, which is not below 3 / 2 = 1, so its page holds one heading; with four, 1
            // is below 2 and the page holds two.
            QCOMPARE(page.count(QString::fromUtf8("LEXIPLUME (14 décembre 2026)")), i / 2 < count / 2 ? 2 : 1);
        }
        // The pupil on screen is still the first, and his report and words are printed, not the
        // batch's last.
        QCOMPARE(r->Etiquette2[0]->text(), named(lea()));
        // The batch reads other pupils' files, so printing the single report and the word list
        // afterwards shows that the record on screen was not replaced by one of them.
        h.boxes.clear();
        QTest::mouseClick(r->Commande1[4], Qt::LeftButton);
        const QString again =
            folded(pdfPages(h.document(QString::fromUtf8("LEXIPLUME - Bilan - MARTIN Léa - groupe 05 - 2026-12-14.pdf")))[0]);
        QVERIFY(again.contains(QString::fromUtf8("Nom : Léa Martin")));
        QTest::mouseClick(r->Commande1[7], Qt::LeftButton);
        const QString words = folded(
            pdfPages(h.document(QString::fromUtf8("LEXIPLUME - Liste des mots - MARTIN Léa - groupe 05 - 2026-12-14.pdf")))[0]);
        QVERIFY(words.contains(QString::fromUtf8("Liste des mots de Léa Martin")));
    }

    void nothingReadableToPrint() {
        ReportHarness h;
        QVERIFY(h.startAtCardReady());
        LearningReport* r = h.openReport({h.writeDamaged("PAUL.AAA"), h.writeDamaged("BAD.BBB", "")});
        QVERIFY(r);
        h.boxes.clear();
        QTest::mouseClick(r->Commande1[5], Qt::LeftButton);
        // One warning stands for the whole batch, and no empty document may be left behind.
        QCOMPARE(h.boxTexts(), QStringList{QString::fromUtf8("Aucun bilan n'a pu être imprimé : les fichiers des "
                                                             "inscriptions choisies sont abîmés.")});
        QCOMPARE(h.boxes[0].icon, BoxIcon::Warning);
        QVERIFY(h.documents().isEmpty());
        QVERIFY(r->Commande1[5]->isVisible());
    }

    void printsTheWordList() {
        ReportHarness h;
        QVERIFY(h.startAtCardReady());
        // 12 words, 5 acquired: level 4, words motaa to motal.
        LearningReport* r = h.openReport({h.writeReportPupil("LEA.AAA", reportPupil("Léa", "Martin", {{4, 12, 5}}))});
        QVERIFY(r);
        QTest::mouseClick(r->Commande1[7], Qt::LeftButton);
        const QString file = h.document(QString::fromUtf8("LEXIPLUME - Liste des mots - MARTIN Léa - groupe 05 - 2026-12-14.pdf"));
        const QStringList pages = pdfPages(file);
        QCOMPARE(pages.size(), 1);
        const QString page = folded(pages[0]);
        QVERIFY2(page.contains(QString::fromUtf8("Liste des mots de Léa Martin (14 décembre 2026)")), qPrintable(page));
        QVERIFY(page.contains(QString::fromUtf8("Le niveau des mots est écrit entre parenthèses. Les mots acquis sont "
                                                "précédés d'un astérisque (*).")));
        // The five acquired words are the first five, motaa to motae. The sixth, motaf, must carry
        // no asterisk, and motal is the twelfth and last.
        QVERIFY(page.contains(QStringLiteral("* motaa (4)")));
        QVERIFY(page.contains(QStringLiteral("* motae (4)")));
        QVERIFY(!page.contains(QStringLiteral("* motaf")));
        QVERIFY(page.contains(QStringLiteral("motal (4)")));
        QVERIFY(page.contains(QStringLiteral("5 des 12 mots de cette liste sont acquis.")));
        // The closing line is bold and below every entry.
        double lastEntry = 0, closing = 0;
        // Positions grow down the page. The lowest bottom edge among the entries, whatever their
        // column, is compared with the top of the closing line. Only that line has "acquis." with
        // its full stop; if it were not found, closing would stay 0 and the check would fail.
        for (const PdfWord& w : pdfWords(file)) {
            if (w.text.startsWith(QLatin1String("mota"))) lastEntry = qMax(lastEntry, w.yMax);
            if (w.text == QLatin1String("acquis.")) closing = w.yMin;
        }
        QVERIFY(closing > lastEntry);
        QCOMPARE(r->current(), 0);
        QCOMPARE(QApplication::focusWidget(), r->Commande1[7]);
    }

    void longWordListGoesOnNewPages() {
        ReportHarness h;
        QVERIFY(h.startAtCardReady());
        // 300 entries: four columns of 63 on the first page, the rest on the second.
        LearningReport* r = h.openReport({h.writeReportPupil("LEA.AAA", reportPupil("Léa", "Martin", {{1, 300, 0}}))});
        QVERIFY(r);
        QTest::mouseClick(r->Commande1[7], Qt::LeftButton);
        const QStringList pages = pdfPages(h.document(QString::fromUtf8("LEXIPLUME - Liste des mots - MARTIN Léa - groupe 05 - 2026-12-14.pdf")));
        QCOMPARE(pages.size(), 2);
        // Each entry ends with its level in parentheses, so counting "(1)" counts entries: 4 x 63
        // = 252 here and 300 - 252 = 48 on the next page. The date in the title does not match, as
        // its first digit is not followed by a closing parenthesis.
        QCOMPARE(folded(pages[0]).count(QStringLiteral("(1)")), 252);
        QCOMPARE(folded(pages[1]).count(QStringLiteral("(1)")), 48);
        // The title is repeated on the new page, while the closing line appears only on the last
        // one.
        QVERIFY(folded(pages[1]).startsWith(QStringLiteral("Liste des mots de")));
        QVERIFY(!pages[0].contains(QStringLiteral("mots de cette liste")));
        // French takes the singular after zero, hence "est acquis" here and "sont acquis" for the
        // five words of the test above.
        QVERIFY(folded(pages[1]).contains(QStringLiteral("0 des 300 mots de cette liste est acquis.")));
    }

    void noPrinterAndNoFolder() {
        ReportHarness h;
        QVERIFY(h.startAtCardReady());
        // The documents folder lies under a file: it can be neither made nor written, even by root.
        QVERIFY(writeBytes(h.docs.filePath(QStringLiteral("plain")), "x"));
        setPrintRedirect(PrintRedirect{QString(), h.docs.filePath(QStringLiteral("plain/Documents"))});
        LearningReport* r = h.openReport({h.writeReportPupil("LEA.AAA", lea()), h.writeReportPupil("HUGO.B", hugo())});
        QVERIFY(r);
        const QString text = QString::fromUtf8("Impossible d'imprimer : aucune imprimante n'est installée et le dossier "
                                               "des documents n'est pas accessible.");
        // The single report, the batch and the word list must fail with the same message. Clearing
        // the boxes in each turn keeps one failure from hiding behind another.
        for (int b : {4, 5, 7}) {
            h.boxes.clear();
            QTest::mouseClick(r->Commande1[b], Qt::LeftButton);
            QCOMPARE(h.boxTexts(), QStringList{text});
            QCOMPARE(h.boxes[0].icon, BoxIcon::Warning);
            QVERIFY(r->Commande1[b]->isVisible()); // the notice is gone, the buttons are back
        }
        h.boxes.clear();
        QTest::mouseClick(r->exportButton, Qt::LeftButton);
        QCOMPARE(h.boxTexts(), QStringList{QString::fromUtf8("Impossible d'enregistrer le document : le dossier des "
                                                             "documents n'est pas accessible.")});
        // The folder still holds nothing but the plain file made above, so no attempt left a
        // partial document.
        QCOMPARE(h.documents(), QStringList{QStringLiteral("plain")});
        QCOMPARE(r->Etiquette2[0]->text(), named(lea()));
    }

    // --- The class export

    void exportsTheChosenPupils() {
        ReportHarness h;
        QVERIFY(h.startAtCardReady());
        // This pupil gathers the awkward cases: a first name that a spreadsheet would take for a
        // formula, a last name containing the field separator, and a range of levels other than
        // the 1 to 12 expected for Léa.
        Globals formula = reportPupil("=cmd|' /C calc'!A0", "Dupont;Martin", {{2, 3, 2}});
        formula.LevelFrom = 2;
        formula.LevelTo = 9;
        const QList<QString> files = {h.writeReportPupil("LEA.AAA", lea()), h.writeDamaged("PAUL.BBB"),
                                      h.writeReportPupil("F.CCC", formula)};
        LearningReport* r = h.openReport(files);
        QVERIFY(r);
        h.boxes.clear();
        QTest::mouseClick(r->exportButton, Qt::LeftButton);
        const QString name = QStringLiteral("LEXIPLUME - Export - groupe 05 - 2026-12-14.csv");
        QCOMPARE(h.documents(), QStringList{name});
        QCOMPARE(h.boxTexts(), QStringList{QString::fromUtf8("Le document a été enregistré dans le fichier :\n") +
                                           QDir::toNativeSeparators(h.document(name))});
        const QByteArray bytes = readBytes(h.document(name));
        // The three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise
        // the encoding and show the accents properly. It is cut off before parsing, or it would
        // stick to the first header field.
        QVERIFY(bytes.startsWith("\xef\xbb\xbf"));
        QVERIFY(bytes.endsWith("\r\n"));
        const QList<QStringList> rows = csvRecords(QString::fromUtf8(bytes.mid(3)));
        QCOMPARE(rows.size(), 4); // the header, then the three pupils in the order chosen
        QStringList header = QStringList{"Groupe", "Nom", QString::fromUtf8("Prénom"), "Premier niveau",
                                         "Dernier niveau", QString::fromUtf8("Mots écrits"), "Mots acquis"};
        for (int l = 1; l <= 36; ++l) header << QStringLiteral("Niveau %1").arg(l);
        QCOMPARE(rows[0], header);
        // Seven fixed columns and 36 levels make 43. The damaged pupil's row must have that width
        // too, so that the columns stay aligned.
        for (const QStringList& row : rows) QCOMPARE(row.size(), 43);

        QStringList leaRow{"05", "Martin", QString::fromUtf8("Léa"), "1", "12", "16", "13"};
        // The level columns hold words acquired, not written: level 1 gives 1 although 4 words
        // were written. Levels without words give 0.
        for (int l = 1; l <= 36; ++l) leaRow << QString::number(l == 1 ? 1 : l == 5 ? 12 : 0);
        QCOMPARE(rows[1], leaRow);

        // The damaged file: the names read so far, then the word that it is damaged.
        QCOMPARE(rows[2].mid(0, 4), (QStringList{"05", "?", "Paul", QString::fromUtf8("fichier abîmé")}));
        for (int f = 4; f < 43; ++f) QCOMPARE(rows[2][f], QString());

        // The name with a ";" stays one field; the formula is text that cannot run.
        QStringList formulaRow{"05", "Dupont;Martin", "'=cmd|' /C calc'!A0", "2", "9", "3", "2"};
        for (int l = 1; l <= 36; ++l) formulaRow << QString::number(l == 2 ? 2 : 0);
        QCOMPARE(rows[3], formulaRow);
        // The export goes through the other files without moving the window away from the pupil on
        // screen.
        QCOMPARE(r->current(), 0);
        QCOMPARE(r->Etiquette2[0]->text(), named(lea()));
    }
};

// This supplies main(), creates the QApplication that the widgets need and runs the slots. The
// .moc file is included after it because a class with Q_OBJECT defined in a .cpp file needs its
// generated code in the same file.
QTEST_MAIN(TestLearningReport)
#include "tst_learningreport.moc"
