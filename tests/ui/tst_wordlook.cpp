// What the pupil sees of every word, checked on a grab of the lesson screen at the magnifications
// of the usual displays: the lighted board keeps a clean frame whatever it lit, the word's picture
// stays inside its black frame, and the sentence sets the gap against an elided article and a
// closing comma as French is written.
#include "typingplay.h"

#include "core/activities/board.h"
#include "core/lesson/presentation.h"
#include "ui/common/controls.h"

#include <QFontMetricsF>
#include <cmath>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

void useScale(double scale) {
    Globals& g = G();
    g.ScaleFactor = float(scale);
    g.PixelRatio = 1.0f;
    g.DrawScale = float(scale);
}

QImage grabbed(QWidget* w, const QRect& area) {
    return w->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The lesson of one word (word k of the bank), opened at a magnification, ready for the keys.
LessonScreen* openWordAt(LessonHarness& h, const QList<QByteArray>& sentences, const QByteArray& activities,
                         double scale, int word = 0) {
    if (!h.startProgram(sentences)) return nullptr;
    useScale(scale);
    static SeededRandom seeded(7); // a bingo card needs cells drawn all over it
    seeded = SeededRandom(7);
    setRandom(&seeded);
    h.signIn(activities, 0, [word](Globals& g) { g.LessonList = lessonRecord(word, 1, false); });
    LessonScreen* lesson = h.openLesson();
    if (!lesson || !h.runUntil([] { return !G().InputBusy; })) return nullptr;
    return lesson;
}

} // namespace

class TestWordLook : public QObject {
    Q_OBJECT
  private slots:
    // A letter with an accent in the lamps' top row, typed and erased: the board, its frame and
    // what surrounds them are exactly as before: no lit dot left on the frame.
    void boardFrameStaysClean_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("letter");
        for (double scale : {1.0, 1.25, 1.6, 2.25, 3.2})
            for (const char* letter : {"î", "ê", "é", "â"})
                QTest::addRow("%s at %.2f", letter, scale) << scale << QString::fromUtf8(letter);
    }
    void boardFrameStaysClean() {
        QFETCH(double, scale);
        QFETCH(QString, letter);
        LessonHarness h;
        LessonScreen* lesson = openWordAt(h, lessonSentences(), "C", scale);
        QVERIFY(lesson);
        auto* board = activityOf<LightedBoard>(lesson);
        QVERIFY(board);
        const QRect around = rectPx(kBoardShadow.x, kBoardShadow.y, kBoardShadow.w, kBoardShadow.h) |
                             rectPx(kBoardRim.x, kBoardRim.y, kBoardRim.w, kBoardRim.h);
        const QImage before = grabbed(lesson, around);
        TextBox* box = answerBoxOf(lesson);
        box->end(false);
        typeText(box, letter);
        // The accent lights the top row of the last cell.
        bool topRowLit = false;
        for (int column = 84; column < kBoardColumns; ++column)
            topRowLit = topRowLit || board->lampLit({column, 0});
        QVERIFY(topRowLit);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("c"));
        QCOMPARE(grabbed(lesson, around), before);
    }

    // The word's picture inside its black frame, in every activity, at every magnification:
    // beyond the frame the screen shows what is behind the picture.
    void pictureInsideItsFrame_data() {
        QTest::addColumn<QByteArray>("activities");
        QTest::addColumn<double>("scale");
        for (double scale : {1.0, 1.6, 3.2})
            for (char a = 'A'; a <= 'J'; ++a)
                QTest::addRow("%c at %.1f", a, scale) << QByteArray(1, a) << scale;
    }
    void pictureInsideItsFrame() {
        QFETCH(QByteArray, activities);
        QFETCH(double, scale);
        LessonHarness h;
        LessonScreen* lesson = openWordAt(h, lessonSentences(), activities, scale);
        QVERIFY(lesson);
        QCOMPARE(G().SlotWord[lesson->state().WordSlot], QByteArray("chat"));
        PictureBox* picture = lesson->Picture1;
        QVERIFY(picture->isVisible());
        const QRect area = picture->geometry();
        const QImage shot = grabbed(lesson, area);
        picture->hide();
        const QImage behind = grabbed(lesson, area);
        picture->show();

        const int w = area.width() - px(2), height = area.height() - px(2);
        const int b = lineWidth();
        QVERIFY(b >= 1);
        const auto black = [&](int x, int y) { return QColor(shot.pixel(x, y)) == QColor(Qt::black); };
        for (int x = 0; x < w; ++x)
            QVERIFY2(black(x, 0) && black(x, b - 1) && black(x, height - 1) && black(x, height - b),
                     qPrintable(QString::number(x)));
        for (int y = 0; y < height; ++y)
            QVERIFY2(black(0, y) && black(b - 1, y) && black(w - 1, y) && black(w - b, y),
                     qPrintable(QString::number(y)));
        // Something of the picture shows inside.
        int drawn = 0;
        for (int y = b; y < height - b; ++y)
            for (int x = b; x < w - b; ++x)
                drawn += shot.pixel(x, y) != behind.pixel(x, y) ? 1 : 0;
        QVERIFY(drawn > (w - 2 * b) * (height - 2 * b) / 4);
        // Nothing of it to the right of the frame or below it.
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                if (x >= w || y >= height)
                    QVERIFY2(shot.pixel(x, y) == behind.pixel(x, y),
                             qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
    }

    // "l'" stands against the gap and the comma after it, as French is written: on the screen,
    // less than half a blank between their ink and the gap, and the marker or the answer box that
    // covers the gap hides nothing else of the sentence.
    void gapAgainstArticleAndComma_data() {
        QTest::addColumn<QByteArray>("activities");
        QTest::addColumn<double>("scale");
        for (double scale : {1.0, 1.6, 3.2})
            for (const char* a : {"A", "B", "D", "E", "G", "I", "J"})
                QTest::addRow("%s at %.1f", a, scale) << QByteArray(a) << scale;
    }
    void gapAgainstArticleAndComma() {
        QFETCH(QByteArray, activities);
        QFETCH(double, scale);
        LessonHarness h;
        const QList<QByteArray> sentences{cp("Maman allume l'(ampoule), puis elle lit.")};
        LessonScreen* lesson = openWordAt(h, sentences, activities, scale);
        QVERIFY(lesson);
        const int n = activities[0] - 64;
        const ActivityLayout& l = activityLayout(n);
        QWidget* cover = l.sentenceInLines ? static_cast<QWidget*>(lesson->Text1) : lesson->Shape2[12];
        QVERIFY(cover->isVisible());

        // Where the sentence's font puts the gap on its line.
        const QString gap(gapLength(n, 7), QLatin1Char('#'));
        LessonLabel* label = nullptr;
        QString line;
        for (int k = 0; k < 4 && !label; ++k) {
            const QStringList lines = lesson->Label2[k]->text().split(QLatin1Char('\n'));
            for (int j = 0; j < lines.size() && !label; ++j)
                if (lines[j].contains(gap)) {
                    label = lesson->Label2[k];
                    line = lines[j];
                }
        }
        QVERIFY(label);
        const QFontMetricsF fm(designFont(l.sentencePoints, l.sentenceBold));
        const double blank = fm.horizontalAdvance(QLatin1Char(' '));
        const double gapStart = label->x() + fm.horizontalAdvance(line.left(line.indexOf(gap)));
        const int gapLeft = int(std::floor(gapStart));
        const int gapRight = int(std::ceil(gapStart + fm.horizontalAdvance(gap)));
        const int reach = int(std::ceil(2 * blank)) + px(4);
        const QRect band(gapLeft - reach, cover->y(), gapRight - gapLeft + 2 * reach, cover->height());

        // The sentence's ink: what shows with its labels and not without them.
        const QImage shot = grabbed(lesson, band);
        cover->hide();
        const QImage uncovered = grabbed(lesson, band);
        for (LessonLabel* l2 : lesson->Label2)
            l2->setVisible(false);
        const QImage bare = grabbed(lesson, band);
        const auto inkIn = [&](int x) {
            for (int y = 0; y < band.height(); ++y)
                if (uncovered.pixel(x, y) != bare.pixel(x, y)) return true;
            return false;
        };
        // The apostrophe's last column of ink, and the comma's first.
        int article = -1, comma = -1;
        for (int x = reach - 1; x >= 0 && article < 0; --x)
            if (inkIn(x)) article = x;
        for (int x = reach + gapRight - gapLeft; x < band.width() && comma < 0; ++x)
            if (inkIn(x)) comma = x;
        QVERIFY2(article >= 0 && comma >= 0, "l' and the comma must be there");
        const int before = reach - (article + 1);
        const int after = comma - (reach + gapRight - gapLeft);
        QVERIFY2(before < blank / 2, qPrintable(QStringLiteral("%1 pixels before the gap").arg(before)));
        QVERIFY2(after < blank / 2, qPrintable(QStringLiteral("%1 pixels after the gap").arg(after)));
        // Beside the gap, the marker or the box hides none of the sentence.
        for (int x = 0; x < band.width(); ++x) {
            if (x >= reach - 1 && x <= reach + gapRight - gapLeft) continue;
            for (int y = 0; y < band.height(); ++y)
                QVERIFY2(shot.pixel(x, y) == uncovered.pixel(x, y),
                         qPrintable(QStringLiteral("covered at %1, %2").arg(x + band.x()).arg(y + band.y())));
        }
    }
};

QTEST_MAIN(TestWordLook)
#include "tst_wordlook.moc"
