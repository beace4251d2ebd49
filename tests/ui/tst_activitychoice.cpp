// The activity choice: frames on the ten pictures, the optional-words question, "Continue" building
// the level's list or going on with the pupil's own, "Annule" and quit.
#include "setupfixture.h"

#include <QRadioButton>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {
// Compared character for character with the message box, so the \r\n pairs and blank lines count
// as much as the words. The same text is expected from "Continue" without a frame and from the
// help menu.
const QString kHelp = QString::fromUtf8(
    "Pour choisir une leçon, il faut cliquer sur son numéro avec la souris.\r\n\r\n"
    "Pour annuler une leçon déjà choisie, il suffit de la sélectionner une seconde fois.\r\n\r\n"
    "On peut effectuer plusieurs choix.\r\n\r\n"
    "Pour faire les exercices choisis, cliquer sur le bouton CONTINUE avec la souris.");

// Level 12: ten mandatory words and three optional ones.
void writeLevelTwelve(SetupHarness& h) { h.writeLevel(12, "Douze", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {30, 31, 32}); }

// Nobody signed in: the level button opens the choice for that level.
ActivityChoice* practise(SetupHarness& h, int level, const std::function<void(Globals&)>& settings = {}) {
    // Null when the program did not reach the card; callers check the returned pointer with
    // QVERIFY before using it.
    IdentificationCard* card = h.startAtCard(settings);
    if (!card) return nullptr;
    // Levels count from 1 and the buttons from 0, so level 12 is Command1[11].
    QTest::mouseClick(card->Command1[level - 1], Qt::LeftButton);
    ActivityChoice* choice = nullptr;
    // Waits until the card has gone as well as for the choice to appear, so that later checks on
    // which screens exist do not find the one being left. The result of the wait is dropped: after
    // a timeout the pointer is whatever the last look found.
    h.runUntil([&] { return (choice = h.screen<ActivityChoice>()) && !h.screen<IdentificationCard>(); });
    return choice;
}

// A known pupil who chooses his activities, with a list of 40 words.
ActivityChoice* signInChooser(SetupHarness& h, const std::function<void(Globals&)>& settings = {}) {
    IdentificationCard* card = h.startAtCard(settings);
    if (!card) return nullptr;
    Globals p = pupilRecord("LEO", "MARTIN", "0", 1, 4);
    // Forty records of level 1, words 0 to 39 in order. With 5 bytes a record that is 200 bytes, a
    // length that cannot be confused with the 50 or 65 bytes built from level 12.
    p.LessonList = lessonListOf(0, 39);
    // The file must exist before the sign-in below, which is what looks the pupil up.
    h.writePupil(7, p);
    SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("leo"), QStringLiteral("martin"));
    ActivityChoice* choice = nullptr;
    h.runUntil([&] { return (choice = h.screen<ActivityChoice>()) && !h.screen<IdentificationCard>(); });
    return choice;
}

// The mouse moving over a widget, no button held.
void hover(QWidget* w, QPoint at) {
    // Sent straight to the widget, so the real pointer stays where it is. sendEvent returns once
    // the event has been handled, which lets a test read the name on its next line.
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Takes activity numbers from 1 to 10, where Image1 counts from 0. Each click toggles, so naming
// an activity a second time takes its frame away again.
void frame(ActivityChoice* choice, std::initializer_list<int> activities) {
    for (int n : activities) QTest::mouseClick(choice->Image1[n - 1], Qt::LeftButton);
}

// Pixels of the lower part of a picture button that differ from its plain picture.
int printedPixels(PictureBox* b, const QImage& plain, int fromY) {
    // `plain` must be at least as large as the button, since both are read at the same x and y;
    // callers ask the bank for a picture of exactly the button's size.
    int n = 0;
    for (int y = fromY; y < b->height(); ++y)
        for (int x = 0; x < b->width(); ++x)
            if (b->surface().pixel(x, y) != plain.pixel(x, y)) ++n;
    return n;
}
} // namespace

// Each test builds its own SetupHarness and writes its level before the program starts, then reads
// the outcome from the screens, the recorded message boxes and the program-wide G().
class TestActivityChoice : public QObject {
    Q_OBJECT
private slots:
    void screenOpensForTheLevel() {
        SetupHarness h;
        writeLevelTwelve(h);
        ActivityChoice* choice = practise(h, 12);
        QVERIFY(choice);
        QCOMPARE(h.main()->windowTitle(), QStringLiteral("LEXIPLUME (Niveau : 12)"));
        QCOMPARE(int(G().ActiveScreen), 3);
        // Still empty here: the framed activities are put into it by "Continue".
        QCOMPARE(G().AllowedActivities, QByteArray());
        QVERIFY(h.main()->aide->isEnabled());
        QVERIFY(!h.main()->gestionnaireAction->isEnabled());
        QVERIFY(!h.main()->infor[1]->isEnabled());
        QCOMPARE(choice->Etiquette1->text(), QString::fromUtf8("Choisir une ou plusieurs activités."));
        for (int i = 0; i < 10; ++i) {
            const QRect pic = choice->Image1[i]->geometry();
            // Two rows of five: i % 5 picks the column and i < 5 the row. Picture 8 (i = 7) is in
            // column 2 of the lower row, at 4080, 3060.
            QCOMPARE(pic, rectTw(QList<int>{240, 2160, 4080, 6000, 7920}[i % 5], i < 5 ? 720 : 3060, 1455, 1455));
            QCOMPARE(choice->Label2[i]->text(), QString::number(i + 1));
            QCOMPARE(choice->Label2[i]->x(), pic.x());
            QCOMPARE(choice->Label2[i]->y(), pic.y() - px(24));
            // The frame starts 3 pixels above and to the left of its picture, so that it shows
            // around it.
            QCOMPARE(choice->Shape1[i]->pos(), pic.topLeft() - QPoint(px(3), px(3)));
            QVERIFY(!choice->Shape1[i]->isVisible());
        }
        // The buttons' captions are printed on their plain lower part once the screen shows.
        h.runUntil([] { return false; }, 20);
        PictureBank& bank = PictureBank::instance();
        // Counting changed pixels proves that a caption was drawn without depending on the exact
        // shape of its letters in the font at hand.
        QVERIFY(printedPixels(choice->Image5[0], bank.screenPicture(501, choice->Image5[0]->size()), px(46)) > 20);
        QVERIFY(printedPixels(choice->Image5[1], bank.art(QStringLiteral("cancel"), choice->Image5[1]->size()), px(47)) > 20);
    }

    void framesToggleAndContinueUsesTheFramedActivities() {
        SetupHarness h;
        writeLevelTwelve(h);
        ActivityChoice* choice = practise(h, 12);
        QVERIFY(choice);
        frame(choice, {3});
        QVERIFY(choice->Shape1[2]->isVisible());
        frame(choice, {3});
        QVERIFY(!choice->Shape1[2]->isVisible());
        // Clicked as 7 then 3 but expected below as "CG": activity n becomes the nth letter, and
        // the letters come in numeric order, not in the order of the clicks.
        frame(choice, {7, 3});
        SetupHarness::press(choice->Image5[0]);
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() && !h.screen<ActivityChoice>(); }));
        QCOMPARE(G().AllowedActivities, QByteArray("CG"));
        QCOMPARE(G().LessonList.size(), 50); // "Non": the optional words stay out
        QVERIFY(h.boxes.isEmpty());
    }

    void continueWithoutAFrameShowsTheHelp() {
        SetupHarness h;
        writeLevelTwelve(h);
        ActivityChoice* choice = practise(h, 12);
        QVERIFY(choice);
        SetupHarness::press(choice->Image5[0]);
        // Read right after the press, without a wait: the box has to be recorded by the time the
        // button is released.
        QCOMPARE(h.boxTexts(), QStringList{kHelp});
        QCOMPARE(h.boxes[0].icon, BoxIcon::Information);
        QCOMPARE(h.boxes[0].title, QStringLiteral("Message"));
        // Leaves time for a lesson to open by mistake; without it the two checks below could pass
        // too early.
        h.runUntil([] { return false; }, 20);
        QVERIFY(h.screen<ActivityChoice>() == choice);
        QVERIFY(!h.screen<LessonScreen>());
        h.main()->aide->trigger(); // the menu gives the same help here
        QCOMPARE(h.boxTexts().last(), kHelp);
    }

    // Six words make a lesson; five send the pupil back to the card.
    void levelSize_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("lesson");
        QTest::newRow("five words") << 5 << false;
        QTest::newRow("six words") << 6 << true;
    }
    void levelSize() {
        QFETCH(int, words);
        QFETCH(bool, lesson);
        SetupHarness h;
        std::vector<int> list;
        // Words 0 to words - 1, all mandatory, so the size of the level does not depend on the
        // optional-words answer.
        for (int w = 0; w < words; ++w) list.push_back(w);
        h.writeLevel(5, "Cinq", list);
        ActivityChoice* choice = practise(h, 5);
        QVERIFY(choice);
        frame(choice, {1});
        SetupHarness::press(choice->Image5[0]);
        // The same wait serves both rows, since the choice closes either way; which screen
        // replaced it is checked afterwards.
        h.runUntil([&] { return !h.screen<ActivityChoice>(); });
        QVERIFY(!h.screen<ActivityChoice>());
        QCOMPARE(h.screen<LessonScreen>() != nullptr, lesson);
        QCOMPARE(h.screen<IdentificationCard>() != nullptr, !lesson);
        QCOMPARE(h.boxTexts(), lesson ? QStringList{} : QStringList{QStringLiteral("Le niveau 5 ne contient pas assez de mots.")});
        if (!lesson) {
            QCOMPARE(h.boxes[0].icon, BoxIcon::Warning);
            QCOMPARE(h.main()->windowTitle(), QStringLiteral("LEXIPLUME"));
        }
    }

    // The question is asked for a level's own list when the settings allow it; "Oui" follows the
    // default of the settings.
    void optionalWordsQuestion_data() {
        // Only zero or not zero matters in these two columns; the test turns them into booleans
        // for the settings.
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("byDefault");
        QTest::addColumn<bool>("pupil");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("yes");
        QTest::newRow("asked, no by default") << -1 << 0 << false << true << false;
        QTest::newRow("asked, yes by default") << -1 << -1 << false << true << true;
        QTest::newRow("not asked, yes by default") << 0 << -1 << false << false << true;
        QTest::newRow("not asked, no by default") << 0 << 0 << false << false << false;
        // The question is allowed by the settings yet stays hidden, because this pupil brings his
        // own list.
        QTest::newRow("pupil with his list") << -1 << -1 << true << false << true;
    }
    void optionalWordsQuestion() {
        QFETCH(int, choice);
        QFETCH(int, byDefault);
        QFETCH(bool, pupil);
        QFETCH(bool, asked);
        QFETCH(bool, yes);
        SetupHarness h;
        writeLevelTwelve(h);
        auto settings = [=](Globals& g) {
            g.OptionalWordsChoice = choice != 0;
            g.OptionalWordsDefault = byDefault != 0;
        };
        // The settings are handed over here because they must be written before the program
        // starts.
        ActivityChoice* screen = pupil ? signInChooser(h, settings) : practise(h, 12, settings);
        QVERIFY(screen);
        QCOMPARE(screen->Label1->isVisible(), asked);
        QCOMPARE(screen->Option1[0]->isVisible(), asked);
        QCOMPARE(screen->Option1[1]->isVisible(), asked);
        QCOMPARE(screen->Label1->text(), QString::fromUtf8("Désires-tu apprendre les mots facultatifs?"));
        // Checked even when the question is hidden: the buttons still carry the default, and
        // "Continue" follows it in the rows that are not asked.
        QCOMPARE(screen->Option1[0]->isChecked(), yes);
        QCOMPARE(screen->Option1[1]->isChecked(), !yes);
        // The lengths below belong to a list built from level 12; this pupil keeps his own, which
        // another test covers.
        if (pupil) return;
        // The answer decides whether the level's optional words follow its mandatory ones.
        frame(screen, {1});
        SetupHarness::press(screen->Image5[0]);
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
        // Five bytes a record: 10 mandatory words give 50, and the 3 optional ones bring it to 65.
        QCOMPARE(G().LessonList.size(), yes ? 65 : 50);
        // Records 10 to 12 are the optional words, after the mandatory ones. The last byte of
        // each, at 54, 59 and 64, must be 2 * 12 + 100 = 124 for an optional word of level 12.
        if (yes)
            for (int r = 10; r < 13; ++r) QCOMPARE(G().LessonList[5 * r + 4], char(2 * 12 + 100));
    }

    void pupilWithHisListGoesOnWithIt() {
        SetupHarness h;
        writeLevelTwelve(h);
        ActivityChoice* choice = signInChooser(h);
        QVERIFY(choice);
        QCOMPARE(h.main()->windowTitle(), QStringLiteral("LEO -- LEXIPLUME")); // not a level's title
        frame(choice, {2});
        SetupHarness::press(choice->Image5[0]);
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() && !h.screen<ActivityChoice>(); }));
        // Unchanged byte for byte: "Continue" must not replace the pupil's list with one built
        // from a level.
        QCOMPARE(G().LessonList, lessonListOf(0, 39));
        QCOMPARE(G().AllowedActivities, QByteArray("B"));
        // The tenth slot holds the tenth word of his list, "motaj", which shows that the lesson
        // was filled from that list in order.
        QCOMPARE(G().SlotWord[9], setupWord(9));
    }

    void annuleGoesBackToTheCard() {
        SetupHarness h;
        writeLevelTwelve(h);
        ActivityChoice* choice = practise(h, 12);
        QVERIFY(choice);
        frame(choice, {4});
        SetupHarness::press(choice->Image5[1]);
        QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() && !h.screen<ActivityChoice>(); }));
        // Back from 3, the value while the choice is open, to the card's 1.
        QCOMPARE(int(G().ActiveScreen), 1);
        QCOMPARE(h.main()->windowTitle(), QStringLiteral("LEXIPLUME"));
        QVERIFY(h.main()->gestionnaireAction->isEnabled());
        QVERIFY(!h.screen<LessonScreen>());
        // Going back must not count as leaving the program.
        QCOMPARE(h.ended, 0);
    }

    void quitButtonEndsTheProgram() {
        SetupHarness h;
        writeLevelTwelve(h);
        ActivityChoice* choice = practise(h, 12);
        QVERIFY(choice);
        QCOMPARE(choice->Image5[2]->geometry(), rectTw(8640, 5400, 855, 975));
        SetupHarness::press(choice->Image5[2]);
        // The end is counted during the press itself, while the screen may close only later, hence
        // the wait that follows.
        QCOMPARE(h.ended, 1);
        h.runUntil([&] { return !h.screen<ActivityChoice>(); });
        QVERIFY(!h.screen<ActivityChoice>());
        QVERIFY(h.boxes.isEmpty());
    }

    void namesFollowTheMouse() {
        SetupHarness h;
        writeLevelTwelve(h);
        ActivityChoice* choice = practise(h, 12);
        QVERIFY(choice);
        hover(choice->Image1[4], QPoint(5, 5));
        QCOMPARE(choice->Label3->text(), QStringLiteral("Les ballons"));
        hover(choice->Image1[0], QPoint(40, 40));
        QCOMPARE(choice->Label3->text(), QString::fromUtf8("Le dessin caché"));
        // A point on the screen's own background: the lower row of pictures ends at 3060 + 1455 =
        // 4515, above 5200. Moving there must clear the name left by the last picture.
        hover(choice, ptTw(4800, 5200));
        QCOMPARE(choice->Label3->text(), QString());
    }
};

// Supplies main() with a QApplication and runs the private slots. The moc output is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestActivityChoice)
#include "tst_activitychoice.moc"
