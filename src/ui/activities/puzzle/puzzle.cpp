#include "ui/activities/puzzle/puzzle.h"

#include "core/activities/lettergrid.h"
#include "core/codec.h"
#include "core/state/clock.h"
#include "core/state/lessoninprogress.h"
#include "core/state/pupilrecord.h"
#include "core/state/random.h"
#include "core/state/screenstate.h"
#include "ui/common/controls.h"
#include "ui/common/pace.h"
#include "ui/common/picturebank.h"
#include "ui/common/scaling.h"
#include "ui/lesson/lessonscreen.h"
#include "ui/shell/program.h"

#include <QPainter>

namespace lexi::ui {

namespace {

constexpr int kPieceSheet = 517;
constexpr int kMaskSheet = 518;
constexpr int kCountdown = 1; // Label2(1)
constexpr double kStepSeconds = 0.03;
constexpr double kReturnDelay = 1.0;
const QColor kLetterYellow(255, 255, 0);
const QColor kCountdownYellow(255, 255, 128);

QRect pieceRect(DesignPoint at) {
    return QRect(ptPx(at.x, at.y), sizePx(kPieceSize, kPieceSize));
}

} // namespace

Puzzle::Puzzle(LessonScreen& screen, int number) : Activity(screen, number) {}

LessonLabel* Puzzle::countdown() const {
    return screen().Label2[kCountdown];
}
ShapeItem* Puzzle::countdownBox() const {
    return screen().Shape2.value(0);
}

QColor Puzzle::background() const {
    return screen().palette().color(QPalette::Window);
}

void Puzzle::setUp() {
    LessonScreen& s = screen();
    PictureBank::instance().ensureLoaded();
    lessonInProgress().LessonLength = qint16(lessonLengthFor(number(), pupilRecord()));

    // The countdown: a number on a rounded yellow box, right of the sentence. The box takes the
    // place of the frame the click activities put round their answer row (the puzzle has none).
    auto* box = new ShapeItem(&s, ShapeItem::RoundedRectangle);
    box->setObjectName(QStringLiteral("Shape2_0"));
    box->setFill(kCountdownYellow);
    box->setBorder(Qt::black, lineWidth(2));
    box->setGeometry(rectPx(579, 139, 55, 34));
    box->hide();
    delete s.Shape2.value(0);
    s.Shape2[0] = box;
    LessonLabel* label = countdown();
    label->setTextFont(designFont(24));
    label->setCentred(true);
    label->setGeometry(rectPx(579, 138, 55, 34));
    label->setText(QString());
    label->hide();
    box->stackUnder(label);

    // The baseline under the answer row.
    s.Line2->setPen(Qt::black, lineWidth(3));

    connect(s.Timer2, &AnimTimer::timeout, this, [this] { guarded([this] { tick(); }); });
}

void Puzzle::placeAnswerRow(int letters) {
    LessonScreen& s = screen();
    const int left = puzzleAnswerLeft(letters);
    s.state().AnswerLeft = left;
    s.Line2->setLine(ptPx(left, kPuzzleBaselineY),
                     ptPx(left + kPuzzlePitch * letters + 13, kPuzzleBaselineY));
    s.Line2->show();
}

// Piece i's picture: its shape cut from the piece sheet with its letter printed in yellow, and the
// same cut of the mask sheet.
void Puzzle::makeSprites(const QByteArray& word) {
    PictureBank& bank = PictureBank::instance();
    const QSize sheetSize = sizePx(153, 57);
    const QImage pieces = bank.screenPicture(kPieceSheet, sheetSize);
    const QImage masks = bank.screenPicture(kMaskSheet, sheetSize);
    const QSize size = sizePx(kPieceSize, kPieceSize);
    const QFont font = designFont(24);
    const QFontMetrics fm(font);
    m_sprites.assign(kPuzzleMaxPieces + 1, Sprite{});
    for (int i = 1; i <= m_count; ++i) {
        const SheetCut cut = sheetCut(pieceShape(i, m_count));
        const QRect from = rectPx(cut.x, kSheetCutTop, cut.width, kPieceSize);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QImage mask(size, QImage::Format_RGB32);
        mask.fill(Qt::white);
        {
            QPainter p(&image);
            p.drawImage(QPoint(0, 0), pieces, from);
            const QString letter = fromCp1252(word.mid(i - 1, 1));
            p.setFont(font);
            p.setPen(kLetterYellow);
            const int x = px(23) - fm.horizontalAdvance(letter) / 2;
            p.drawText(QRect(x, px(3), size.width(), size.height()), Qt::AlignLeft | Qt::AlignTop, letter);
        }
        {
            QPainter p(&mask);
            p.drawImage(QPoint(0, 0), masks, from);
        }
        m_sprites[i] = spriteFromMask(image, mask);
    }
}

void Puzzle::prepareWord() {
    LessonScreen& s = screen();
    PupilRecord& g = pupilRecord();
    const QByteArray word = g.SlotWord[s.state().WordSlot].left(kPuzzleMaxPieces);
    m_count = int(word.size());
    m_home = shuffledTray(m_count, rng());
    m_place = m_home;
    m_onPlace.fill(0);
    m_timeUpHeld = false;
    // No hint letter: every piece is the pupil's to place.
    s.state().AnswerLetters = QByteArray(m_count, ' ');
    makeSprites(word);
    drawPieces();

    m_deadline = clock().now() + puzzleSeconds(m_count, g.PupilLongDisplay);
    m_shownSeconds = secondsLeft(m_deadline, clock().now());
    countdown()->setText(QString::number(m_shownSeconds));
    countdown()->show();
    countdownBox()->show();
    s.Timer2->setInterval(50);
    s.Timer2->start();
}

void Puzzle::drawPiece(int i) {
    if (i < 1 || i > m_count) return;
    const QRect r = pieceRect(m_place[i]);
    drawSprite(screen().surface(), r.topLeft(), sprite(i));
    screen().surfaceChanged(r);
}

// Every piece of the word where it stands ("cassetête").
void Puzzle::drawPieces() {
    for (int i = 1; i <= m_count; ++i)
        drawPiece(i);
}

void Puzzle::erasePieceAt(DesignPoint at) {
    const QRect r = pieceRect(at);
    QPainter p(&screen().surface());
    p.fillRect(r, background());
    p.end();
    screen().surfaceChanged(r);
}

void Puzzle::repaint() {
    drawPieces();
}

void Puzzle::surfaceMouseDown(QPoint at) {
    if (screenState().ReportOverlay || lessonInProgress().InputBusy || m_count == 0 || screen().lessonOver())
        return;
    lessonInProgress().InputBusy = true;
    const double x = at.x() / drawScale();
    const double y = at.y() / drawScale();
    int hit = 0;
    for (int i = 1; i <= m_count && hit == 0; ++i)
        if (pieceHit(m_place[i], i, m_count, x, y)) hit = i;
    if (hit == 0) {
        lessonInProgress().InputBusy = false;
        return;
    }
    m_moving = true;
    // Closed meanwhile (a restart, a quit): nothing more happens on this screen.
    if (!takePiece(hit)) return;
    m_moving = false;
    lessonInProgress().InputBusy = false;
    // The time ran out while the piece moved: the answer is judged now, as it stands.
    if (m_timeUpHeld) timeUp();
}

// Moves piece i into the row or back to the tray; a piece that cannot fit where it went returns
// after a second. False when the screen closed meanwhile.
bool Puzzle::takePiece(int i) {
    QByteArray& answer = screen().state().AnswerLetters;
    const QByteArray& word = pupilRecord().SlotWord[screen().state().WordSlot];
    const int left = screen().state().AnswerLeft;
    while (true) {
        const DesignPoint from = m_place[i];
        DesignPoint to;
        int place = 0;
        if (inTray(from.y)) {
            const qsizetype blank = answer.indexOf(' ');
            if (blank < 0) return true; // the row is full
            place = int(blank) + 1;
            answer[blank] = word.at(i - 1);
            m_onPlace[place] = i;
            to = puzzlePlace(place, left);
            erasePieceAt(from);
        } else {
            const int m = placeFromLeft(from.x, left);
            if (m >= 1 && m <= answer.size()) answer[m - 1] = ' ';
            if (m >= 1 && m <= kPuzzleMaxPieces) m_onPlace[m] = 0;
            to = m_home[i];
            erasePieceAt(from);
            // The neighbours' tabs reached into the erased square.
            if (m - 1 >= 1) drawPiece(m_onPlace[m - 1]);
            if (m + 1 <= kPuzzleMaxPieces) drawPiece(m_onPlace[m + 1]);
        }
        m_place[i] = to;
        if (!fly(i, from, to)) return false;
        if (place == 0 || !returnsToTray(i, place, m_count)) return true;
        if (!pause(kReturnDelay)) return false;
    }
}

// The piece's flight: the background under it is put back and saved again at every step.
bool Puzzle::fly(int i, DesignPoint from, DesignPoint to) {
    LessonScreen& s = screen();
    const int steps = pieceMoveSteps(from, to);
    MovingSprite moving(s.surface(), sprite(i));
    const double dx = double(to.x - from.x) / steps;
    const double dy = double(to.y - from.y) / steps;
    for (int k = 1; k < steps; ++k) {
        const double began = clock().now();
        const QPoint at = ptPx(from.x + dx * k, from.y + dy * k);
        s.surfaceChanged(moving.moveTo(at));
        if (!waitFor(&s, std::max(0.0, kStepSeconds - (clock().now() - began)))) return false;
    }
    const QRect gone = moving.erase();
    s.surfaceChanged(gone);
    drawPiece(i);
    return true;
}

void Puzzle::tick() {
    if (!isOpen() || m_count == 0) return;
    const int left = secondsLeft(m_deadline, clock().now());
    if (left != m_shownSeconds) {
        m_shownSeconds = left;
        countdown()->setText(QString::number(left));
    }
    if (left > 0) return;
    screen().Timer2->stop();
    countdown()->hide();
    countdownBox()->hide();
    if (m_moving) {
        m_timeUpHeld = true;
        return;
    }
    timeUp();
}

// Time is up: the answer is judged as if the pupil had pressed "Continue", even within two
// seconds of a press.
void Puzzle::timeUp() {
    m_timeUpHeld = false;
    screen().state().CheckBlockedUntil = 0;
    screen().checkAnswer();
}

void Puzzle::beforeJudging() {
    screen().Timer2->stop();
    m_timeUpHeld = false;
}

// The pieces leave the row with the right word.
void Puzzle::rightAnswer() {
    for (int i = 1; i <= m_count; ++i)
        erasePieceAt(m_place[i]);
    m_count = 0;
}

// The time limit is over for this word: the pieces stay and can still be moved.
void Puzzle::wrongAnswer() {
    countdown()->hide();
    countdownBox()->hide();
}

} // namespace lexi::ui
