// "Le panneau lumineux" played through the real lesson screen.
#include "typingplay.h"

#include "core/activities/board.h"

#include <QPainter>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

// Every lamp the surface shows lit.
std::vector<Lamp> litOnScreen(LightedBoard* board) {
    std::vector<Lamp> lit;
    for (int c = 0; c < kBoardColumns; ++c)
        for (int r = 0; r < kBoardRows; ++r)
            if (board->lampLit({c, r})) lit.push_back({c, r});
    return lit;
}

// The lamps a text lights, in the order litOnScreen finds them.
std::vector<Lamp> lampsOf(const QByteArray& text) {
    std::vector<Lamp> lamps = litLamps(text);
    std::sort(lamps.begin(), lamps.end(), [](const Lamp& a, const Lamp& b) {
        return a.column != b.column ? a.column < b.column : a.row < b.row;
    });
    return lamps;
}

QImage boardOnScreen(LessonScreen* lesson, LightedBoard* board) {
    return lesson->surface().copy(board->boardRect());
}

// What the board shows when the word moved `offset` to the left, dropped by `down` or risen by
// `up` pixels: the unlit board, the lit one copied over it from the saved picture only.
QImage composed(LightedBoard* board, int offset, int down = 0, int up = 0) {
    QImage expected = board->unlitBoard().copy();
    const QImage& moving = board->movingBoard();
    const QRect source = QRect(px(offset), up, px(535), moving.height() - down).intersected(moving.rect());
    QPainter p(&expected);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, down) + (source.topLeft() - QPoint(px(offset), up)), moving, source);
    return expected;
}

} // namespace

class TestLightedBoard : public QObject {
    Q_OBJECT
  private slots:
    // A whole lesson: the board lights what is typed, a wrong word brings the help, the three
    // effects play in turn, and the lesson ends on the congratulations with the pupil's file kept.
    void wholeLesson_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("1024 x 768") << 1.6;
        QTest::newRow("640 x 480") << 1.0;
    }
    void wholeLesson() {
        QFETCH(double, scale);
        LessonHarness h;
        QVERIFY(h.startProgram());
        G().ScaleFactor = G().DrawScale = float(scale);
        h.signIn("C");
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        auto* board = activityOf<LightedBoard>(lesson);
        QVERIFY(board);
        QCOMPARE(int(G().LessonLength), 10);
        QVERIFY(lesson->isVisible());
        QVERIFY(readyToType(h, lesson));

        // The frame behind the lamps, and the unlit board kept.
        const QImage& s = lesson->surface();
        QCOMPARE(QColor(s.pixel(ptPx(30, 70))), QColor(0, 192, 192));     // the rim
        QCOMPARE(QColor(s.pixel(ptPx(610, 132))), QColor(128, 128, 128)); // its shadow
        QCOMPARE(board->unlitBoard().size(), sizePx(537, 79));
        QCOMPARE(QColor(board->unlitBoard().pixel(board->lampAt({0, 0}) - board->boardRect().topLeft())),
                 QColor(192, 192, 192));

        // The hint lights at once, then every key.
        TextBox* box = answerBoxOf(lesson);
        QCOMPARE(box->text(), QStringLiteral("c"));
        QCOMPARE(litOnScreen(board), lampsOf("c"));
        typeInto(h, lesson, QStringLiteral("ha"));
        QCOMPARE(litOnScreen(board), lampsOf("cha"));
        box->setCursorPosition(1);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(litOnScreen(board), lampsOf("ha"));
        QTest::keyClick(box, Qt::Key_Backspace); // at the start: nothing
        QCOMPARE(box->text(), QStringLiteral("ha"));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QVERIFY(litOnScreen(board).empty());
        QCOMPARE(boardOnScreen(lesson, board), board->unlitBoard());
        typeInto(h, lesson, QStringLiteral("chat"));

        // Word 1 right: centred, then it drops and comes back.
        enter(h, lesson);
        QVERIFY(h.runUntil([&] { return lesson->state().WordSlot == 1 && !G().InputBusy; }));
        QCOMPARE(board->effectsPlayed(), 1);
        QCOMPARE(board->lastEffect(), BoardEffect::DropAndReturn);
        QCOMPARE(board->centredOffset(), 193); // 4 letters: 198 to go, by 12 from 1
        QCOMPARE(board->effectEnd(), composed(board, 193));
        QCOMPARE(litOnScreen(board), lampsOf("c")); // the next word's hint

        // Word 2 wrong: the help, then corrected; it rises and comes back.
        typeInto(h, lesson, QStringLiteral("hein"));
        enter(h, lesson);
        QVERIFY(h.screen<MessagePanel>());
        QCOMPARE(h.screen<MessagePanel>()->word(), QByteArray("chien"));
        QVERIFY(waitForPanel(h));
        QCOMPARE(litOnScreen(board), lampsOf("chein"));
        box->selectAll();
        typeInto(h, lesson, QStringLiteral("chien")); // typed over the whole answer
        QCOMPARE(box->text(), QStringLiteral("chien"));
        QCOMPARE(litOnScreen(board), lampsOf("chien"));
        enter(h, lesson);
        QVERIFY(h.runUntil([&] { return lesson->state().WordSlot == 2 && !G().InputBusy; }));
        QCOMPARE(board->lastEffect(), BoardEffect::RiseAndReturn);
        QCOMPARE(board->centredOffset(), 169); // 5 letters: 180
        QCOMPARE(board->effectEnd(), composed(board, 169));

        // Word 3: scrolled away, the board unlit at the end.
        QVERIFY(typeWordRight(h, lesson));
        QCOMPARE(board->lastEffect(), BoardEffect::ScrollAway);
        QCOMPARE(board->effectEnd(), board->unlitBoard());

        for (int k = 3; k < 10; ++k)
            QVERIFY2(typeWordRight(h, lesson), qPrintable(QString::number(k)));
        QVERIFY(lesson->lessonOver());
        QCOMPARE(board->effectsPlayed(), 10);
        QVERIFY(reachCongratulations(h));
        QCOMPARE(int(G().WordsRightToday), 9);
        checkSavedProgress(h, 10, 1, 4);
    }

    // Copies past the saved board's edges read unlit lamps, never beyond the picture: the drop
    // from a far offset and the rise both end on exactly the lit word over the unlit board.
    void effectsReadOnlyTheBoard_data() {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("offset");
        QTest::newRow("one letter drops from offset 241") << QByteArray("a") << 0 << 241;
        QTest::newRow("one letter rises from offset 241") << QByteArray("a") << 1 << 241;
        QTest::newRow("fifteen letters: no centring, scrolled away from 0")
            << QByteArray("abracadabrantes") << 2 << 0;
    }
    void effectsReadOnlyTheBoard() {
        QFETCH(QByteArray, word);
        QFETCH(int, done);
        QFETCH(int, offset);
        LessonHarness h;
        QList<QByteArray> sentences = lessonSentences();
        sentences[done] = "Voici le (" + word + ") du jour.";
        QVERIFY(h.startProgram(sentences));
        h.signIn("C");
        LessonScreen* lesson = h.openLesson();
        QVERIFY(lesson);
        auto* board = activityOf<LightedBoard>(lesson);
        for (int k = 0; k < done; ++k)
            QVERIFY(typeWordRight(h, lesson));
        QCOMPARE(G().SlotWord[done], word);
        QVERIFY(typeWordRight(h, lesson));
        QCOMPARE(board->effectsPlayed(), done + 1);
        QCOMPARE(board->centredOffset(), offset);
        if (board->lastEffect() == BoardEffect::ScrollAway)
            QCOMPARE(board->effectEnd(), board->unlitBoard());
        else
            QCOMPARE(board->effectEnd(), composed(board, offset));
    }

    // œ and ù from the palette, from a key that gives them directly, or composed with a dead key:
    // the board lights Œ and Ù, and the words that need them can be written.
    void oeAndUGrave() {
        LessonHarness h;
        QList<QByteArray> sentences = lessonSentences();
        sentences[0] = cp("Ma (sœur) joue.");
        sentences[1] = cp("Je sais (où) il est.");
        QVERIFY(h.startProgram(sentences));
        h.signIn("C");
        LessonScreen* lesson = h.openLesson();
        auto* board = activityOf<LightedBoard>(lesson);
        QVERIFY(board);
        QVERIFY(readyToType(h, lesson));
        TextBox* box = answerBoxOf(lesson);
        QCOMPARE(lesson->Label1[130]->text(), QString::fromUtf8("œ"));
        QCOMPARE(lesson->Label1[131]->text(), QString::fromUtf8("ù"));
        // œ from a key that gives it (AltGr+o on some layouts), and composed (Compose, o, e).
        box->end(false);
        typeInto(h, lesson, QString::fromUtf8("œ"));
        QCOMPARE(box->text(), QString::fromUtf8("sœ"));
        QCOMPARE(litOnScreen(board), lampsOf(cp("SŒ")));
        QTest::keyClick(box, Qt::Key_Backspace);
        typeComposed(box, QString::fromUtf8("œ"));
        QCOMPARE(box->text(), QString::fromUtf8("sœ"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("s"));
        QTest::mouseClick(lesson->Label1[130], Qt::LeftButton);
        typeInto(h, lesson, QStringLiteral("ur"));
        QCOMPARE(box->text(), QString::fromUtf8("sœur"));
        QCOMPARE(litOnScreen(board), lampsOf(cp("SŒUR")));
        // Not SUR: four letters lit.
        QCOMPARE(int(boardLetters(toCp1252(box->text())).size()), 4);
        enter(h, lesson);
        QVERIFY(h.runUntil([&] { return lesson->state().WordSlot == 1 && !G().InputBusy; }));
        QCOMPARE(G().WordsRightToday, qint16(1));

        // "où": ù composed with the dead grave key, then typed again as a direct key.
        QCOMPARE(box->text(), QStringLiteral("o"));
        box->end(false);
        typeComposed(box, QString::fromUtf8("ù"));
        QCOMPARE(box->text(), QString::fromUtf8("où"));
        QCOMPARE(litOnScreen(board), lampsOf(cp("OÙ")));
        QTest::keyClick(box, Qt::Key_Backspace);
        typeInto(h, lesson, QString::fromUtf8("ù"));
        QCOMPARE(box->text(), QString::fromUtf8("où"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::mouseClick(lesson->Label1[131], Qt::LeftButton);
        QCOMPARE(box->text(), QString::fromUtf8("où"));
        enter(h, lesson);
        QVERIFY(h.runUntil([&] { return lesson->state().WordSlot == 2 && !G().InputBusy; }));
        QCOMPARE(G().WordsRightToday, qint16(2));
    }

    // A word with a picture after one without: the book drawn for the first does not show through
    // the clear parts of the second's picture.
    void pictureAfterTheBook() {
        LessonHarness h;
        QList<QByteArray> sentences = lessonSentences();
        std::swap(sentences[0], sentences[2]); // "lune" (no picture) first, then "chien", "chat"
        QVERIFY(h.startProgram(sentences));
        h.signIn("C");
        LessonScreen* lesson = h.openLesson();
        QVERIFY(readyToType(h, lesson));
        QVERIFY(!lesson->Picture1->isVisible());
        const QRect area = lesson->Picture1->geometry();
        const auto plain = [&] {
            for (int y = area.top(); y <= area.bottom(); y += 2)
                for (int x = area.left(); x <= area.right(); x += 2)
                    if (QColor(lesson->surface().pixel(x, y)) != QColor(128, 255, 255)) return false;
            return true;
        };
        QVERIFY(!plain()); // the book
        QVERIFY(typeWordRight(h, lesson));
        QVERIFY(lesson->Picture1->isVisible());
        QVERIFY(plain());
    }

    // A redraw of the screen lights the pupil's letters again.
    void repaintKeepsTheAnswer() {
        LessonHarness h;
        QVERIFY(h.startProgram());
        h.signIn("C");
        LessonScreen* lesson = h.openLesson();
        auto* board = activityOf<LightedBoard>(lesson);
        QVERIFY(readyToType(h, lesson));
        typeInto(h, lesson, QStringLiteral("ha"));
        // Something drew over the board meanwhile.
        {
            QPainter p(&lesson->surface());
            p.fillRect(board->boardRect(), Qt::black);
        }
        G().RepaintPending = true;
        lesson->repaint();
        QVERIFY(h.runUntil([] { return !G().RepaintPending; }));
        h.runUntil([] { return false; }, 20);
        QCOMPARE(answerBoxOf(lesson)->text(), QStringLiteral("cha"));
        QCOMPARE(litOnScreen(board), lampsOf("cha"));
        QCOMPARE(answerBoxOf(lesson)->cursorPosition(), 3);
    }
};

QTEST_MAIN(TestLightedBoard)
#include "tst_lightedboard.moc"
