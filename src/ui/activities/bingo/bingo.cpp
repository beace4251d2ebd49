#include "ui/activities/bingo/bingo.h"

#include "core/activities/lettergrid.h"
#include "core/codec.h"
#include "core/state/clock.h"
#include "core/state/lessoninprogress.h"
#include "core/state/pupilrecord.h"
#include "core/state/random.h"
#include "ui/common/controls.h"
#include "ui/common/pace.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/lesson/lessonscreen.h"

#include <QFontDatabase>
#include <QPainter>

namespace lexi::ui {

namespace {

constexpr int kRedrawTask = 7;
constexpr int kRedrawInterval = 200; // ms between two redraws of the covered cells
constexpr int kRedrawRepeats = 6;
constexpr double kStepSeconds = 0.03;
constexpr int kBlinks = 8;
constexpr int kTokenW = 21, kTokenH = 22;
const QColor kCardYellow(255, 255, 192);
const QColor kDarkBlue(0, 0, 192);

const QRect kCard(320, 24, 316, 377);
const QRect kTokenRow(0, kBingoTokenRowY, 317, kTokenH);

// The title's font: the first of the three families the system has, at its own size.
QFont titleFont() {
    static const struct {
        const char* family;
        double points;
    } kChoices[] = {{"Arial", 38}, {"Times New Roman", 40}, {"Ms Sans Serif", 38}};
    const QStringList installed = QFontDatabase::families();
    for (const auto& c : kChoices) {
        const QString family = QString::fromLatin1(c.family);
        QStringList candidates = QFont::substitutes(family);
        candidates.prepend(family);
        for (const QString& name : candidates)
            if (installed.contains(name, Qt::CaseInsensitive)) return designFont(c.points, true, family);
    }
    return designFont(38);
}

} // namespace

Bingo::Bingo(LessonScreen& screen, int number) : Activity(screen, number) {}

QColor Bingo::background() const {
    return screen().palette().color(QPalette::Window);
}

bool Bingo::covered(int c) const {
    return c >= 1 && c <= kBingoCells && m_cells[c] && m_cells[c]->isHidden();
}

void Bingo::setUp() {
    LessonScreen& s = screen();
    PupilRecord& g = pupilRecord();
    lessonInProgress().LessonLength = qint16(lessonLengthFor(number(), g));
    m_card = BingoCard::build(bingoWords(g, lessonInProgress().LessonLength), rng());
    drawCard();

    m_title = new LessonLabel(&s);
    m_title->setObjectName(QStringLiteral("Label1_0"));
    m_title->setTextFont(titleFont());
    m_title->setColour(kDarkBlue);
    m_title->setCentred(true);
    m_title->setText(QStringLiteral("B i n g o"));
    m_title->setGeometry(rectPx(325, 20, 312, 60));
    m_title->show();

    const QFont letterFont = designFont(18);
    for (int c = 1; c <= kBingoCells; ++c) {
        auto* cell = new LessonLabel(&s);
        cell->setObjectName(QStringLiteral("Label1_%1").arg(c));
        cell->setTextFont(letterFont);
        cell->setColour(Qt::black);
        cell->setCentred(true);
        cell->setText(fromCp1252(QByteArray(1, m_card.cellLetter(c))));
        const DesignPoint at = bingoCellPlace(c);
        cell->setGeometry(rectPx(at.x, at.y, 32, 32));
        cell->show();
        m_cells[c] = cell;
    }
    // A resumed lesson covers the letters already written at the box's first focus.
    m_redrawPending = true;
}

// The card lies on the screen itself, under the letters and the tokens.
void Bingo::drawCard() {
    QImage& surface = screen().surface();
    QPainter p(&surface);
    const QRect card = rectPx(kCard.x(), kCard.y(), kCard.width(), kCard.height());
    const int border = std::max(1, int(roundHalfEven(2 * drawScale())));
    p.fillRect(card, Qt::black);
    p.fillRect(card.adjusted(border, border, -border, -border), kCardYellow);
    const int w = lineWidth();
    for (int i = 0; i <= 8; ++i) {
        const int y = px(84 + 35 * i);
        p.fillRect(QRect(QPoint(px(320), y - w / 2), QPoint(px(634), y - w / 2 + w - 1)), Qt::black);
    }
    for (int i = 9; i <= 16; ++i) {
        const int x = px(320 + 35 * i - 279);
        p.fillRect(QRect(QPoint(x - w / 2, px(84)), QPoint(x - w / 2 + w - 1, px(400))), Qt::black);
    }
    p.end();
    screen().surfaceChanged(card);
}

// A token: a dark blue disc with its letter in white; the mask is the disc.
const Sprite& Bingo::token(char letter) {
    const int key = code(letter);
    if (const auto it = m_tokens.constFind(key); it != m_tokens.constEnd()) return *it;
    const QSize size = sizePx(kTokenW, kTokenH);
    const QRectF disc(1 * drawScale(), 2 * drawScale(), 19 * drawScale(), 19 * drawScale());
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QImage mask(size, QImage::Format_RGB32);
    mask.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kDarkBlue);
        p.drawEllipse(disc);
        const QFont font = designFont(12);
        const QString text = fromCp1252(QByteArray(1, letter));
        p.setFont(font);
        p.setPen(Qt::white);
        const int w = QFontMetrics(font).horizontalAdvance(text);
        p.drawText(QRect(int(10.5 * drawScale()) - w / 2, px(1), size.width(), size.height()),
                   Qt::AlignLeft | Qt::AlignTop, text);
    }
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(disc);
    }
    return *m_tokens.insert(key, spriteFromMask(image, mask));
}

// The row of tokens under the sentence, one per letter of the answer box ("affcercle"). The box
// never takes more than 15 letters; the row has room for no more either way.
void Bingo::drawTokenRow() {
    LessonScreen& s = screen();
    const QRect row = rectPx(kTokenRow.x(), kTokenRow.y(), kTokenRow.width(), kTokenRow.height());
    QImage& surface = s.surface();
    {
        QPainter p(&surface);
        p.fillRect(row, background());
    }
    const QByteArray text = toCp1252(s.Text1->text());
    m_tokensInRow = std::min(int(text.size()), kBingoMaxTokens);
    for (int i = 1; i <= m_tokensInRow; ++i)
        drawSprite(surface, ptPx(bingoTokenX(s.state().AnswerLeft, i), kBingoTokenRowY), token(text[i - 1]));
    s.surfaceChanged(row);
}

void Bingo::boxTextChanged() {
    drawTokenRow();
}

void Bingo::boxFocused() {
    drawTokenRow();
    if (!m_redrawPending) return;
    m_redrawPending = false;
    m_redrawRepeats = kRedrawRepeats;
    // Not inside the focus change itself: the redraw waits on the animation timer.
    afterEvent(&screen(), [this] { redrawDoneTokens(); });
}

void Bingo::redrawDoneTokens() {
    // Nothing follows: a screen closed meanwhile is simply left alone.
    (void)screen().runTask(kRedrawTask, kRedrawInterval);
}

// Task 7: the letters written so far cover their cells, each with its token. Never more than the
// card's 81 cells, whatever the words done add up to.
void Bingo::timerTask(int task) {
    if (task != kRedrawTask) return;
    LessonScreen& s = screen();
    const PupilRecord& g = pupilRecord();
    QImage& surface = s.surface();
    int b = 1;
    for (int slot = 0; slot < g.LessonWordsDone && slot < 10; ++slot) {
        for (char letter : g.SlotWord[slot]) {
            if (b > kBingoCells) break;
            const int c = m_card.cellOf(b);
            m_cells[c]->hide();
            const DesignPoint at = bingoTokenOnCell(c);
            drawSprite(surface, ptPx(at.x, at.y), token(letter));
            ++b;
        }
    }
    s.surfaceChanged(rectPx(kCard.x(), kCard.y(), kCard.width(), kCard.height()));
    if (--m_redrawRepeats < 1) {
        s.Timer1->stop();
        s.Timer1->setInterval(1);
    }
}

// A covered line ends the lesson before its next word.
void Bingo::beforePresentation() {
    m_line = findLine([this](int c) { return covered(c); });
    if (m_line.found()) lessonInProgress().LessonLength = pupilRecord().LessonWordsDone;
}

// The box is about to take the new word's hint: the row empties first, even when the hint reads
// like the word just written and the box sees no change.
void Bingo::placeAnswerRow(int) {
    screen().Text1->clear();
}

// The right word's tokens fly one by one from the row to the cells of the lesson's next letters,
// which hold those very letters. (Looking for the first cell still showing would let a redraw of
// the words done, running meanwhile, send them one word too far.) Past the 81st letter every
// cell is covered: the token lands on the first.
void Bingo::successStep() {
    LessonScreen& s = screen();
    const PupilRecord& g = pupilRecord();
    const int slot = qBound(0, s.state().WordSlot - 1, 9);
    const QByteArray word = g.SlotWord[slot];
    const QByteArray typed = toCp1252(s.Text1->text());
    const int n = std::min(int(word.size()), kBingoMaxTokens);
    const int stride = bingoStride(n);
    const int before = int(bingoWords(g, slot).size());
    for (int i = 1; i <= n; ++i) {
        const int k = before + i;
        const int c = k <= kBingoCells ? m_card.cellOf(k) : 1;
        m_cells[c]->hide();
        const DesignPoint target = bingoTokenOnCell(c);
        const char letter = i <= typed.size() ? typed[i - 1] : word[i - 1];
        const QPoint from(bingoTokenX(s.state().AnswerLeft, i), kBingoTokenRowY);
        if (!flyToken(token(letter), from, QPoint(target.x, target.y), stride)) return;
    }
    s.presentWord();
}

// From and to in design pixels: `stride` to the right at each step, the height shared out evenly.
// The sprite is a copy: a redraw during the flight may add tokens to the cache it came from.
bool Bingo::flyToken(Sprite sprite, QPoint from, QPoint to, int stride) {
    LessonScreen& s = screen();
    QImage& surface = s.surface();
    const int steps = bingoFlightSteps(from.x(), to.x(), stride);
    // The token leaves the row: plain background where it stood.
    const QRect start(ptPx(from.x(), from.y()), sizePx(kTokenW, kTokenH));
    {
        QPainter p(&surface);
        p.fillRect(start, background());
    }
    s.surfaceChanged(start);
    MovingSprite moving(surface, sprite);
    for (int k = 1; k < steps; ++k) {
        const double began = clock().now();
        const double y = from.y() + double(to.y() - from.y()) * k / steps;
        s.surfaceChanged(moving.moveTo(ptPx(from.x() + stride * k, y)));
        if (!waitFor(&s, std::max(0.0, kStepSeconds - (clock().now() - began)))) return false;
    }
    QRect changed = moving.erase();
    const QPoint at = ptPx(to.x(), to.y());
    drawSprite(surface, at, sprite);
    s.surfaceChanged(changed | QRect(at, sprite.size()));
    return true;
}

// A red line through the winning line, then the title blinks.
void Bingo::closingAnimation() {
    LessonScreen& s = screen();
    if (m_line.found()) {
        const DesignPoint a = bingoCellCentre(m_line.start);
        const DesignPoint b = bingoCellCentre(m_line.end);
        QPainter p(&s.surface());
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(
            QPen(Qt::red, std::max(1, int(roundHalfEven(3 * drawScale()))), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(ptPx(a.x, a.y), ptPx(b.x, b.y));
        p.end();
        s.surfaceChanged();
    }
    for (int j = 1; j <= kBlinks; ++j) {
        m_title->setVisible(j % 2 == 0);
        if (!pause(1.0)) return;
    }
}

// The card stays on the surface; the tokens of the words done are drawn again at the box's next
// focus.
void Bingo::repaint() {
    LessonScreen& s = screen();
    if (s.lessonOver()) return;
    m_redrawPending = true;
    s.Text1->hide();
    s.Text1->show();
    s.Text1->setFocus();
    // A box that kept the focus through all this sees no new focus: the redraw comes now.
    if (m_redrawPending) boxFocused();
}

} // namespace lexi::ui
