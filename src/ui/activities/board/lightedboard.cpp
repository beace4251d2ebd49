#include "ui/activities/board/lightedboard.h"

#include "core/activities/lettergrid.h"
#include "core/codec.h"
#include "core/state/lessoninprogress.h"
#include "core/state/pupilrecord.h"
#include "core/state/random.h"
#include "ui/activities/savedcopy.h"
#include "ui/common/pace.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/lesson/lessonscreen.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace lexi::ui {

namespace {

constexpr int kBoardTask = 3;
constexpr double kStepSeconds = 0.03;
constexpr double kHoldSeconds = 1.0;
// Each step copies this much of the moving board (two pixels short of the saved picture).
constexpr int kCopyWidth = 535;

const QColor kGrey(128, 128, 128);
const QColor kLightGrey(192, 192, 192);
const QColor kRim(0, 192, 192);
const QColor kYellow(255, 255, 0);

QRect deviceRect(const DesignRect& r) {
    return rectPx(r.x, r.y, r.w, r.h);
}

// Marks the board's animation under way for as long as it lives.
struct Animating {
    explicit Animating(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Animating() { m_flag = false; }
    bool& m_flag;
};

} // namespace

LightedBoard::LightedBoard(LessonScreen& screen, int number) : Activity(screen, number) {}

QRect LightedBoard::boardRect() const {
    return deviceRect(kBoardArea);
}

QRect LightedBoard::lampArea() const {
    QRect area = boardRect();
    for (const Lamp corner : {Lamp{0, 0}, Lamp{kBoardColumns - 1, kBoardRows - 1}}) {
        const QImage& picture = lampPicture(false);
        const int half = picture.width() / 2;
        area |= QRect(lampAt(corner) - QPoint(half, half), picture.size());
    }
    return area.intersected(screen().surface().rect());
}

QImage LightedBoard::unlitBoard() const {
    return m_unlit.copy(boardRect().translated(-lampArea().topLeft()));
}

QPoint LightedBoard::lampAt(const Lamp& lamp) const {
    const DesignPoint c = lampCentre(lamp);
    return ptPx(c.x, c.y);
}

void LightedBoard::setUp() {
    PupilRecord& g = pupilRecord();
    lessonInProgress().LessonLength = qint16(lessonLengthFor(number(), g));
    drawFrame();
    // The lamps are drawn once the screen can show them; the lesson waits for it.
    if (!screen().runTask(kBoardTask)) return;
}

// The three rounded rectangles behind the lamps: the shadow, the rim and the face.
void LightedBoard::drawFrame() {
    QImage& s = screen().surface();
    QPainter p(&s);
    p.setRenderHint(QPainter::Antialiasing);
    const int border = std::max(1, int(roundHalfEven(2 * drawScale())));
    const double radius = 12 * drawScale();
    const struct {
        DesignRect rect;
        QColor fill;
    } parts[] = {{kBoardShadow, kGrey}, {kBoardRim, kRim}, {kBoardFace, kLightGrey}};
    for (const auto& part : parts) {
        const QRectF r =
            QRectF(deviceRect(part.rect)).adjusted(border / 2.0, border / 2.0, -border / 2.0, -border / 2.0);
        p.setPen(QPen(Qt::black, border));
        p.setBrush(part.fill);
        p.drawRoundedRect(r, radius, radius);
    }
    p.end();
    screen().surfaceChanged(deviceRect(kBoardShadow) | deviceRect(kBoardRim));
}

// A lamp is drawn once per look and magnification, then copied to every place: lighting a word
// copies a few hundred small pictures instead of drawing as many circles.
const QImage& LightedBoard::lampPicture(bool lit) const {
    QImage& picture = m_lamps[lit ? 1 : 0];
    if (!picture.isNull()) return picture;
    const int radius = int(roundHalfEven(kLampRadius * drawScale()));
    const double pen = double(roundHalfEven(drawScale() + 0.5));
    const int half = radius + int(std::ceil(pen)) + 1;
    picture = QImage(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(lit ? Qt::white : kGrey, pen));
    p.setBrush(lit ? kYellow : kLightGrey);
    p.drawEllipse(QPoint(half, half), radius, radius);
    return picture;
}

void LightedBoard::drawLamp(QPainter& p, const Lamp& lamp, bool lit) const {
    const QImage& picture = lampPicture(lit);
    const int half = picture.width() / 2;
    p.drawImage(lampAt(lamp) - QPoint(half, half), picture);
}

// Task 3: every lamp unlit, the unlit board kept, the screen shown.
void LightedBoard::timerTask(int task) {
    if (task != kBoardTask) return;
    screen().Timer1->stop();
    QImage& s = screen().surface();
    {
        QPainter p(&s);
        for (int c = 0; c < kBoardColumns; ++c)
            for (int r = 0; r < kBoardRows; ++r)
                drawLamp(p, {c, r}, false);
    }
    m_unlit = saveArea(s, lampArea());
    screen().surfaceChanged(lampArea());
    screen().show();
    lessonInProgress().InputBusy = false;
}

void LightedBoard::light(const QByteArray& text) {
    if (m_unlit.isNull()) return;
    QImage& s = screen().surface();
    restoreArea(s, m_unlit, lampArea().topLeft());
    {
        QPainter p(&s);
        for (const Lamp& lamp : litLamps(text))
            drawLamp(p, lamp, true);
    }
    screen().surfaceChanged(lampArea());
}

bool LightedBoard::lampLit(const Lamp& lamp) const {
    return QColor(screen().surface().pixel(lampAt(lamp))) == kYellow;
}

void LightedBoard::boxTextChanged() {
    if (TextBox* box = answerBox()) light(toCp1252(box->text()));
}

bool LightedBoard::showStep(const QRect& source, QPoint to) {
    QImage& s = screen().surface();
    const QRect area = boardRect();
    restoreArea(s, m_unlit, lampArea().topLeft());
    copyFromSaved(s, m_moving, source, area.topLeft() + to);
    screen().surfaceChanged(lampArea());
    return pause(kStepSeconds);
}

// The right word moves to the middle of the board, then plays the effect of its turn.
void LightedBoard::successStep() {
    const Animating animating(m_animating);
    TextBox* box = answerBox();
    const int letters = int(boardLetters(box ? toCp1252(box->text()) : QByteArray()).size());
    m_moving = saveArea(screen().surface(), boardRect());
    m_centredAt = 0;
    const int height = px(kBoardArea.h);
    for (int o : centringOffsets(centringDistance(letters))) {
        if (!showStep(QRect(px(o), 0, px(kCopyWidth), height), QPoint(0, 0))) return;
        m_centredAt = o;
    }
    m_lastEffect = boardEffect(pupilRecord().LessonWordsDone);
    ++m_effects;
    if (!playEffect(m_lastEffect, m_centredAt)) return;
    screen().presentWord();
}

bool LightedBoard::playEffect(BoardEffect effect, int from) {
    const int x = px(from);
    const int width = px(kCopyWidth);
    const int height = px(kBoardArea.h);
    switch (effect) {
    case BoardEffect::ScrollAway: {
        for (int o : scrollAwayOffsets(from))
            if (!showStep(QRect(px(o), 0, width, height), QPoint(0, 0))) return false;
        restoreArea(screen().surface(), m_unlit, lampArea().topLeft());
        screen().surfaceChanged(lampArea());
        m_effectEnd = saveArea(screen().surface(), boardRect());
        return true;
    }
    case BoardEffect::DropAndReturn:
        for (int v : dropRows()) {
            const int down = px(v);
            if (!showStep(QRect(x, 0, width, height - down), QPoint(0, down))) return false;
        }
        break;
    case BoardEffect::RiseAndReturn:
        // Read from row 78 - v: the rows past the picture's last one show unlit lamps.
        for (int v : riseRows())
            if (!showStep(QRect(x, px(78 - v), width, height), QPoint(0, 0))) return false;
        break;
    }
    // The centred word stays lit a moment.
    m_effectEnd = saveArea(screen().surface(), boardRect());
    return pause(kHoldSeconds);
}

// The board is drawn again from the answer box, the pupil's letters kept.
void LightedBoard::repaint() {
    TextBox* box = answerBox();
    if (m_animating || screen().lessonOver() || !box || box->isHidden()) return;
    const QString text = box->text();
    box->clear();
    box->setText(text);
    box->show();
    box->setFocus();
    box->end(false);
}

} // namespace lexi::ui
