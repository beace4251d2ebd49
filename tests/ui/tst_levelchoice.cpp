// The three ways the card chooses levels: the range frame of a pupil who registers himself, the
// level buttons of a pupil who picks his levels one at a time, and the practice of one level.
#include "setupfixture.h"

#include "ui/shell/messagepanel.h"

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {
// The value that makes the shuffle draw k among n records.
double draw(int k, int n) { return (k - 0.9) / n; }

// Answers the question of an unknown pupil with "&Oui" and waits for the level frame.
bool openRangeFrame(SetupHarness& h, IdentificationCard* card, const QString& group) {
    // The pupil is always Marie Dubé; no test here writes a file for her before this call, which
    // is what makes her unknown and brings up the question.
    SetupHarness::signIn(card, group, QStringLiteral("marie"), QString::fromUtf8("dubé"));
    // Gives up at once if the question did not appear, as for a pupil who already has a file;
    // otherwise the click below would land on a hidden button.
    if (!card->Cadre2->isVisible()) return false;
    QTest::mouseClick(card->Commande5[0], Qt::LeftButton);
    // The frame may open only after events have run, so the result is that of the wait: false when
    // the frame never shows.
    return h.runUntil([&] { return card->Cadre1->isVisible(); });
}

// Return in the first box is what checks it and moves the focus to the second. The second box is
// left without a closing key, so its value is checked only when the caller presses "&OK".
void typeRange(IdentificationCard* card, const QString& from, const QString& to) {
    typeText(card->Texte1[0], from);
    QTest::keyClick(card->Texte1[0], Qt::Key_Return);
    typeText(card->Texte1[1], to);
}
} // namespace

// Each private slot is run by Qt Test as a separate test, except the two ending in _data, which
// supply the rows for the slot of the same name. Each test builds its own SetupHarness and writes
// its own level and pupil files through it, so none relies on what another one wrote.
class TestLevelChoice : public QObject {
    Q_OBJECT
private slots:
    // Types 5 as the first level and 3 as the last. The saved record must hold 5 and 5 rather than
    // 5 and 3, and the list must hold the ten words of level 5 alone: nothing from level 3, and
    // neither of its optional words 30 and 31.
    void newPupilRegistersWithAReversedRange() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        // The level files are written after the card is open, and their words still have to reach
        // the pupil's list.
        h.writeLevel(3, "Trois", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        h.writeLevel(5, "Cinq", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, {30, 31});
        // Level 5 shuffled: records 1 and 10 exchanged, then 2 and 3 exchanged 29 times.
        std::vector<double> script = {draw(1, 10), draw(10, 10)};
        // Thirty exchanges take 60 draws, two for each. An exchange repeated 29 times, an odd
        // number, counts as one, so 10, 11, 12 ... 18, 19 becomes 19, 11, 12 ... 18, 10 and then
        // 19, 12, 11 ... 18, 10, the order expected further down.
        for (int k = 0; k < 29; ++k) script.insert(script.end(), {draw(2, 10), draw(3, 10)});
        ScriptThenRandom random(script);
        // Has to be in place before "&OK" is pressed, since that click registers the pupil and
        // shuffles the words.
        setRandom(&random);

        QVERIFY(openRangeFrame(h, card, QStringLiteral("12")));
        QCOMPARE(QApplication::focusWidget(), card->Texte1[0]);
        QVERIFY(openScreen<MessagePanel>());
        QCOMPARE(openScreen<MessagePanel>()->content(), 2); // the level titles
        // "&OK" is disabled while the focus is in the first box, and is enabled once the second
        // box has been reached.
        QVERIFY(!card->Commande4[0]->isEnabled());
        typeRange(card, QStringLiteral("5"), QStringLiteral("3"));
        QCOMPARE(QApplication::focusWidget(), card->Texte1[1]);
        QVERIFY(card->Commande4[0]->isEnabled());
        QVERIFY(card->Commande4[0]->isDefault());
        QTest::mouseClick(card->Commande4[0], Qt::LeftButton);
        // All 60 scripted draws must be consumed. A shuffle with fewer exchanges would leave some
        // over, and the order compared below would no longer be the one worked out above.
        QVERIFY(random.allUsed());
        QVERIFY(h.boxes.isEmpty());

        Globals expected = pupilRecord("MARIE", cp("DUBÉ"), "ABCDEFGHIJ", 5, 5);
        for (int w : {19, 12, 11, 13, 14, 15, 16, 17, 18, 10}) expected.LessonList += lessonRecord(w, 5, false);
        // The names were typed in small letters. The record keeps the accent of DUBÉ in capitals,
        // while the file name drops it.
        QCOMPARE(readBytes(h.pupilPath(12, "MARIE", "DUBE")), pupilFileBytes(expected));
        // Both conditions are needed: the lesson has to be open and the card gone, so a moment
        // when the two screens coexist does not end the wait.
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() && !h.screen<IdentificationCard>(); }));
        QVERIFY(!openScreen<MessagePanel>());
        QVERIFY(G().PupilSignedIn);
        // Word 19 was moved to the head of the list by the first exchange, so it is the first one
        // the lesson presents.
        QCOMPARE(G().SlotWord[0], setupWord(19));
        QVERIFY(!h.main()->gestionnaireAction->isEnabled());
        QVERIFY(!h.main()->infor[1]->isEnabled());
    }

    // A first level of 0 means no range at all: the pupil is registered with 0 and 0, no lesson is
    // built, and the card stays open with the level buttons so that he can choose.
    void rangeFromZeroLetsThePupilPickHisLevels() {
        SetupHarness h;
        h.writeLevel(3, "Trois", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        QVERIFY(openRangeFrame(h, card, QStringLiteral("7")));
        typeText(card->Texte1[0], QStringLiteral("0"));
        // Leaving the first box with 0 in it fills the second with 0, so the pupil never has to
        // type there.
        QTest::keyClick(card->Texte1[0], Qt::Key_Down);
        QCOMPARE(card->Texte1[1]->text(), QStringLiteral("0"));
        QTest::mouseClick(card->Commande4[0], Qt::LeftButton);

        QCOMPARE(readBytes(h.pupilPath(7, "MARIE", "DUBE")),
                 pupilFileBytes(pupilRecord("MARIE", cp("DUBÉ"), "ABCDEFGHIJ", 0, 0)));
        QVERIFY(G().PupilSignedIn);
        // The card gives way to the level view.
        QVERIFY(h.screen<IdentificationCard>() == card);
        // The sign-in fields and the range frame must all be hidden, as the same card now shows
        // the instruction and the level buttons in their place.
        QVERIFY(!card->Forme1->isVisible());
        QVERIFY(!card->eleve[0]->isVisible());
        QVERIFY(!card->Commande1->isVisible());
        QVERIFY(!card->Cadre1->isVisible());
        QVERIFY(card->etiquette2[0]->isVisible());
        QCOMPARE(card->etiquette2[0]->text(), QStringLiteral("Choisir un des niveaux de gauche."));
        QCOMPARE(card->etiquette2[0]->geometry(), rectTw(3700, 2800, 7000, 600));
        QVERIFY(card->Label1->isVisible());
        // Buttons are indexed from 0, so Command1[2] is level 3, the one level with a file here,
        // and Command1[0] is level 1, which has none.
        QVERIFY(card->Command1[2]->isVisible());
        QVERIFY(!card->Command1[0]->isVisible());
        QVERIFY(!h.main()->gestionnaireAction->isEnabled());
        QVERIFY(!h.main()->infor[1]->isEnabled());
    }

    // The rows sit on both sides of the upper limit, 36 and 37, and add a box with nothing usable
    // in it. The value 0 is tried in the test above, where it has an effect of its own.
    void levelBoxes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("36") << QStringLiteral("36") << true;
        QTest::newRow("1") << QStringLiteral("1") << true;
        QTest::newRow("37") << QStringLiteral("37") << false;
        QTest::newRow("99") << QStringLiteral("99") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("letters are not typed") << QStringLiteral("a-") << false;
    }
    void levelBoxes() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        QVERIFY(openRangeFrame(h, card, QStringLiteral("7")));
        typeText(card->Texte1[0], typed);
        QTest::keyClick(card->Texte1[0], Qt::Key_Right);
        // A good value lets the arrow key move on to the second box; a refused one keeps the focus
        // where the mistake is.
        QCOMPARE(QApplication::focusWidget(), accepted ? card->Texte1[1] : card->Texte1[0]);
        QCOMPARE(card->Etiquette4->isVisible(), !accepted);
        QCOMPARE(card->checkState(), accepted ? -1 : 0);
        if (!accepted) {
            QCOMPARE(card->Etiquette4->text(), QString::fromUtf8("\nÉcrire des nombres entre 0 et 36.\n"));
            // One pixel of tolerance, because the centre of a rectangle in whole pixels is
            // rounded.
            QVERIFY(qAbs(card->Etiquette4->geometry().center().x() - tw(4400)) <= 1);
            QCOMPARE(card->Etiquette4->y(), tw(4400));
        }
        // "à" checked the same way, and "&OK" refuses a bad box without writing anything.
        card->Texte1[0]->setText(QStringLiteral("1"));
        card->Texte1[1]->setFocus();
        // setText does not go through the keyboard, so here "a-" really is in the box and the
        // check itself has to refuse it, whereas above it was typed key by key.
        card->Texte1[1]->setText(typed);
        QTest::keyClick(card->Texte1[1], Qt::Key_Return);
        // From the second box a good value sends the focus back round to the first.
        QCOMPARE(QApplication::focusWidget(), accepted ? card->Texte1[0] : card->Texte1[1]);
        QTest::mouseClick(card->Commande4[0], Qt::LeftButton);
        QVERIFY(!QFile::exists(h.pupilPath(7, "MARIE", "DUBE")));
        QCOMPARE(card->Cadre1->isVisible(), true); // no level has words here
        // With a good value the range, for instance 1 to 36, is searched and found to hold no
        // words, hence the warning. With a bad one "&OK" stops before that search and no message
        // box opens.
        QCOMPARE(h.boxTexts(), accepted ? QStringList{QStringLiteral("Il n'y a pas assez de mots dans les niveaux choisis.")}
                                        : QStringList{});
    }

    // Four words and five words make nine, one short of the ten a lesson needs. The refusal must
    // leave no trace: no file, nobody signed in, and the frame still open with the focus on the
    // first box so that another range can be typed.
    void levelsWithFewerThanTenWordsAreRefused() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        h.writeLevel(2, "Deux", {0, 1, 2, 3});
        h.writeLevel(3, "Trois", {4, 5, 6, 7, 8});
        QVERIFY(openRangeFrame(h, card, QStringLiteral("7")));
        typeRange(card, QStringLiteral("2"), QStringLiteral("3"));
        QTest::mouseClick(card->Commande4[0], Qt::LeftButton);
        QCOMPARE(h.boxTexts(), QStringList{QStringLiteral("Il n'y a pas assez de mots dans les niveaux choisis.")});
        QCOMPARE(h.boxes[0].icon, BoxIcon::Warning);
        QVERIFY(!QFile::exists(h.pupilPath(7, "MARIE", "DUBE")));
        QVERIFY(!G().PupilSignedIn);
        QCOMPARE(QApplication::focusWidget(), card->Texte1[0]);
        QVERIFY(card->Cadre1->isVisible());
        QVERIFY(!h.screen<LessonScreen>());
    }

    void cancelClosesTheFrame() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        QVERIFY(openRangeFrame(h, card, QStringLiteral("7")));
        QVERIFY(openScreen<MessagePanel>());
        QTest::mouseClick(card->Commande4[1], Qt::LeftButton); // still disabled before "à"
        QVERIFY(card->Cadre1->isVisible());
        // Reaching the second box is enough to enable the buttons; nothing has to be typed in it.
        card->Texte1[1]->setFocus();
        QTest::mouseClick(card->Commande4[1], Qt::LeftButton);
        // The condition is never true, so this only lets pending events run for a short while
        // before the frame is checked; its result is of no use.
        h.runUntil([] { return false; }, 20);
        QVERIFY(!card->Cadre1->isVisible());
        QVERIFY(!openScreen<MessagePanel>());
        QCOMPARE(QApplication::focusWidget(), card->eleve[0]);
        QVERIFY(!QFile::exists(h.pupilPath(7, "MARIE", "DUBE")));
    }

    // A pupil who picks his levels: the level he already chose, the question, a level too small
    // for him, then a good one.
    void pupilPicksHisLevels_data() {
        QTest::addColumn<QByteArray>("activities");
        QTest::newRow("assigned activities") << QByteArray("AC");
        QTest::newRow("he chooses his activities") << QByteArray("0");
    }
    void pupilPicksHisLevels() {
        QFETCH(QByteArray, activities);
        SetupHarness h;
        h.writeLevel(2, "Deux", {20, 21, 22, 23, 24});
        h.writeLevel(4, "Quatre", {0, 1, 2, 3, 4});
        h.writeLevel(6, "Six", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
        IdentificationCard* card = h.startAtCard([](Globals& g) { g.LevelsMenuOpen = false; });
        QVERIFY(card);
        QVERIFY(!card->Command1[3]->isVisible()); // nobody signed in, levels menu closed
        Globals p = pupilRecord("LEO", "MARTIN", activities, 0, 0);
        p.LevelsChosen[3] = '1';
        // Five words, 0 to 4, taken from level 4. At five bytes a record the list is 25 bytes
        // long, the length compared after the refusal below.
        p.LessonList = lessonListOf(0, 4, 4);
        p.WordProgress[1] = char(200); // one word acquired: four are left, fewer than ten
        h.writePupil(7, p);
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("leo"), QStringLiteral("martin"));
        QVERIFY(card->etiquette2[0]->isVisible());
        QCOMPARE(card->etiquette2[0]->text(), QStringLiteral("Choisir un des niveaux de gauche."));
        QVERIFY(card->Command1[3]->isVisible()); // his own levels, menu or not
        QVERIFY(!card->eleve[0]->isVisible());

        QTest::mouseClick(card->Command1[3], Qt::LeftButton);
        QCOMPARE(h.boxTexts().last(), QString::fromUtf8("Le niveau 4 a déjà été choisi."));
        QCOMPARE(h.boxes.last().icon, BoxIcon::Warning);

        h.answers = {BoxAnswer::No};
        // Answering No must change nothing: the list keeps its 25 bytes, level 6 stays unmarked
        // and the card remains.
        QTest::mouseClick(card->Command1[5], Qt::LeftButton);
        QCOMPARE(h.boxTexts().last(), QStringLiteral("Ton choix est-il le NIVEAU 6 ?"));
        QCOMPARE(h.boxes.last().buttons, BoxButtons::YesNo);
        QCOMPARE(G().LessonList.size(), 25);
        QCOMPARE(G().LevelsChosen[5], '#');
        QVERIFY(h.screen<IdentificationCard>() == card);

        h.answers = {BoxAnswer::Yes};
        QTest::mouseClick(card->Command1[5], Qt::LeftButton);
        // One warning for level 4 and the question asked twice for level 6: no other message
        // accompanies the acceptance.
        QCOMPARE(h.boxes.size(), 3);
        QCOMPARE(G().LessonList.size(), 75);
        QList<int> added;
        // The ten new words follow the five old ones, so they are records 5 to 14 and the list
        // grows to 15 × 5 = 75 bytes. The last byte of each record encodes its level, here 2 × 6 +
        // 99 = 111.
        for (int r = 5; r < 15; ++r) {
            added << recordWord(G().LessonList, 5 * r);
            QCOMPARE(G().LessonList[5 * r + 4], char(2 * 6 + 99));
        }
        // Sorted because this test does not script the draws, so the order in which the words were
        // added is not known.
        std::sort(added.begin(), added.end());
        QCOMPARE(added, (QList<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
        // Byte 8 is the fourth byte of record 1 (5 × 1 + 3), the record of word 1, whose progress
        // was set to 200 above.
        QCOMPARE(G().LessonList[8], char(200)); // his acquired word is marked in the list
        // One character per level, counted from 0: positions 3 and 5, for levels 4 and 6, are '1'
        // and the rest stay '#'.
        QCOMPARE(G().LevelsChosen, QByteArray("###1#1") + QByteArray(34, '#'));
        // The level gives him the default activities; the activity choice starts from none.
        QCOMPARE(G().AllowedActivities, activities == "0" ? QByteArray() : QByteArray("ABCDEFGHIJ"));
        if (activities == "0") {
            QVERIFY(h.runUntil([&] { return h.screen<ActivityChoice>() && !h.screen<IdentificationCard>(); }));
        } else {
            QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() && !h.screen<IdentificationCard>(); }));
        }
        QVERIFY(!h.main()->gestionnaireAction->isEnabled());

        // His file keeps the level when he leaves.
        h.main()->quitter[1]->trigger();
        QCOMPARE(h.ended, 1);
        Globals saved;
        QVERIFY(parsePupilFile(readBytes(h.pupilPath(7, "LEO", "MARTIN")), saved, false).ok());
        QCOMPARE(saved.LevelsChosen, G().LevelsChosen);
        QCOMPARE(saved.LessonList.size(), 75);
    }

    // Five records are enough for level 2 to have a button, but not for a lesson. The shortage is
    // announced only after the pupil has confirmed his choice, so two boxes appear, and the level
    // must not be marked as chosen.
    void levelTooSmallForAPupilWithoutWords() {
        SetupHarness h;
        h.writeLevel(2, "Deux", {20, 21, 22, 23, 24});
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        h.writePupil(7, pupilRecord("LEO", "MARTIN", "AC", 0, 0));
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("leo"), QStringLiteral("martin"));
        h.answers = {BoxAnswer::Yes};
        QTest::mouseClick(card->Command1[1], Qt::LeftButton);
        QCOMPARE(h.boxTexts(), (QStringList{QStringLiteral("Ton choix est-il le NIVEAU 2 ?"),
                                            QStringLiteral("Le niveau 2 ne contient pas assez de mots.")}));
        QCOMPARE(G().LevelsChosen[1], '#');
        QVERIFY(h.screen<IdentificationCard>() == card);
        QVERIFY(!h.screen<LessonScreen>());
    }

    // A level has a button when its file holds five records and the fifth is not optional.
    void levelButtonsFollowTheLevelFiles() {
        SetupHarness h;
        h.writeLevel(1, "Un", {1, 2, 3, 4, 5});
        // Six records in all, but the fifth is the optional word 5, so level 2 gets no button;
        // level 6 has its fifth word among the mandatory ones and does.
        h.writeLevel(2, "Deux", {1, 2, 3, 4}, {5, 6});
        h.writeLevel(3, "Trois", {1, 2, 3, 4});
        h.writeLevel(6, "Six", {1, 2, 3, 4, 5, 6}, {7, 8});
        h.writeLevel(36, "Trente-six", {1, 2, 3, 4, 5});
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        QStringList captions;
        for (QPushButton* b : card->Command1)
            if (b->isVisible()) captions << b->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("36")}));
        QVERIFY(card->Label1->isVisible());
        // The two places checked fit rows of four buttons, 620 apart across and 540 down: level 6
        // is second in the second row, level 36 last in the ninth.
        QCOMPARE(card->Command1[5]->geometry(), rectTw(1040, 940, 560, 500));
        QCOMPARE(card->Command1[35]->geometry(), rectTw(2280, 4720, 560, 500));
    }

    // With nobody signed in, a level button starts practice at once, without the question a pupil
    // who picks his levels is asked. Only the level number is set; the lesson list stays empty.
    void practiceOfOneLevelOpensTheActivityChoice() {
        SetupHarness h;
        h.writeLevel(12, "Douze", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        QTest::mouseClick(card->Command1[11], Qt::LeftButton);
        QVERIFY(h.runUntil([&] { return h.screen<ActivityChoice>() && !h.screen<IdentificationCard>(); }));
        QCOMPARE(int(G().LevelNumber), 12);
        QCOMPARE(G().LessonList, QByteArray());
        QCOMPARE(h.main()->windowTitle(), QStringLiteral("LEXIPLUME (Niveau : 12)"));
        QVERIFY(!h.main()->gestionnaireAction->isEnabled());
        QVERIFY(!h.main()->infor[1]->isEnabled());
        QVERIFY(h.boxes.isEmpty());
    }

    // A pupil who chooses his activities comes back to the card ("Annule") still signed in and
    // practises a level there: he is saved and signed out first, and his own list stays his.
    void practiceNeverReplacesAPupilsList() {
        SetupHarness h;
        h.writeLevel(12, "Douze", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        // His range is 2 to 3, not 0 and 0, so on the card a level button means practice for him
        // and not the choice of a new level.
        Globals pupil = pupilRecord("MARIE", "DUBE", "0", 2, 3);
        pupil.LessonList = lessonListOf(20, 34, 2);
        h.writePupil(7, pupil);
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"));
        ActivityChoice* choice = nullptr;
        QVERIFY(h.runUntil([&] { return (choice = h.screen<ActivityChoice>()) != nullptr; }));
        SetupHarness::press(choice->Image5[1]); // "Annule"
        // The first card has been closed by now, so the pointer has to be fetched again before it
        // is used.
        QVERIFY(h.runUntil([&] { return (card = h.screen<IdentificationCard>()) != nullptr; }));
        QTest::mouseClick(card->Command1[11], Qt::LeftButton);
        QVERIFY(h.runUntil([&] { return (choice = h.screen<ActivityChoice>()) != nullptr; }));
        QVERIFY(!G().PupilSignedIn);
        // With no path left, the practice that follows has no pupil file to write to.
        QVERIFY(G().StudentFilePath.isEmpty());
        SetupHarness::press(choice->Image5[2]); // quit
        QCOMPARE(h.ended, 1);
        Globals saved;
        QVERIFY(parsePupilFile(readBytes(h.pupilPath(7, "MARIE", "DUBE")), saved, false).ok());
        // Read after the program has ended, so that a save made on quitting would show here too:
        // the file must still hold words 20 to 34 exactly as written.
        QCOMPARE(saved.LessonList, pupil.LessonList);
    }
};

// Supplies the main function, with the application object that widgets need. The class is declared
// in this source file, so the moc output has to be included after it.
QTEST_MAIN(TestLevelChoice)
#include "tst_levelchoice.moc"
