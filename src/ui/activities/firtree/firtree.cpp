#include "ui/activities/firtree/firtree.h"

#include "core/activities/firtree.h"
#include "core/activities/lettergrid.h"
#include "core/codec.h"
#include "core/state/clock.h"
#include "core/state/lessoninprogress.h"
#include "core/state/pupilrecord.h"
#include "core/state/random.h"
#include "ui/common/controls.h"
#include "ui/common/pace.h"
#include "ui/common/picturebank.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/lesson/lessonscreen.h"

#include <QPainter>

namespace lexi::ui {

namespace {

constexpr int kTreeTask = 4;
constexpr int kTreePicture = 506;
constexpr int kRedBauble = 507;
constexpr int kBaubleMask = 508;
constexpr int kGoldenBauble = 509;
constexpr double kStepSeconds = 0.03;
constexpr double kFinalWait = 3.0;
const QColor kDarkBlue(0, 0, 192);

// The bauble row, wide enough for 15 baubles from its leftmost start.
const QRect kRow(290, kBaubleRowY, 360, kBaubleHeight);

} // namespace

FirTree::FirTree(LessonScreen& screen, int number) : Activity(screen, number) {}

QColor FirTree::background() const {
    return screen().palette().color(QPalette::Window);
}

void FirTree::setUp() {
    PictureBank::instance().ensureLoaded();
    PupilRecord& g = pupilRecord();
    lessonInProgress().LessonLength = qint16(lessonLengthFor(number(), g));
    if (!screen().runTask(kTreeTask)) return;
    m_ballCounter = 0;
    hangDoneBaubles();
}

void FirTree::timerTask(int task) {
    if (task != kTreeTask) return;
    drawTree();
    screen().Timer1->stop();
}

// The tree's picture, its top 432 rows, on the screen's background at (-4, -12).
void FirTree::drawTree() {
    LessonScreen& s = screen();
    const QSize size = sizePx(353, 462);
    const QImage tree = PictureBank::instance().screenPicture(kTreePicture, size);
    const QRect target(ptPx(-4, -12), sizePx(353, 432));
    QPainter p(&s.surface());
    p.fillRect(target, background());
    p.drawImage(target.topLeft(), tree, QRect(QPoint(0, 0), target.size()));
    p.end();
    s.surfaceChanged(target.intersected(s.surface().rect()));
}

const Sprite& FirTree::bauble(char letter, bool golden) {
    const int key = code(letter) * 2 + (golden ? 1 : 0);
    if (const auto it = m_baubles.constFind(key); it != m_baubles.constEnd()) return *it;
    PictureBank& bank = PictureBank::instance();
    const QSize full = sizePx(24, kBaubleHeight);
    QImage picture = bank.screenPicture(golden ? kGoldenBauble : kRedBauble, full)
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage maskPicture = bank.screenPicture(kBaubleMask, full);
    {
        QPainter p(&picture);
        const QFont font = designFont(12);
        const QString text = fromCp1252(QByteArray(1, letter));
        p.setFont(font);
        p.setPen(golden ? kDarkBlue : QColor(Qt::white));
        const int w = QFontMetrics(font).horizontalAdvance(text);
        p.drawText(QRect(px(12) - w / 2, px(5), full.width(), full.height()), Qt::AlignLeft | Qt::AlignTop,
                   text);
    }
    // Drawn from x = 1 of the pictures, 22 wide.
    const QRect cut(px(1), 0, px(kBaubleWidth), full.height());
    return *m_baubles.insert(key, spriteFromMask(picture.copy(cut), maskPicture.copy(cut)));
}

// The row of baubles, one per letter of the answer box ("affboule"), in the colour of the word
// asked. Never more than 15, whatever reaches the box.
void FirTree::drawBaubleRow() {
    LessonScreen& s = screen();
    const QRect row = rectPx(kRow.x(), kRow.y(), kRow.width(), kRow.height());
    QImage& surface = s.surface();
    {
        QPainter p(&surface);
        p.fillRect(row, background());
    }
    const QByteArray text = toCp1252(s.Text1->text());
    const bool golden = goldenBauble(s.state().WordSlot);
    m_baublesInRow = std::min(int(text.size()), kMaxBaubles);
    for (int i = 1; i <= m_baublesInRow; ++i)
        drawSprite(surface, ptPx(baubleX(s.state().AnswerLeft, i), kBaubleRowY), bauble(text[i - 1], golden));
    s.surfaceChanged(row);
}

void FirTree::boxTextChanged() {
    drawBaubleRow();
}
void FirTree::boxFocused() {
    drawBaubleRow();
}

// The box is about to take the new word's hint: the row empties first, even when the hint reads
// like the word just written and the box sees no change.
void FirTree::placeAnswerRow(int) {
    screen().Text1->clear();
}

void FirTree::hangDoneBaubles() {
    LessonScreen& s = screen();
    const PupilRecord& g = pupilRecord();
    for (int slot = 0; slot < g.LessonWordsDone && slot < 10; ++slot) {
        for (char letter : g.SlotWord[slot]) {
            const DesignPoint spot = treeSpot(nextSpot(m_ballCounter++));
            drawSprite(s.surface(), ptPx(spot.x, spot.y), bauble(letter, goldenBauble(slot)));
        }
    }
    s.surfaceChanged();
}

// The right word's baubles fly one by one from the row onto the next spots of the tree.
void FirTree::successStep() {
    LessonScreen& s = screen();
    const PupilRecord& g = pupilRecord();
    const int slot = qBound(0, s.state().WordSlot - 1, 9);
    const QByteArray word = g.SlotWord[slot];
    const QByteArray typed = toCp1252(s.Text1->text());
    const int n = std::min(int(word.size()), kMaxBaubles);
    const int stride = baubleStride(n);
    for (int i = 1; i <= n; ++i) {
        const DesignPoint spot = treeSpot(nextSpot(m_ballCounter++));
        const char letter = i <= typed.size() ? typed[i - 1] : word[i - 1];
        const QPoint from(baubleX(s.state().AnswerLeft, i), kBaubleRowY);
        if (!flyBauble(bauble(letter, goldenBauble(slot)), from, QPoint(spot.x, spot.y), stride)) return;
    }
    s.presentWord();
}

// From and to in design pixels: `stride` to the left at each step, the height shared out evenly.
// The sprite is a copy: a redraw during the flight may add baubles to the cache it came from.
bool FirTree::flyBauble(Sprite sprite, QPoint from, QPoint to, int stride) {
    LessonScreen& s = screen();
    QImage& surface = s.surface();
    const int steps = baubleFlightSteps(from.x(), to.x(), stride);
    // The bauble leaves the row: plain background where it stood.
    const QRect start(ptPx(from.x(), from.y()), sizePx(kBaubleWidth, kBaubleHeight));
    {
        QPainter p(&surface);
        p.fillRect(start, background());
    }
    s.surfaceChanged(start);
    MovingSprite moving(surface, sprite);
    for (int k = 1; k < steps; ++k) {
        const double began = clock().now();
        const double y = from.y() + double(to.y() - from.y()) * k / steps;
        s.surfaceChanged(moving.moveTo(ptPx(from.x() - stride * k, y)));
        if (!waitFor(&s, std::max(0.0, kStepSeconds - (clock().now() - began)))) return false;
    }
    QRect changed = moving.erase();
    const QPoint at = ptPx(to.x(), to.y());
    drawSprite(surface, at, sprite);
    s.surfaceChanged(changed | QRect(at, sprite.size()));
    return true;
}

void FirTree::closingAnimation() {
    (void)pause(kFinalWait);
}

// The tree is drawn again and the baubles of the words done hang on the next spots (the counter
// goes on, so they land further along than before); the box gets the focus back, which redraws
// the row.
void FirTree::repaint() {
    LessonScreen& s = screen();
    if (!s.runTask(kTreeTask)) return;
    hangDoneBaubles();
    if (s.lessonOver()) return;
    for (int k = 0; k < 4; ++k)
        s.Label2[k]->raise();
    s.Text1->raise();
    s.Text1->setFocus();
    s.Text1->end(false);
    drawBaubleRow();
}

} // namespace lexi::ui
