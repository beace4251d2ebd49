/*
 * Lays out a field of lettered widgets over a hidden picture or, for activity 6, over a fun fact,
 * and moves them between the field and the answer row. Setting up puts the background in place and
 * then creates the items on top. For each word placeAnswerRow fixes AnswerLeft, which answerPlace
 * needs before prepareWord or a click can send an item to the row. A click travels from
 * FieldItem's signal to itemClicked, which updates AnswerLetters and the item's place before the
 * move starts. Places and homes are in design pixels, widget positions in device pixels. A hidden
 * item is out of play: the hint, the clicks and the closing animation pass over it.
 */
#include "ui/activities/lettergrid/lettergrid.h"

#include "core/activities/funfacts.h"
#include "core/activities/lettergrid.h"
#include "core/codec.h"
#include "core/lesson/presentation.h"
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

#include <QFontDatabase>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>

namespace lexi::ui {

namespace {

const QColor kSquareRed(255, 0, 0);
const QColor kBedGreen(0, 255, 0);
const QColor kFactGrey(192, 192, 192);

constexpr int kSquares = 64;
constexpr int kFlowers = 60;
constexpr int kPupilSteps = 20;

// Hidden drawing: the picture's frame and the picture under the squares.
constexpr int kFrameAt = 12, kFrameSize = 288;
// The 8 by 8 squares of 35 cover exactly these 280 pixels from 16 on; the frame starts 4 earlier
// and is 8 larger, which leaves a band of 4 on each side.
constexpr int kPictureAt = 16, kPictureSize = 280;
// Flower bed: the green bed and the fact behind the flowers.
constexpr int kFactLeft = 22, kFactTop = 10, kFactWidth = 600;
constexpr int kFactWideLeft = 9, kFactWideWidth = 621;

// Squares count from 0, row by row: square 10 is column 2 of row 1, at (86, 51).
QPoint squareHome(int i) {
    return {16 + 35 * (i % 8), 16 + 35 * (i / 8)};
}

// Flowers count from 1, 15 to a row, and the even rows sit 20 further right. Flower 17 gives d =
// 16, so row 1, column 1, at (42, 44). The last row starts at y = 126 and ends at 167, inside the
// bed.
QPoint flowerHome(int i) {
    const int d = i - 1, r = d / 15, c = d % 15;
    return {41 * c + (r % 2 == 0 ? 21 : 1), 41 * r + 3};
}

// Looks are made once per letter, picture and size.
QHash<QString, QImage>& looks() {
    // The cache outlives the screen and nothing is removed from it. Both kinds of look share it,
    // so each key begins with its kind and ends with the width in device pixels; a change of scale
    // makes new entries.
    static QHash<QString, QImage> cache;
    return cache;
}

} // namespace

// A family also counts as present when only one of its Qt substitutes is installed; the name
// returned is still the family asked for, which leaves the substitution to Qt. An empty result
// means that none was found, and then fallback is false too. The pointer may be null.
QString factFontFamily(bool* fallback) {
    static const char* const kFamilies[3] = {"Arial", "Times New Roman", "Ms Sans Serif"};
    const QStringList installed = QFontDatabase::families();
    for (int k = 0; k < 3; ++k) {
        const QString family = QString::fromLatin1(kFamilies[k]);
        QStringList candidates = QFont::substitutes(family);
        candidates.prepend(family);
        for (const QString& c : candidates) {
            if (installed.contains(c, Qt::CaseInsensitive)) {
                if (fallback) *fallback = k > 0;
                return family;
            }
        }
    }
    // None of them: the label keeps the screen's font.
    if (fallback) *fallback = false;
    return QString();
}

FieldItem::FieldItem(QWidget* parent, int index, char letter, const QImage& look)
    : QWidget(parent), m_index(index), m_letter(letter), m_look(look) {
    // The look covers the whole widget, so Qt need not clear the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(look.size());
}

void FieldItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_look);
}

void FieldItem::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pressed = true;
    event->accept();
}

// The press mark is cleared whichever button is released, so a click needs a left press followed
// directly by a left release. The signal comes last because its slot carries out the move, and
// nothing here touches the item afterwards.
void FieldItem::mouseReleaseEvent(QMouseEvent* event) {
    const bool was = m_pressed;
    m_pressed = false;
    event->accept();
    if (was && event->button() == Qt::LeftButton) emit clicked(this);
}

LetterGrid::LetterGrid(LessonScreen& screen, int number) : Activity(screen, number) {}

// The values follow the order of Shape's fields. Squares leave downwards to y = 490; flowers leave
// upwards to -50, which puts their 41 pixels wholly above the screen.
const LetterGrid::Shape& LetterGrid::shape() const {
    static const Shape kGrid{35, 317, 315, 40, 490, 70, 3.0};
    static const Shape kFlowers{41, 309, 307, 46, -50, 30, 10.0};
    return number() == 6 ? kFlowers : kGrid;
}

// Judged by the place the item is bound for, so one in flight already counts as arrived. The
// lowest homes are at y = 261 for squares and 126 for flowers, the rows at 317 and 309, so the
// limits separate them clearly.
bool LetterGrid::atHome(const FieldItem* item) const {
    return number() == 6 ? item->place().y() <= 300 : item->place().y() < 316;
}

// The 2 is the gap inside the frame's left edge. With AnswerLeft at 100 and a pitch of 35,
// position 3 is at x = 172.
QPoint LetterGrid::answerPlace(int p) const {
    return {screen().state().AnswerLeft + shape().pitch * (p - 1) + 2, shape().rowTop};
}

QImage LetterGrid::squareLook(char letter) const {
    const QSize size = sizePx(35, 35);
    const QString key = QStringLiteral("square %1 %2").arg(int(code(letter))).arg(size.width());
    if (const auto it = looks().constFind(key); it != looks().constEnd()) return *it;
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter p(&img);
    const int b = lineWidth();
    // The red is inset by the line width, and the black left around it is the square's border.
    p.fillRect(QRect(QPoint(b, b), size - QSize(2 * b, 2 * b)), kSquareRed);
    p.setFont(designFont(18));
    p.setPen(Qt::white);
    p.drawText(img.rect(), Qt::AlignCenter, fromCp1252(QByteArray(1, letter)));
    p.end();
    looks().insert(key, img);
    return img;
}

QImage LetterGrid::flowerLook(char letter, int picture) const {
    const QSize size = sizePx(41, 41);
    const QString key =
        QStringLiteral("flower %1 %2 %3").arg(int(code(letter))).arg(picture).arg(size.width());
    if (const auto it = looks().constFind(key); it != looks().constEnd()) return *it;
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // The bed's green goes under the flower, so any see-through part of the picture blends with
    // the bed.
    img.fill(kBedGreen);
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(0, 0, PictureBank::instance().screenPicture(picture, size));
    // The letter stands in the flower's heart, centred on x = 21 at the top.
    const QFont font = designFont(24);
    p.setFont(font);
    p.setPen(Qt::white);
    const int w = QFontMetrics(font).horizontalAdvance(fromCp1252(QByteArray(1, letter)));
    // The rectangle is twice the letter's width and centred on 21, so a wide letter is not cut: at
    // scale 1 a letter 20 wide gets x = 1 to 41.
    p.drawText(QRect(px(21) - w, 0, 2 * w, size.height()), Qt::AlignHCenter | Qt::AlignTop,
               fromCp1252(QByteArray(1, letter)));
    p.end();
    looks().insert(key, img);
    return img;
}

void LetterGrid::setUp() {
    PictureBank::instance().ensureLoaded();
    if (number() == 6)
        setUpFlowerBed();
    else
        setUpPicture();
}

// The hidden drawing lies on the screen itself, under the squares: it never moves.
void LetterGrid::setUpPicture() {
    PupilRecord& g = pupilRecord();
    PictureBank& bank = PictureBank::instance();
    const int picture =
        chooseHiddenPicture(g.HiddenPictureIndex, rng(), [&bank](int n) { return bank.hasNumber(n); });

    QImage& s = screen().surface();
    QPainter p(&s);
    const QRect frame = rectPx(kFrameAt, kFrameAt, kFrameSize, kFrameSize);
    const int band = std::max(1, int(roundHalfEven(4 * drawScale())));
    p.fillRect(frame, Qt::black);
    p.fillRect(frame.adjusted(band, band, -band, -band), screen().palette().color(QPalette::Window));
    if (picture > 0) {
        qint16 n = qint16(picture);
        QByteArray noWord;
        const PictureSlot slot = findWordPicture(n, noWord);
        // The lookup answers through n, which was positive before the call: -1 means that the slot
        // can be used. Otherwise the frame stays empty and m_picture keeps its 0.
        if (n == -1) {
            const QRect area = rectPx(kPictureAt, kPictureAt, kPictureSize, kPictureSize);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(area.topLeft(), bank.image(slot.bank, slot.index, area.size()));
            m_picture = picture;
        }
    }
    p.end();
    screen().surfaceChanged();

    makeItems(fieldLetters(g, 1, rng(), &lessonInProgress().LessonLength));
}

void LetterGrid::setUpFlowerBed() {
    PupilRecord& g = pupilRecord();
    m_flowerPictures.resize(kFlowers);
    for (int& picture : m_flowerPictures)
        picture = 512 + drawOneTo(rng(), 4);
    const QByteArray letters = fieldLetters(g, 6, rng(), &lessonInProgress().LessonLength);

    // Sibling widgets stack in the order they are created: bed, then fact, then flowers. Creating
    // the fact after the flowers would put it in front of them.
    m_bed = new ShapeItem(&screen(), ShapeItem::Rectangle);
    m_bed->setObjectName(QStringLiteral("Shape2_1"));
    m_bed->setFill(kBedGreen);
    m_bed->setBorder(Qt::black, std::max(1, int(roundHalfEven(2 * drawScale()))));
    m_bed->setGeometry(rectPx(-1, 0, 641, 169));
    m_bed->show();

    // The fact fills the bed: 30 points when it fits on 600 pixels, otherwise the whole width and
    // a point smaller at a time until it fits.
    m_fact = new LessonLabel(&screen());
    m_fact->setObjectName(QStringLiteral("Label1_0"));
    m_fact->setWordWrap(true);
    m_fact->setColour(kFactGrey);
    m_fact->setText(fromCp1252(funFact(chooseFunFact(g.FunFactIndex, rng()))));
    bool fallback = false;
    const QString family = factFontFamily(&fallback);
    double points = fallback ? 33 : 30;
    const auto setPoints = [&] {
        m_fact->setTextFont(family.isEmpty() ? designFont(points) : designFont(points, true, family));
    };
    setPoints();
    m_fact->setGeometry(rectPx(kFactLeft, kFactTop, kFactWidth, 149));
    // Measures the label with its present font and width, so it must be asked again after each
    // change of either. At scale 1 a text 148 high fails the first limit of 147, moves to the
    // wider label, and keeps its size if it is then at most 149 high.
    const auto tallerThan = [this](double design) { return m_fact->textHeight() > design * drawScale(); };
    if (tallerThan(147)) {
        m_fact->setGeometry(rectPx(kFactWideLeft, kFactTop, kFactWideWidth, 149));
        while (tallerThan(149) && points > 1) {
            points -= 1;
            setPoints();
        }
    }
    m_fact->resize(m_fact->width(), m_fact->textHeight());
    m_fact->show();

    makeItems(letters);
}

// Positions without a letter still get an item, hidden from the start, so that m_items stays in
// index order with its full count. The flowers' pictures must be drawn by lot before this runs.
// The screen is the items' parent and deletes them.
void LetterGrid::makeItems(const QByteArray& letters) {
    const bool flowers = number() == 6;
    const int count = flowers ? kFlowers : kSquares;
    for (int k = 0; k < count; ++k) {
        const char letter = k < letters.size() ? letters[k] : ' ';
        const int index = flowers ? k + 1 : k;
        const QImage look = flowers ? flowerLook(letter, m_flowerPictures[k]) : squareLook(letter);
        auto* item = new FieldItem(&screen(), index, letter, look);
        item->setObjectName(flowers ? QStringLiteral("Picture1_%1").arg(index)
                                    : QStringLiteral("Label1_%1").arg(index));
        const QPoint home = flowers ? flowerHome(index) : squareHome(index);
        item->setHome(home);
        item->setPlace(home);
        item->move(ptPx(home.x(), home.y()));
        item->setVisible(letter != ' ');
        connect(item, &FieldItem::clicked, this, [this](FieldItem* it) { itemClicked(it); });
        m_items.push_back(item);
    }
}

void LetterGrid::placeAnswerRow(int letters) {
    LessonScreen& s = screen();
    // The 5 spare pixels are 2 before the first item and 3 after the last: five squares need 180.
    const int w = shape().pitch * letters + 5;
    s.state().AnswerLeft = answerRowLeft(number(), letters);
    s.Shape2[0]->setGeometry(rectPx(s.state().AnswerLeft, shape().frameTop, w, shape().frameHeight));
    s.Shape2[0]->show();
}

// The hint letters are taken from the field and put straight into the row.
void LetterGrid::prepareWord() {
    const QByteArray& answer = screen().state().AnswerLetters;
    const QByteArray hint = hintLetters(pupilRecord().SlotWord[screen().state().WordSlot]);
    for (int j = 0; j < hint.size() && j < answer.size(); ++j) {
        for (FieldItem* item : m_items) {
            // An item already in the row has y above 300 and is skipped, so a hint with the same
            // letter twice takes two different items. Blank items are hidden, so a space in the
            // hint takes none.
            if (item->isHidden() || item->letter() != hint[j] || item->place().y() >= 300) continue;
            const QPoint at = answerPlace(j + 1);
            item->setPlace(at);
            item->move(ptPx(at.x(), at.y()));
            item->raise();
            break;
        }
    }
}

bool LetterGrid::move(FieldItem* item, QPoint from, QPoint to, int steps) {
    return animateMove(item, from, to, steps);
}

void LetterGrid::itemClicked(FieldItem* item) {
    guarded([&] {
        if (lessonInProgress().InputBusy || screenState().ReportOverlay) return;
        // An item already on its way finishes its move first.
        if (item->isHidden() || isMoving(item)) return;
        LessonScreenState& st = screen().state();
        QPoint target;
        if (atHome(item)) {
            const qsizetype p = st.AnswerLetters.indexOf(' ');
            if (p < 0) return; // the row is full
            // The letter is entered before the item moves, so another click during the flight
            // finds the next free position.
            st.AnswerLetters[p] = item->letter();
            target = answerPlace(int(p) + 1);
        } else {
            // Back home, from whichever answer position it held.
            const int p =
                int(roundHalfEven(double(item->place().x() - st.AnswerLeft - 2) / shape().pitch)) + 1;
            if (p >= 1 && p <= st.AnswerLetters.size()) st.AnswerLetters[p - 1] = ' ';
            target = item->home();
        }
        const QPoint from = item->pos();
        // Set before the move, so that atHome and rightAnswer go by the destination while the item
        // is still travelling.
        item->setPlace(target);
        // Nothing follows the move: a screen closed meanwhile is simply left alone.
        (void)move(item, from, ptPx(target.x(), target.y()), kPupilSteps);
    });
}

// The letters of the right word leave the row: that much more of the picture or the fact shows.
void LetterGrid::rightAnswer() {
    // Both limits lie between the lowest home and the answer row, so only items in the row are
    // hidden. They stay in m_items and are not used again for later words.
    const int below = number() == 6 ? 300 : 315;
    for (FieldItem* item : m_items)
        if (item->place().y() > below) item->hide();
}

// The remaining items leave one after another, straight up or down, since x is kept. The fact
// turns from grey to black first, to be read as the flowers clear. When a move reports false the
// method returns at once, without touching the other items or waiting.
void LetterGrid::closingAnimation() {
    if (m_fact) m_fact->setColour(Qt::black);
    const Shape& sh = shape();
    for (FieldItem* item : m_items) {
        if (item->isHidden()) continue;
        const QPoint from = item->pos();
        const QPoint to(from.x(), px(sh.leaveY));
        item->setPlace(QPoint(item->place().x(), sh.leaveY));
        if (!move(item, from, to, sh.leaveSteps)) return;
    }
    (void)pause(sh.finalWait);
}

} // namespace lexi::ui
