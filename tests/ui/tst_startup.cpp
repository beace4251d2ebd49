/*
 * Starts the program in a folder prepared for one test and drives its real windows, from the title
 * screen to closing with a pupil signed in. Each test builds its own ProgramHarness and writes the
 * files it needs before start(), since what lies in the folder decides the path: card, first-run
 * notice or error message. runUntil() then lets the program go on until a condition holds, so a
 * screen is used only once it has opened. Results are read from the controls, from G(), which
 * tests also fill directly, from the recorded boxes and from the files written. The two message
 * panel tests skip start() and open the panel over a bare MainWindow.
 */
#include "uifixture.h"

#include "core/data/passwordfile.h"
#include "core/shell/summary.h"
#include "ui/common/textbox.h"
#include "ui/management/settingseditor.h"
#include "ui/setup/identificationcard.h"
#include "ui/shell/access.h"
#include "ui/shell/messagepanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {
// The bank size of 160 checked in the first test belongs to these two sentences, so adding one
// here means looking at that check again.
const QList<QByteArray> kSentences = {"Le (chat) dort sur le lit de la chambre.",
                                      "Le (chien) aboie fort dans le grand jardin."};
}

// Qt Test runs the private slots as tests; a slot ending in _data only supplies the rows for the
// slot of the same name, which then runs once per row with a new harness.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // With banks and settings both present, nothing is asked: the title gives way to the
    // identification card without a box.
    void normalStartOpensTheCardAfterTheTitleDelay() {
        ProgramHarness h;
        h.writeBanks(kSentences);
        h.writeSettings();
        // Read before start(), because the delay is counted from there. The check below accepts a
        // wait strictly between 3.991 and 4.011 seconds.
        const double t0 = h.clock.now();
        QVERIFY(h.start());
        QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() != nullptr; }));
        // Loading took no time on the manual clock: the title stays the full 4 seconds.
        QVERIFY(qAbs(h.clock.now() - t0 - 4.001) < 0.01);
        QVERIFY(h.main());
        QCOMPARE(h.main()->windowTitle(), QStringLiteral("LEXIPLUME"));
        QCOMPARE(G().StudentFolder, h.folder.folder() + "eleves/");
        QCOMPARE(G().SentenceBankText.size(), 160);
        QCOMPARE(int(G().ActiveScreen), 1);
        QVERIFY(h.boxes.isEmpty());
    }

    // writeSettings() is left out on purpose: without settings files the title screen stops at a
    // notice, and its button leads to the settings editor instead of the card.
    void firstRunLeadsThroughTheNoticeToTheSettings() {
        ProgramHarness h;
        h.writeBanks(kSentences);
        QVERIFY(h.start());
        QVERIFY(h.runUntil([&] { return h.title->Commande1->isVisible(); }));
        QVERIFY(h.title->Etiquette1->text().startsWith(
            QString::fromUtf8("Comme vous utilisez ce logiciel pour la première fois")));
        QVERIFY(h.title->Etiquette1->text().endsWith(QStringLiteral("\r\n\r\nVous pourrez toujours modifier ces choix.")));
        QVERIFY(!h.title->Etiquette2->isVisible());
        QTest::mouseClick(h.title->Commande1, Qt::LeftButton);
        SettingsEditor* p = nullptr;
        // The pointer is taken inside the condition, and the folder box must have text as well:
        // finding the screen alone would not show that its controls are filled.
        QVERIFY(h.runUntil([&] { return (p = h.screen<SettingsEditor>()) && p->Texte1[1]->text().size() > 0; }));
        QCOMPARE(p->Etiquette2->text(),
                 QString::fromUtf8("Les options ci-dessous conviennent à la plupart des utilisateurs du logiciel."));
        // Quitting and the management menu stay closed until the first settings are saved; the end
        // of the test sees the quit entry open again.
        QVERIFY(!h.main()->quitter[0]->isEnabled());
        QVERIFY(!h.main()->gestionnaireAction->isEnabled());
        QCOMPARE(p->Texte1[1]->text(), h.folder.folder());

        // The manager picks a new folder two levels deep, "6 fois" and "3 fois", then saves.
        p->Texte1[1]->setText(h.path(QStringLiteral("classe/eleves")));
        p->Option1[5]->setChecked(true);
        p->Option1[12]->setChecked(true);
        p->Option1[1]->setChecked(true);
        QTest::mouseClick(p->Commande1[0], Qt::LeftButton);
        QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() != nullptr; }));
        QVERIFY(h.boxes.isEmpty()); // no folder question at the first start
        QVERIFY(QDir(h.path(QStringLiteral("classe/eleves"))).exists());
        // Inside the program's folder, the pupil folder is written relative to it.
        const QByteArray expected = "classe/eleves/"
                                    "\r-1 \r\n 0 \r 3 \r 1 \r\n 0 \r 0 \r\n-1 \rABCDEFGHIJ\r\n\r\r\r-1 \r 0 \r 0 \r\n";
        // Numbers are written with a place for the sign in front and a space behind, so 3 becomes
        // " 3 " and -1 becomes "-1 ". The comparison is byte for byte, so a changed separator or
        // an added field fails here.
        QCOMPARE(readBytes(h.path(QStringLiteral("defaut"))), expected);
        // The backup must get the same bytes, since a damaged main file is later restored from it.
        QCOMPARE(readBytes(h.path(QStringLiteral("defaut1"))), expected);
        QVERIFY(h.main()->quitter[0]->isEnabled());
    }

    void missingBankFileEndsWithItsMessage_data() {
        QTest::addColumn<QString>("missing");
        QTest::newRow("sentences") << QStringLiteral("phrases.mot");
        QTest::newRow("words") << QStringLiteral("listemot.mot");
    }
    // start() itself must return false: the program ends once with status 1, after a single box
    // naming the file, and no main window is made.
    void missingBankFileEndsWithItsMessage() {
        QFETCH(QString, missing);
        ProgramHarness h;
        h.writeBanks(kSentences);
        h.writeSettings();
        // The other bank file stays in place, so the path in the message has to be that of the
        // file removed here.
        QFile::remove(h.path(missing));
        QVERIFY(!h.start());
        QCOMPARE(h.ended, 1);
        QCOMPARE(lexi::ui::programExitStatus(), 1); // a launcher sees the start failed
        QCOMPARE(h.boxTexts(), QStringList{QString::fromUtf8("Le fichier «%1» est absent ou défectueux.")
                                               .arg(h.path(missing))});
        QCOMPARE(h.boxes[0].title, QStringLiteral("Message"));
        QVERIFY(!h.main());
    }

    void damagedMainSettingsAreRestoredFromTheBackup() {
        ProgramHarness h;
        h.writeBanks(kSentences);
        // "AF" differs from the full "ABCDEFGHIJ", so finding it after the start shows that the
        // values came from the backup and not from defaults.
        h.writeSettings([](Globals& g) { g.DefaultActivities = "AF"; });
        const QByteArray good = readBytes(h.path(QStringLiteral("defaut1")));
        QVERIFY(good.startsWith(toCp1252(h.path(QStringLiteral("eleves/\r"))))); // written whole, as before
        // Only the main file is spoilt; the backup keeps the bytes read into good.
        QVERIFY(writeBytes(h.path(QStringLiteral("defaut")), "abc"));
        QVERIFY(h.start());
        QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() != nullptr; }));
        QCOMPARE(G().DefaultActivities, QByteArray("AF"));
        // good.mid() keeps everything from the first carriage return on, that is, all but the
        // folder. Putting "eleves/" in front gives the expected file: one field changed, the rest
        // untouched.
        QCOMPARE(G().StudentFolder, h.folder.folder() + "eleves/");
        // The same settings, the pupil folder now written relative to the program's folder.
        QCOMPARE(readBytes(h.path(QStringLiteral("defaut"))), "eleves/" + good.mid(good.indexOf('\r')));
    }

    // save() is called directly for its result: false means refused with a message and nothing
    // written, true means both files were written.
    void settingsEditorRefusesWhatCannotBeSaved() {
        ProgramHarness h;
        h.writeBanks(kSentences);
        h.writeSettings();
        QVERIFY(h.start());
        QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() != nullptr; }));
        h.main()->gestion[5]->trigger(); // no password file: the entry opens at once
        SettingsEditor* p = nullptr;
        QVERIFY(h.runUntil([&] { return (p = h.screen<SettingsEditor>()) && !p->Texte1[0]->text().isEmpty(); }));
        QCOMPARE(h.main()->windowTitle(), QString::fromUtf8("LEXIPLUME -- Modifier les paramètres de gestion"));
        QCOMPARE(p->Etiquette2->text(),
                 QString::fromUtf8("Dans le guide, la section «modifier les paramètres» précise chacun des choix."));
        // Taken before the refused saves and compared after them, to show that neither touched the
        // file.
        const QByteArray before = readBytes(h.path(QStringLiteral("defaut")));

        // A comma would cut the folder when the settings are read back.
        p->Texte1[1]->setText(h.path(QStringLiteral("a,b")));
        QVERIFY(!p->save());
        QCOMPARE(h.boxTexts().last(), QString::fromUtf8("Le nom du dossier ne peut pas contenir de virgule."));

        // Activities: typing filters to "0" and A..J; an empty box is refused.
        p->Texte1[0]->clear();
        // The box is cleared first so that only the typed keys count. "b" and "a" are kept as
        // capitals, while "k" and "z" lie past J and "1" is not "0", which leaves "BA" in the
        // order typed.
        QTest::keyClicks(p->Texte1[0], QStringLiteral("bkz1a"));
        QCOMPARE(p->Texte1[0]->text(), QStringLiteral("BA"));
        p->Texte1[0]->clear();
        QVERIFY(!p->save());
        QCOMPARE(h.boxTexts().last(),
                 QString::fromUtf8("Il faut écrire « 0 » ou indiquer au moins la lettre d'une des activités."));
        QCOMPARE(readBytes(h.path(QStringLiteral("defaut"))), before);

        // A changed folder asks first; "No" keeps the folder and saves the rest.
        QTest::keyClicks(p->Texte1[0], QStringLiteral("cac"));
        p->Texte1[1]->setText(h.path(QStringLiteral("ailleurs")));
        p->Option1[14]->setChecked(true);
        // The answer must be set before save(), which asks its question and uses the reply before
        // it returns.
        h.answers = {BoxAnswer::No};
        QVERIFY(p->save());
        QVERIFY(h.boxTexts().last().startsWith(QString::fromUtf8("Le nom du dossier où les fichiers des élèves")));
        QCOMPARE(h.boxes.last().buttons, BoxButtons::YesNo);
        QCOMPARE(G().StudentFolder, h.folder.folder() + "eleves/");
        QCOMPARE(G().DefaultActivities, QByteArray("CA"));
        QVERIFY(G().LongWordDisplay);
        // Refusing the new folder also means that it is not created on the disk.
        QVERIFY(!QDir(h.path(QStringLiteral("ailleurs"))).exists());
        // Both files are compared with what the program's own writer gives for the settings in
        // memory. This shows that disk and memory agree; the format itself is pinned by the
        // literal bytes of the first-run test.
        QCOMPARE(readBytes(h.path(QStringLiteral("defaut"))), settingsBytes(G(), G().AppFolder));
        QCOMPARE(readBytes(h.path(QStringLiteral("defaut1"))), settingsBytes(G(), G().AppFolder));
    }

    // Commande1[1] puts the controls back to the settings in force and leaves the editor open, so
    // the same object must still be on screen afterwards.
    void annulerRestoresTheControls() {
        ProgramHarness h;
        h.writeBanks(kSentences);
        // A choice of 1 shows as Option1[3] checked; waiting for that button below also tells that
        // the editor has loaded the settings.
        h.writeSettings([](Globals& g) { g.HelpLimitChoice = 1; });
        QVERIFY(h.start());
        QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() != nullptr; }));
        h.main()->gestion[5]->trigger();
        SettingsEditor* p = nullptr;
        QVERIFY(h.runUntil([&] { return (p = h.screen<SettingsEditor>()) && p->Option1[3]->isChecked(); }));
        p->Option1[5]->setChecked(true);
        p->Texte1[0]->setText(QStringLiteral("J"));
        QTest::mouseClick(p->Commande1[1], Qt::LeftButton);
        QVERIFY(p->Option1[3]->isChecked());
        QCOMPARE(p->Texte1[0]->text(), QStringLiteral("ABCDEFGHIJ"));
        QVERIFY(h.screen<SettingsEditor>() == p);
    }

    void passwordsGuardTheManagementEntries() {
        ProgramHarness h;
        h.writeBanks(kSentences);
        h.writeSettings();
        // The path and the file must be in place before the settings entry is triggered; in the
        // test above, where there is no password file, the same entry opens without a prompt.
        G().PasswordFilePath = h.folder.folder() + "motpasse";
        // The teacher's password comes before the manager's. Swapping the two would let "PROF"
        // open the settings and refuse "CHEF".
        QVERIFY(writePasswordFile(G().PasswordFilePath, "000020000000000", hashPassword("PROF"), hashPassword("CHEF")));
        QVERIFY(h.start());
        QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() != nullptr; }));

        h.main()->gestion[5]->trigger();
        // The prompt is already open when trigger() returns, so no runUntil() is needed here.
        PasswordPrompt* prompt = h.screen<PasswordPrompt>();
        QVERIFY(prompt);
        QTest::keyClicks(prompt->Texte1, QStringLiteral("prof"));
        QCOMPARE(prompt->Texte1->text(), QStringLiteral("PROF"));
        QTest::mouseClick(prompt->Commande1[0], Qt::LeftButton);
        QCOMPARE(h.boxTexts().last(), QStringLiteral("Mot de passe inexact")); // the teacher's is not enough
        QVERIFY(!h.screen<SettingsEditor>());
        QVERIFY(h.screen<IdentificationCard>());

        h.main()->gestion[5]->trigger();
        // Looked up again after the second trigger, because the refused prompt may be gone and its
        // pointer must not be reused.
        prompt = h.screen<PasswordPrompt>();
        // Of the five characters typed, "é" and ":" are dropped and the other three become
        // capitals, hence "CHF".
        typeText(prompt->Texte1, QString::fromUtf8("ché:f"));
        QCOMPARE(prompt->Texte1->text(), QStringLiteral("CHF")); // accents and punctuation refused
        prompt->Texte1->setText(QStringLiteral("CHEF"));
        // Return confirms the prompt just as its button does.
        QTest::keyClick(prompt->Texte1, Qt::Key_Return);
        QVERIFY(h.runUntil([&] { return h.screen<SettingsEditor>() != nullptr; }));
        QCOMPARE(int(G().AccessLevel), 2);
    }

    void menusAndTotal() {
        ProgramHarness h;
        h.writeBanks(kSentences);
        h.writeSettings();
        QVERIFY(h.start());
        QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() != nullptr; }));
        MainWindow* m = h.main();
        QStringList bar;
        for (QAction* a : m->menuBar()->actions()) bar << a->text();
        QCOMPARE(bar.mid(0, 5), (QStringList{QStringLiteral("&Quitter"), QStringLiteral("&Bilan"),
                                            QStringLiteral("&Gestionnaire"), QStringLiteral("&Informations"),
                                            QStringLiteral("&Aide")}));
        QVERIFY(!m->total->isVisible());
        // The progress is set straight in the shared state, without a lesson, so the two update
        // calls below are what brings it to the window. One word at 200 counts as mastered, which
        // also checks the singular "1 mot maîtrisé".
        G().WordProgress = freshWordProgress();
        G().WordProgress[3] = char(200);
        m->updateMasteredTotal();
        m->updateReportMenu();
        QVERIFY(m->total->isVisible());
        QCOMPARE(m->total->text(), QString(40, QLatin1Char(' ')) + QString::fromUtf8("Total : 1 mot maîtrisé"));
        QVERIFY(m->bilan->isEnabled());

        // The help text goes with the screen being shown, so the card must still be open at this
        // point.
        m->aide->trigger(); // the card's help
        QCOMPARE(h.boxes.last().icon, BoxIcon::Warning);
        QCOMPARE(h.boxTexts().last(),
                 QString::fromUtf8("Remplir la fiche en indiquant d'abord\r\nnuméro d'un groupe entre 0 et 99.\r\n\r\n"
                                   "Écrire ensuite ton prénom et ton nom.\r\n\r\nAprès chaque information, appuyer sur"
                                   "\r\nla touche TAB ou ENTER.\r\n"));
        m->infor[0]->trigger();
        QCOMPARE(h.boxes.last().title, QString::fromUtf8("Éditeur"));
        QVERIFY(h.boxTexts().last().startsWith(
            QStringLiteral("Pour vous informer sur nos logiciels,\r\nvisitez un de nos sites Internet :\r\n")));
    }

    void messagePanelShowsTheWordWithItsTimings_data() {
        QTest::addColumn<int>("longDisplay");
        QTest::addColumn<double>("seconds");
        // The normal row adds up to 1.36 + 2.4 + 7.2 = 10.96 seconds and the long one to 1.36 +
        // 4.0 + 14.4 = 19.76: the first part is the same in both, and only the other two are
        // stretched.
        QTest::newRow("normal") << 0 << 17 * 0.08 + 4 * 0.6 + 6 * 1.2;
        QTest::newRow("long") << -1 << 17 * 0.08 + 4 * 1.0 + 6 * 2.4;
    }
    void messagePanelShowsTheWordWithItsTimings() {
        QFETCH(int, longDisplay);
        QFETCH(double, seconds);
        ProgramHarness h;
        MainWindow main;
        G().HelpedSlots = "003";
        G().PupilLongDisplay = longDisplay != 0;
        // Set beforehand so that finding it false at the end shows that the panel released the
        // input.
        G().InputBusy = true;
        const double t0 = h.clock.now();
        MessagePanel* panel = openMessagePanel(kWordContent, "chat");
        QVERIFY(panel);
        QCOMPARE(panel->drawn().first().text, QStringLiteral("Message 3"));
        bool shown = false;
        QObject::connect(panel, &MessagePanel::wordShown, [&] { shown = true; });
        QStringList seen;
        // The condition runs again and again while the program advances, and a text is noted only
        // when it differs from the last one. openScreen() is asked first because the panel closes
        // at the end, and its label must not be read after that.
        QVERIFY(h.runUntil([&] {
            if (openScreen<MessagePanel>() && (seen.isEmpty() || seen.last() != panel->Label1->text()))
                seen << panel->Label1->text();
            return shown;
        }));
        // The manual clock makes the time exact, so the tolerance only has to cover rounding in
        // the sums.
        QVERIFY(qAbs(h.clock.now() - t0 - seconds) < 1e-6);
        QVERIFY(!G().InputBusy);
        // The word builds up from its end: "t", "at", "hat". The order in which these came is not
        // checked.
        QVERIFY(seen.contains(QStringLiteral("t")) && seen.contains(QStringLiteral("at")) && seen.contains(QStringLiteral("hat")));
        QVERIFY(!openScreen<MessagePanel>());
    }

    void messagePanelListsQualifyingLevels() {
        ProgramHarness h;
        MainWindow main;
        // The two lists count together: 11 + 8 = 19 numbers here, and 19 in a single list for
        // level 10, are both enough, while the 5 of level 2 are not. The exact limit between 5 and
        // 19 is not tested.
        h.writeLevel(1, "Les animaux", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {12, 13, 14, 15, 16, 17, 18, 19});
        h.writeLevel(2, "Trop court", {1, 2, 3, 4, 5});
        h.writeLevel(10, cp("Les fêtes"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
        MessagePanel* panel = openMessagePanel(kLevelTitlesContent);
        QStringList texts;
        for (const auto& d : panel->drawn()) texts << d.text;
        // Titles are padded with spaces to 25 characters: "Les animaux" has 11 and gets 14, "Les
        // fêtes" has 9 and gets 16.
        QCOMPARE(texts, (QStringList{QStringLiteral("Choisir les niveaux des mots."),
                                     QString::fromUtf8("0) L'élève choisira le niveau des mots"),
                                     QStringLiteral("1) Les animaux") + QString(14, QLatin1Char(' ')),
                                     QString::fromUtf8("10) Les fêtes") + QString(16, QLatin1Char(' '))}));
        // The index counts the texts drawn, not the levels: after the heading, choice 0 and level
        // 1, level 10 is at index 3 because level 2 was left out.
        QCOMPARE(panel->drawn()[3].designPos, QPoint(8, 52));

        panel = openMessagePanel(kLegendContent);
        // Choice 0 is at index 1, so the activity letters follow from index 2 for A to index 11
        // for J.
        QCOMPARE(panel->drawn()[1].text, QString::fromUtf8("0 : L'élève choisira lui-même ses activités"));
        QCOMPARE(panel->drawn()[2].text, QStringLiteral(" A : Le dessin ") + QString::fromUtf8("caché"));
        QCOMPARE(panel->drawn()[11].text, QStringLiteral("J : Les tableaux"));
        QCOMPARE(panel->drawn()[11].designPos, QPoint(308, 117));
    }

    void closingTheWindowSavesThePupilAndShowsTheSummary() {
        ProgramHarness h;
        h.writeBanks(kSentences);
        h.writeSettings();
        QVERIFY(h.start());
        QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() != nullptr; }));
        Globals& g = G();
        // The pupil is put together by hand instead of signing in through the card. The file path
        // and PupilSignedIn are part of it, as closing has to know whom to save and where.
        g.FirstName = "MARIE";
        g.LastName = "DUBE";
        g.WordProgress = freshWordProgress();
        g.LevelsChosen = freshLevelsChosen();
        g.StudentFilePath = h.folder.folder() + "eleves/MARCYDUB.CAJ";
        g.PupilSignedIn = true;
        g.LessonsToday = 1;
        g.WordsWrittenToday = 3;
        g.WordsRightToday = 2;
        // Makes sure that the file found after the close event was written by it.
        QVERIFY(!QFile::exists(h.path(QStringLiteral("eleves/MARCYDUB.CAJ"))));
        QCloseEvent close;
        QApplication::sendEvent(h.main(), &close); // not spontaneous: as the desktop asks at logout
        QVERIFY(QFile::exists(h.path(QStringLiteral("eleves/MARCYDUB.CAJ"))));
        QCOMPARE(h.boxes.size(), 1);
        QCOMPARE(h.boxes[0].title, QStringLiteral("BILAN"));
        QCOMPARE(h.boxes[0].text, QString::fromUtf8("Aujourd'hui, tu as terminé 1 leçon.\r\nTu as écrit 3 mots.\r\n"
                                                    "Tu as réussi à écrire 2 de ces mots sans aide."));
        // Handling the close event saves the pupil and shows the summary, but the program has not
        // ended yet; quitProgram() below ends it, once, without a second box.
        QCOMPARE(h.ended, 0);
        quitProgram(); // the summary is not shown twice
        QCOMPARE(h.boxes.size(), 1);
        QCOMPARE(h.ended, 1);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
