// The identification card driven as a pupil does: keys (direct and dead), Enter and arrows, the
// sign-in of known pupils, the question for an unknown one, and every way the card refuses.
#include "setupfixture.h"

#include "ui/shell/messagepanel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {
// Compared with the caption of the box raised for a damaged pupil file.
const QString kTitle = QStringLiteral("Message");

// The field that holds the keyboard focus, as an index of the card's fields (-1: none of them).
int focusedField(IdentificationCard* card) {
    // Index 0 is the group, 1 the first name and 2 the last name, and the tests use these same
    // numbers for eleve. A button holding the focus gives -1 too, so tests that expect "&OK" or an
    // answer button to have it compare the focus widget directly.
    for (int i = 0; i < 3; ++i)
        if (QApplication::focusWidget() == card->eleve[i]) return i;
    return -1;
}
} // namespace

// Each test builds its own harness and card. A failed QVERIFY or QCOMPARE returns from the test
// function at once, so the check on the card pointer must stay ahead of its first use. The slots
// ending in _data supply the rows for the slot of the same name without the suffix.
class TestIdentification : public QObject {
    Q_OBJECT
private slots:
    void cardOpensReadyForTheGroup() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        QCOMPARE(h.main()->windowTitle(), QStringLiteral("LEXIPLUME"));
        QCOMPARE(int(G().ActiveScreen), 1);
        QVERIFY(h.main()->gestionnaireAction->isEnabled());
        QVERIFY(h.main()->infor[1]->isEnabled());
        QVERIFY(h.main()->aide->isEnabled());
        QVERIFY(!h.main()->bilan->isEnabled()); // nobody has worked yet
        // The card opens with the focus already in the group, so a pupil can type his number
        // without a click. "&OK" stays disabled until the focus reaches the last name.
        QCOMPARE(focusedField(card), 0);
        QVERIFY(!card->Commande1->isEnabled()); // "&OK" waits for the last name
        QCOMPARE(card->etiquette2[3]->text(), QStringLiteral("Fiche d'identification"));
        QCOMPARE(card->geometry().width(), tw(9600));
        QCOMPARE(card->eleve[1]->geometry(), rectTw(4920, 2760, 3615, 360));
        QCOMPARE(card->Commande2->geometry(), rectTw(6000, 3720, 1335, 435));
        // All three start hidden: the level frame, the frame that asks about a new pupil, and the
        // bubble that tells him what to write.
        QVERIFY(!card->Cadre1->isVisible());
        QVERIFY(!card->Cadre2->isVisible());
        QVERIFY(!card->Etiquette4->isVisible());
    }

    // Every character the pupil can produce, typed directly or composed with a dead key, goes
    // through the same filter.
    void keyFilter_data() {
        // The field is an index into eleve. The composed column decides whether the text arrives
        // through typeComposed or as plain keys, so one table covers both paths into the filter.
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("composed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, int field, bool composed, const char* typed, const char* expected) {
            QTest::newRow(name) << field << composed << QString::fromUtf8(typed) << QString::fromUtf8(expected);
        };
        row("small letters become capitals", 1, false, "marie", "MARIE");
        row("accented letters become accented capitals", 1, false, "âàéèêîôûùç", "ÂÀÉÈÊÎÔÛÙÇ");
        row("accented capitals pass", 2, false, "ÉÇÀ", "ÉÇÀ");
        row("é composed with a dead key", 1, true, "é", "É");
        row("ê composed with a dead key", 2, true, "ê", "Ê");
        // A refused character drops out alone: Z and O stay, and the third key adds nothing.
        row("ë refused", 1, false, "zoë", "ZO");
        row("ë composed refused", 1, true, "ë", "");
        // These letters all exist in Windows-1252, so it is the card's own choice of letters that
        // refuses them, not the encoding.
        row("other accented letters refused", 2, false, "üñœÿÆ", "");
        // Typing goes on after a refusal: A is kept, the question mark is dropped, and B lands
        // right after A.
        row("question mark refused", 1, false, "a?b", "AB");
        row("punctuation and signs refused", 2, false, ".,;:!@[_(\"€", "");
        row("hyphen and apostrophe kept", 1, false, "jean-luc o'neil", "JEAN-LUC O'NEIL");
        // Both blanks are refused, the second because the box is still empty after the first. Once
        // a letter is there, a blank passes, as the next row shows.
        row("leading blank refused", 1, false, "  anne", "ANNE");
        row("blank inside accepted", 2, false, "le roy", "LE ROY");
        row("digits in a name", 2, false, "dubé2", "DUBÉ2");
        row("outside the code page refused", 1, false, "aŝb", "AB");
        // Of the five characters typed, the letter, the blank, the accented letter and the hyphen
        // are all dropped, which leaves the 7.
        row("group keeps digits only", 0, false, "7a é-", "7");
        row("group of two digits at most", 0, false, "123", "12");
        row("group refuses a composed letter", 0, true, "é", "");
        // Twenty-six letters are typed; X is the twenty-fourth, so Y and Z are lost while the
        // beginning is kept.
        row("name of 24 characters at most", 1, false, "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWX");
    }
    void keyFilter() {
        QFETCH(int, field);
        QFETCH(bool, composed);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // A new card for each row means the box starts empty, which the rows on leading blanks and
        // on greatest length depend on.
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        TextBox* box = card->eleve[field];
        box->setFocus();
        // The text has to come in as key or composition events, because setText would put it in
        // the box without passing the filter.
        if (composed) typeComposed(box, typed);
        else typeText(box, typed);
        QCOMPARE(box->text(), expected);
    }

    void enterAndArrowsCheckAndMove() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        // An empty group stays, with its bubble centred at 7700 twips.
        QTest::keyClick(card->eleve[0], Qt::Key_Return);
        QCOMPARE(focusedField(card), 0);
        QVERIFY(card->Etiquette4->isVisible());
        QCOMPARE(card->Etiquette4->text(), QString::fromUtf8("\nÉcris le numéro de ton groupe.\n"));
        // QRect::center rounds down for an even width: a box at 100 that is 10 wide gives 104, not
        // 105. One pixel of tolerance absorbs this.
        QVERIFY(qAbs(card->Etiquette4->geometry().center().x() - tw(7700)) <= 1);
        QCOMPARE(card->Etiquette4->y(), tw(1560));
        // The check state is still 0 because the group was refused; it becomes 1 once a valid
        // group has been left with the arrow.
        QCOMPARE(card->checkState(), 0);
        typeText(card->eleve[0], QStringLiteral("7")); // any key hides it
        QVERIFY(!card->Etiquette4->isVisible());
        QTest::keyClick(card->eleve[0], Qt::Key_Down);
        QCOMPARE(focusedField(card), 1);
        QCOMPARE(card->checkState(), 1);

        // A first name of one letter is refused.
        typeText(card->eleve[1], QStringLiteral("a"));
        QTest::keyClick(card->eleve[1], Qt::Key_Return);
        QCOMPARE(focusedField(card), 1);
        QCOMPARE(card->Etiquette4->text(), QString::fromUtf8("\nÉcris ton prénom.\n"));
        // The refused letter is still in the box, so this makes AL. Two letters are enough where
        // one was not.
        typeText(card->eleve[1], QStringLiteral("l"));
        QTest::keyClick(card->eleve[1], Qt::Key_Return);
        QCOMPARE(focusedField(card), 2);
        QVERIFY(card->Commande1->isEnabled()); // the last name enables "&OK"
        // The last name is still empty here, yet Up leaves it: going back does not require a valid
        // field, unlike going forward with Enter.
        QTest::keyClick(card->eleve[2], Qt::Key_Up);
        QCOMPARE(focusedField(card), 1);
        // keyClick delivers the key to the widget it is given, whatever has the focus. The group
        // receives this one while the first name is focused, and the next Up then moves from field
        // 1 to field 0.
        QTest::keyClick(card->eleve[0], Qt::Key_Up); // nothing before the group
        QTest::keyClick(card->eleve[1], Qt::Key_Up);
        QCOMPARE(focusedField(card), 0);
        // Coming back to the group disables "&OK" again, although passing through the last name
        // had enabled it.
        QVERIFY(!card->Commande1->isEnabled());

        // After the last name, Enter goes to "&OK", the default button.
        card->eleve[2]->setFocus();
        // The card now holds 7, AL and ROY, all valid. Giving the last name the focus first
        // matters, because a disabled button cannot receive the focus from Enter.
        typeText(card->eleve[2], QStringLiteral("roy"));
        QTest::keyClick(card->eleve[2], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), card->Commande1);
        QVERIFY(card->Commande1->isDefault());

        // "&Corriger" goes back to the group and disables "&OK".
        QTest::mouseClick(card->Commande2, Qt::LeftButton);
        QCOMPARE(focusedField(card), 0);
        QVERIFY(!card->Commande1->isEnabled());
        // Refusals made while moving between fields appear in the bubble; none of them opens a
        // message box.
        QVERIFY(h.boxes.isEmpty());
    }

    void signInChecksTheFieldsInOrder() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        // The group and first name are set to valid values directly, so that the check gets past
        // them and stops at the last name.
        card->eleve[0]->setText(QStringLiteral("7"));
        card->eleve[1]->setText(QStringLiteral("ANNE"));
        // The focus must be in the last name before the click: "&OK" is disabled elsewhere in the
        // fields, and a disabled button ignores the mouse.
        card->eleve[2]->setFocus();
        typeText(card->eleve[2], QStringLiteral("b"));
        QTest::mouseClick(card->Commande1, Qt::LeftButton);
        QCOMPARE(focusedField(card), 2);
        QCOMPARE(card->Etiquette4->text(), QString::fromUtf8("\nÉcris ton nom.\n"));
        // The fields are checked before the disk is touched, so a refused card leaves no group
        // folder behind.
        QVERIFY(!QDir(h.groupPath(7)).exists()); // nothing happened
        QVERIFY(!G().PupilSignedIn);
    }

    // A name pasted into its box skipped the key filter: signing in holds it to the filter, says
    // what is wrong, and keeps what was pasted; small letters become the capitals keys give.
    void pastedNamesAreHeldToTheKeys() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        card->eleve[0]->setText(QStringLiteral("7"));
        card->eleve[1]->setText(QStringLiteral("MARIE"));
        // Each pair holds the pasted text and the bubble expected for it. The second name has 26
        // characters, 4 + 1 + 9 + 1 + 11, and each of them would pass the filter alone, so its
        // length is the only reason to refuse it.
        const QString cases[][2] = {
            {QStringLiteral("du,bois"), QString::fromUtf8("\nEnlève « , » de ton nom.\n")},
            {QString::fromUtf8("Dubé-Larivière-Montmorency"), QString::fromUtf8("\nTon nom est trop long (24 caractères au plus).\n")},
        };
        for (const auto& [pasted, bubble] : cases) {
            QGuiApplication::clipboard()->setText(pasted);
            card->eleve[2]->setFocus();
            // Selecting all makes the paste replace what the previous case left; otherwise the two
            // texts would be joined.
            card->eleve[2]->selectAll();
            QTest::keyClick(card->eleve[2], Qt::Key_V, Qt::ControlModifier);
            QTest::mouseClick(card->Commande1, Qt::LeftButton);
            QCOMPARE(card->Etiquette4->text(), bubble);
            // QRect::right is the last column inside the rectangle, so it may reach width minus
            // one at most.
            QVERIFY(card->Etiquette4->geometry().right() < card->width()); // whole on the screen
            QCOMPARE(focusedField(card), 2);
            // The comparison is exact, small letters included: a refused name is not turned into
            // capitals either.
            QCOMPARE(card->eleve[2]->text(), pasted);
            QVERIFY(!QDir(h.groupPath(7)).exists());
            QVERIFY(!card->Cadre2->isVisible());
        }
        QGuiApplication::clipboard()->setText(QString::fromUtf8("dubé"));
        card->eleve[2]->selectAll();
        QTest::keyClick(card->eleve[2], Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(card->Commande1, Qt::LeftButton);
        QCOMPARE(card->eleve[2]->text(), QString::fromUtf8("DUBÉ"));
        QCOMPARE(G().LastName, cp("DUBÉ"));
        QVERIFY(card->Cadre2->isVisible()); // a new pupil, asked whether he registers
    }

    void knownPupilWithAssignedActivitiesStartsHisLesson() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        // The file is written under capitals while the pupil signs in with small letters, so it is
        // found only if the card converts them first.
        Globals p = pupilRecord("MARIE", cp("DUBÉ"), "BD", 1, 1);
        p.LessonList = lessonListOf(0, 11);
        h.writePupil(7, p);
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QString::fromUtf8("dubé"));
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
        QVERIFY(!h.screen<IdentificationCard>());
        QVERIFY(h.boxes.isEmpty());
        const Globals& g = G();
        QVERIFY(g.PupilSignedIn);
        QCOMPARE(g.StudentFilePath, g.StudentFolder + "mots#07/MARCYDUB.CAJ");
        QCOMPARE(g.AllowedActivities, QByteArray("BD"));
        // The first ten records of his list, each slot with its own word (the crane orders its
        // slots by width).
        QList<int> records;
        for (int k = 0; k < 10; ++k) {
            records << g.SlotRecordPos[k];
            // Records are five positions apart, so position 15 stands for word 3. Each slot must
            // hold the word of its own record, wherever the ordering has put it.
            QCOMPARE(g.SlotWord[k], setupWord(g.SlotRecordPos[k] / 5));
        }
        // Once sorted, the positions must be exactly 0, 5, 10 and so on up to 45. A duplicate, a
        // gap or a record from further down the list therefore fails, whatever the slot order.
        std::sort(records.begin(), records.end());
        for (int k = 0; k < 10; ++k)
            QCOMPARE(records[k], 5 * k);
        QCOMPARE(h.main()->windowTitle(), QStringLiteral("MARIE -- LEXIPLUME"));
        // The manager and guide entries, enabled on the card, are disabled during a lesson.
        QVERIFY(!h.main()->gestionnaireAction->isEnabled());
        QVERIFY(!h.main()->infor[1]->isEnabled());
    }

    void knownPupilChoosingHisActivitiesGoesToTheChoice() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        // With "0" in place of activity letters, the pupil is led to the choice screen instead of
        // straight into a lesson.
        Globals p = pupilRecord("LEO", "MARTIN", "0", 1, 2);
        p.LessonList = lessonListOf(0, 19);
        // These three fields describe a lesson left halfway. Signing in must clear them, since he
        // will choose an activity afresh, but it must keep his lesson list.
        p.LessonWordsDone = 4;
        p.RepeatLesson = true;
        p.HelpedSlots = "03";
        // One word with progress is what enables the report entry checked below; on a fresh card
        // that entry is disabled.
        p.WordProgress[2] = 'c';
        h.writePupil(12, p);
        SetupHarness::signIn(card, QStringLiteral("12"), QStringLiteral("leo"), QStringLiteral("martin"));
        QVERIFY(h.runUntil([&] { return h.screen<ActivityChoice>() && !h.screen<IdentificationCard>(); }));
        const Globals& g = G();
        QCOMPARE(g.LessonList, lessonListOf(0, 19));
        QCOMPARE(int(g.LessonWordsDone), 0);
        QVERIFY(!g.RepeatLesson);
        QCOMPARE(g.HelpedSlots, QByteArray());
        QCOMPARE(int(g.ActiveScreen), 3);
        QVERIFY(h.main()->bilan->isEnabled()); // he has met a word
        QVERIFY(!h.main()->gestionnaireAction->isEnabled());
    }

    void damagedFileIsReportedAndKept() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        Globals p = pupilRecord("MARIE", "DUBE", "AB", 1, 1);
        p.LessonList = lessonListOf(0, 11);
        const QByteArray whole = pupilFileBytes(p);
        // Half of a valid file exists under the right name but cannot be read whole, which
        // separates a damaged file from an unknown pupil.
        const QByteArray cut = whole.left(whole.size() / 2);
        QVERIFY(QDir().mkpath(h.groupPath(7)));
        QVERIFY(writeBytes(h.pupilPath(7, "MARIE", "DUBE"), cut));
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"));
        QCOMPARE(h.boxTexts(), QStringList{QString::fromUtf8("Le fichier de cet utilisateur est abîmé.")});
        QCOMPARE(h.boxes[0].title, kTitle);
        QCOMPARE(h.boxes[0].icon, BoxIcon::Warning);
        QVERIFY(!G().PupilSignedIn);
        QCOMPARE(focusedField(card), 0);
        // A damaged file does not make him a new pupil, so the registration question must stay
        // hidden.
        QVERIFY(!card->Cadre2->isVisible());
        QVERIFY(h.screen<IdentificationCard>() == card);
        // Leaving does not write over what is left of his work.
        SetupHarness::press(card->Image5);
        QCOMPARE(h.ended, 1);
        QCOMPARE(readBytes(h.pupilPath(7, "MARIE", "DUBE")), cut);
    }

    void newPupilIsAskedWhetherHeRegisters() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QString::fromUtf8("dubé"));
        QVERIFY(QDir(h.groupPath(7)).exists()); // the group folder is made for his file
        QVERIFY(card->Cadre2->isVisible());
        QCOMPARE(card->Cadre2->title(), QStringLiteral("Nouvelle inscription ?"));
        QCOMPARE(QApplication::focusWidget(), card->Commande5[0]);
        QVERIFY(card->Commande5[0]->isDefault());
        QVERIFY(card->Commande5[1]->isEnabled());
        // "&Corriger" is disabled while the question is open and comes back once the answer puts
        // the focus in a field again.
        QVERIFY(!card->Commande2->isEnabled());
        QCOMPARE(card->Etiquette3[1]->text(), QString::fromUtf8("Dans le groupe 7,  personne ne s'appelle MARIE DUBÉ."
                                                                "\n\nEst-ce une NOUVELLE inscription?"));
        // The window takes his first name before he has been registered.
        QCOMPARE(h.main()->windowTitle(), QStringLiteral("MARIE -- LEXIPLUME"));
        QVERIFY(h.boxes.isEmpty());

        // "N" answers no: the bubble asks him to correct his card.
        QTest::keyClick(card->Commande5[0], Qt::Key_N);
        QVERIFY(!card->Cadre2->isVisible());
        QVERIFY(!card->Commande5[0]->isEnabled());
        QCOMPARE(focusedField(card), 0);
        QVERIFY(card->Etiquette4->isVisible());
        QCOMPARE(card->Etiquette4->text(), QString::fromUtf8("\nCorrige le numéro du groupe\nou l'orthographe de ton nom.\n"));
        QCOMPARE(card->Etiquette4->x(), tw(6120));
        QCOMPARE(card->Etiquette4->width(), tw(3285));
        QVERIFY(card->Commande2->isEnabled()); // back in a field, he may correct

        // Asked again, "&Oui" opens the level frame after the click.
        card->eleve[2]->setFocus();
        QTest::mouseClick(card->Commande1, Qt::LeftButton);
        QVERIFY(card->Cadre2->isVisible());
        QTest::mouseClick(card->Commande5[0], Qt::LeftButton);
        // The level frame is not expected as soon as the click returns, so the test waits for it
        // before looking at the focus.
        QVERIFY(h.runUntil([&] { return card->Cadre1->isVisible(); }));
        QCOMPARE(QApplication::focusWidget(), card->Texte1[0]);
        QCOMPARE(card->Cadre1->title(), QStringLiteral("Niveaux des mots"));
    }

    void selfRegistrationOffTurnsTheQuestionIntoAWarning() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard([](Globals& g) { g.SelfRegistrationOff = true; });
        QVERIFY(card);
        SetupHarness::signIn(card, QStringLiteral("3"), QStringLiteral("paul"), QStringLiteral("petit"));
        QVERIFY(!QDir(h.groupPath(3)).exists()); // no folder made for nobody
        QVERIFY(card->Cadre2->isVisible());
        QCOMPARE(card->Cadre2->title(), QStringLiteral("Utilisateur inconnu"));
        // Only one button remains, since there is nothing to choose: it acknowledges the warning
        // and leads back to the card.
        QVERIFY(!card->Commande5[1]->isVisible());
        QCOMPARE(card->Commande5[0]->text(), QStringLiteral("&Continuer"));
        QCOMPARE(card->Commande5[0]->geometry(), rectTw(1700, 1560, 1500, 375));
        QCOMPARE(card->Etiquette3[1]->text(), QString::fromUtf8("Dans le groupe 3,  personne ne s'appelle PAUL PETIT."
                                                                "\n\nVérifie la fiche d'identification."));
        // Even "O" counts as no.
        QTest::keyClick(card->Commande5[0], Qt::Key_O);
        QCOMPARE(focusedField(card), 0);
        QVERIFY(card->Etiquette4->isVisible());
        // The condition is never true, so the call spends its whole time. After "&Oui" the level
        // frame may open with a delay, and a check made at once could miss it.
        h.runUntil([] { return false; }, 50);
        QVERIFY(!card->Cadre1->isVisible());
    }

    // A group holds 40 pupils; only files named as pupil files count, and the copies that killed
    // saves left an hour ago are cleared away.
    void groupSize_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<bool>("full");
        // With 39 files the new pupil would be the fortieth, so he is still asked whether he
        // registers.
        QTest::newRow("39 pupils") << 39 << QStringList{} << false;
        QTest::newRow("40 pupils") << 40 << QStringList{} << true;
        // A group already over the limit is refused with the same text, which gives the limit of
        // 40 and not the 45 files found.
        QTest::newRow("45 pupils") << 45 << QStringList{} << true;
        // Counting each directory entry would give 40 here and refuse the pupil; the hidden file
        // must not count.
        QTest::newRow("39 pupils and a hidden file") << 39 << QStringList{".directory"} << false;
        QTest::newRow("39 pupils and what killed saves left")
            << 39 << QStringList{"ELEVE0.ABC.a1B2c3", "ELEVE1.ABC.d4E5f6"} << false;
    }
    void groupSize() {
        QFETCH(int, files);
        QFETCH(QStringList, others);
        QFETCH(bool, full);
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        QVERIFY(QDir().mkpath(h.groupPath(7)));
        for (int i = 0; i < files; ++i)
            QVERIFY(writeBytes(h.groupPath(7) + QStringLiteral("/ELEVE%1.ABC").arg(i), "x"));
        for (const QString& name : others) {
            QFile f(h.groupPath(7) + QLatin1Char('/') + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // setFileTime needs the file to be open. The QFile closes at the end of each pass, so
            // the files are closed before the sign-in looks through the folder.
            QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        // The leading zero is dropped: "07" is group 7, with the same folder and the same number
        // in the message.
        SetupHarness::signIn(card, QStringLiteral("07"), QStringLiteral("marie"), QStringLiteral("dube"));
        // The hidden file must survive the sign-in; only names that isPupilFileLeftover recognises
        // are expected to be gone.
        for (const QString& name : others)
            QCOMPARE(QFile::exists(h.groupPath(7) + QLatin1Char('/') + name), !isPupilFileLeftover(name));
        QCOMPARE(int(G().GroupNumber), 7);
        QCOMPARE(card->Cadre2->isVisible(), !full);
        if (full) {
            QCOMPARE(h.boxTexts(), QStringList{QStringLiteral("Le groupe 7 contient 40 utilisateurs.\r\nChoisir un autre groupe.")});
            QCOMPARE(h.boxes[0].icon, BoxIcon::Information);
            QCOMPARE(focusedField(card), 0);
        } else {
            QVERIFY(h.boxes.isEmpty());
        }
    }

    void groupFolderThatCannotBeMadeAsksRetryOrCancel() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        // A file where the group folder should be: it cannot be made.
        QVERIFY(writeBytes(h.groupPath(7), "not a folder"));
        // The file is still in the way after Retry, so the second attempt fails and asks again;
        // Cancel then ends the sign-in. That makes two boxes with the same text.
        h.answers = {BoxAnswer::Retry, BoxAnswer::Cancel};
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"));
        QCOMPARE(h.boxTexts(), (QStringList{QString::fromUtf8("Impossible d'écrire sur le disque."),
                                            QString::fromUtf8("Impossible d'écrire sur le disque.")}));
        QCOMPARE(h.boxes[0].buttons, BoxButtons::RetryCancel);
        QCOMPARE(h.boxes[0].icon, BoxIcon::Warning);
        QCOMPARE(focusedField(card), 0);
        QVERIFY(!card->Cadre2->isVisible());

        // Retry after the disk was mended goes on with the sign-in.
        setBoxResponder([&](const BoxRecord& r) {
            // This responder takes the harness's place, so it has to record the box itself for the
            // count below to reach three, the two earlier ones included.
            h.boxes.append(r);
            // The obstacle is removed before Retry is returned, so the next attempt can make the
            // folder.
            QFile::remove(h.groupPath(7));
            return BoxAnswer::Retry;
        });
        card->eleve[2]->setFocus();
        QTest::mouseClick(card->Commande1, Qt::LeftButton);
        QCOMPARE(h.boxes.size(), 3);
        QVERIFY(QDir(h.groupPath(7)).exists());
        QVERIFY(card->Cadre2->isVisible());
    }

    void quitButtonInvertsWhilePressedAndQuitsOnRelease() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        PictureBox* quit = card->Image5;
        QCOMPARE(quit->geometry(), rectTw(5640, 480, 900, 975));
        const QPoint centre(quit->width() / 2, quit->height() / 2);
        // The colour is read before the press, as the reference for both the inverted and the
        // restored picture.
        const QColor before = quit->surface().pixelColor(centre);
        const QColor corner = quit->surface().pixelColor(1, 1);
        QCOMPARE(corner.rgb() & 0xffffff, QColor(0, 0, 128).rgb() & 0xffffff); // the screen's colour behind
        QTest::mousePress(quit, Qt::LeftButton, {}, centre);
        // The complement flips the alpha byte as well, so both sides are masked to their colour
        // bits. Navy, 000080, would become ffff7f.
        QCOMPARE(quit->surface().pixelColor(centre).rgb() & 0xffffff, ~before.rgb() & 0xffffff);
        // Pressing only inverts the picture; the program ends on release, so the count is read
        // between the two.
        QCOMPARE(h.ended, 0);
        QTest::mouseRelease(quit, Qt::LeftButton, {}, centre);
        QCOMPARE(quit->surface().pixelColor(centre), before);
        QCOMPARE(h.ended, 1);
        QVERIFY(h.boxes.isEmpty()); // nobody signed in, no lesson: no summary
    }

    void clickOnTheBackgroundClosesTheMessagePanel() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        QVERIFY(openMessagePanel(kLevelTitlesContent));
        QTest::mouseClick(card, Qt::LeftButton, {}, ptTw(9000, 6000));
        // The event loop gets a short run before the panel is looked for, so that a closing
        // finished after the click is seen too.
        h.runUntil([] { return false; }, 20);
        QVERIFY(!openScreen<MessagePanel>());
        QVERIFY(!messagePanelOpen());
    }
};

// QTEST_MAIN supplies the main function, which creates the application object and runs the private
// slots in turn. The moc output is included after it because a class with Q_OBJECT defined in a
// source file needs it there.
QTEST_MAIN(TestIdentification)
#include "tst_identification.moc"
