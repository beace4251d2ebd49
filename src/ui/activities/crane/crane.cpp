#include "ui/activities/crane/crane.h"

#include "core/activities/lettergrid.h"
#include "core/codec.h"
#include "core/state/lessoninprogress.h"
#include "core/state/pupilrecord.h"
#include "core/state/random.h"
#include "ui/activities/savedcopy.h"
#include "ui/common/controls.h"
#include "ui/common/pace.h"
#include "ui/common/picturebank.h"
#include "ui/common/picturebox.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/lesson/lessonscreen.h"

#include <QFontMetricsF>
#include <QPainter>

namespace lexi::ui {

namespace {

constexpr int kSideways = 1;
constexpr int kHoisting = 2;
constexpr int kBoxLimit = 16;
constexpr int kTrackTop = 8; // the trolley runs just under the rail
constexpr int kCableTop = 55;
constexpr int kStoreyPoints = 14;
constexpr double kLoadPoints = 13.5;

const QColor kLightGrey(192, 192, 192);
const QColor kGrey(128, 128, 128);
const QColor kBaseBlue(0, 0, 255);
const QColor kHookBar(192, 64, 0);
const QByteArray kWriteTheWord = "\xc9"
                                 "crire le mot qui manque.";

} // namespace

Crane::Crane(LessonScreen& screen, int number) : Activity(screen, number) {}

int Crane::textWidth(const QByteArray& word) {
    // Measured at the design size, so the order of the tower is the same at every magnification.
    return int(
        roundHalfEven(QFontMetricsF(pointFont(kStoreyPoints, true)).horizontalAdvance(fromCp1252(word))));
}

QImage Crane::trolleyImage(int picture) const {
    // The trolley's picture box (122 x 69, the screen's colour); the 113 x 59 part at (5, 5) runs.
    QImage box(sizePx(122, 69), QImage::Format_RGB32);
    box.fill(screen().palette().color(QPalette::Window));
    {
        QPainter p(&box);
        p.drawImage(0, 0, PictureBank::instance().screenPicture(picture, box.size()));
    }
    return box.copy(rectPx(5, 5, 113, 59));
}

void Crane::setUp() {
    PupilRecord& g = pupilRecord();
    LessonScreen& s = screen();
    PictureBank::instance().ensureLoaded();
    sortCraneSlots(g, [](const QByteArray& w) { return textWidth(w); });

    // The base the sentence and the picture stand on, and the tower's storeys, one per slot.
    ShapeItem* base = s.Shape2[0];
    base->setFill(kBaseBlue);
    base->setBorder(Qt::black, std::max(1, int(roundHalfEven(2 * drawScale()))));
    base->setGeometry(rectPx(0, 320, 515, 150));
    base->lower();
    lessonInProgress().LessonLength = 0;
    for (int slot = 0; slot < 10; ++slot) {
        const QByteArray& word = g.SlotWord[slot];
        if (word.size() <= 1) continue;
        lessonInProgress().LessonLength = qint16(slot + 1);
        const int w = textWidth(word);
        auto* storey = new LessonLabel(&s);
        storey->setObjectName(QStringLiteral("Label3_%1").arg(slot));
        storey->setTextFont(designFont(kStoreyPoints));
        storey->setFill(kLightGrey);
        storey->setFramed(true);
        storey->setCentred(true);
        storey->setText(fromCp1252(word));
        storey->setGeometry(rectPx(storeyLeft(w), storeyTop(slot), craneLoadWidth(w), kStoreyHeight));
        storey->setVisible(slot < g.LessonWordsDone);
        m_storeys[slot] = storey;
    }
    buildCrane();

    s.Label2[0]->raise();
    s.Shape2[12]->setFill(kLightGrey);
    s.Shape2[12]->raise();
}

void Crane::buildCrane() {
    LessonScreen& s = screen();
    m_trolley = {trolleyImage(503), trolleyImage(504)};
    m_track = saveArea(s.surface(), QRect(0, px(kTrackTop), s.surface().width(), m_trolley[0].height()));

    m_cable = new LineItem(&s);
    m_cable->setObjectName(QStringLiteral("Line2_1"));
    m_cable->setPen(kGrey, std::max(1, int(roundHalfEven(2 * drawScale()))));
    m_cable->hide();

    // The load: the word label under the answer box, the hook bar on top.
    m_load = new QWidget(&s);
    m_load->setObjectName(QStringLiteral("Picture2"));
    m_load->setAutoFillBackground(true);
    m_word = new LessonLabel(m_load);
    m_word->setObjectName(QStringLiteral("Label1_199"));
    m_word->setTextFont(designFont(kLoadPoints));
    m_word->setFill(kLightGrey);
    m_word->setFramed(true);
    m_word->setCentred(true);
    m_box = new TextBox(m_load);
    m_box->setObjectName(QStringLiteral("Text1_199"));
    m_box->setFont(designFont(kLoadPoints));
    m_box->setFrame(false);
    QPalette pal = m_box->palette();
    pal.setColor(QPalette::Base, kLightGrey);
    m_box->setPalette(pal);
    m_box->setTextMargins(0, 0, 0, 0);
    s.attachAnswerBox(m_box);
    LessonScreen::setAnswerLimit(m_box, kBoxLimit);
    m_box->hide();
    m_hook = new ShapeItem(m_load, ShapeItem::Rectangle);
    m_hook->setObjectName(QStringLiteral("Shape2_99"));
    m_hook->setFill(kHookBar);
    m_hook->setBorder(Qt::black, lineWidth());
    m_load->hide();

    // A word without a picture shows the book where the picture would stand; the lesson screen
    // draws it on its surface, which the base covers here.
    m_book = new PictureBox(&s);
    m_book->setObjectName(QStringLiteral("Picture3_0"));
    m_book->setGeometry(s.Picture1->geometry());
    m_book->setImage(PictureBank::instance().art(QStringLiteral("noimage"), m_book->size()));
    m_book->hide();

    m_rail = new ShapeItem(&s, ShapeItem::Rectangle);
    m_rail->setObjectName(QStringLiteral("Shape2_5"));
    m_rail->setFill(kGrey);
    m_rail->setBorder(Qt::black, lineWidth());
    m_rail->setGeometry(rectPx(-1, 0, 648, 8));
    m_rail->show();
}

void Crane::beforePresentation() {
    if (m_word) m_word->setText(QString());
}

// The load and its box take the word's width; the base shows.
void Crane::placeAnswerRow(int letters) {
    (void)letters;
    LessonScreen& s = screen();
    m_slot = s.state().WordSlot;
    m_width = textWidth(pupilRecord().SlotWord[m_slot]);
    s.Shape2[0]->show();
    m_loadHeight = kLoadHeight;
    sizeLoad();
    s.state().AnswerLeft = int(roundHalfEven(kBaseRight - kCableOffset - craneLoadWidth(m_width) / 2.0));
}

void Crane::sizeLoad() {
    const int b = craneBoxWidth(m_width);
    const int w = b + 16;
    m_load->resize(sizePx(w, m_loadHeight));
    m_word->setGeometry(rectPx(0, 8, w, kLoadHeight - 8));
    m_box->setGeometry(rectPx(8, 9, b, kLoadHeight - 10));
    m_hook->setGeometry(rectPx(w / 2.0 - 40, 0, 81, 9));
    m_hook->raise();
}

void Crane::prepareWord() {
    LessonScreen& s = screen();
    m_book->setVisible(s.Picture1->isHidden());
    s.Label2[1]->setText(fromCp1252(kWriteTheWord));
    s.Label2[1]->show();
    m_word->setText(QString());
    m_typing = false;
    m_box->setText(fromCp1252(trimBlanks(s.state().AnswerLetters)));
    LessonScreen::setAnswerLimit(m_box, kBoxLimit);
    m_box->show();
    m_picture = 503;
    m_motion.bringLoad(m_width);
    m_loadHeight = kLoadHeight;
    sizeLoad();
    placeLoad();
    drawTrolley();
    lessonInProgress().AnimationTask = kSideways;
    s.Timer1->start(kSidewaysInterval);
}

// The load hangs centred under the cable, which runs down from the trolley's hook block. Only what
// changed is touched: this runs at every tick.
void Crane::placeLoad() {
    const double cableX = m_motion.x + kCableOffset;
    const QRect load(ptPx(cableX - craneLoadWidth(m_width) / 2.0, m_motion.loadTop),
                     sizePx(craneLoadWidth(m_width), m_loadHeight));
    if (m_load->geometry() != load) m_load->setGeometry(load);
    if (m_load->isHidden()) m_load->show();
    const QPoint from = ptPx(cableX, kCableTop), to = ptPx(cableX, m_motion.loadTop);
    if (m_cable->from() != from || m_cable->to() != to) m_cable->setLine(from, to);
    if (m_cable->isHidden()) m_cable->show();
}

// The trolley is a picture on the surface: the path it leaves is put back first.
void Crane::drawTrolley() {
    QImage& surface = screen().surface();
    const QPoint trackAt(0, px(kTrackTop));
    const QImage& picture = m_trolley[m_picture == 504 ? 1 : 0];
    const QRect at(ptPx(m_motion.x, kTrackTop), picture.size());
    QRect changed;
    if (!m_trolleyAt.isNull()) {
        // Only the strip the trolley uncovers needs the empty track back.
        const QRegion left = QRegion(m_trolleyAt) - QRegion(at);
        for (const QRect& r : left)
            changed |= restoreFromSaved(surface, m_track, trackAt, r);
    }
    m_trolleyAt = at;
    changed |= copyFromSaved(surface, picture, picture.rect(), at.topLeft());
    if (!changed.isEmpty()) screen().surfaceChanged(changed);
}

void Crane::timerTask(int task) {
    LessonScreen& s = screen();
    if (task == kHoisting) {
        const int before = m_motion.loadTop;
        const bool up = m_motion.stepHoist(m_width);
        if (m_motion.loadTop != before) {
            m_picture = m_motion.frame % 2 == 0 ? 503 : 504;
            drawTrolley();
            placeLoad();
        }
        if (up) {
            s.Label2[1]->hide();
            lessonInProgress().AnimationTask = kSideways;
        }
        return;
    }
    if (task != kSideways) return;
    const CraneMotion::Stop stop = m_motion.stepSideways();
    drawTrolley();
    placeLoad();
    switch (stop) {
    case CraneMotion::Stop::Moving:
        break;
    case CraneMotion::Stop::Gone:
        s.Timer1->stop();
        s.presentWord();
        break;
    case CraneMotion::Stop::OverTower:
        // The word becomes the tower's new storey; the crane leaves empty, faster.
        m_loadHeight = kLoadSetDownHeight;
        placeLoad();
        if (LessonLabel* storey = m_storeys[m_slot]) {
            storey->show();
            storey->raise();
            m_load->raise();
            m_cable->raise();
        }
        s.Timer1->setInterval(kLeavingInterval);
        m_motion.leave();
        break;
    case CraneMotion::Stop::Arrived:
        s.Timer1->stop();
        m_typing = true;
        m_box->setFocus();
        m_box->end(false);
        // The box may already hold the focus (no focus change to unlock the keys): unlock here.
        lessonInProgress().InputBusy = false;
        break;
    }
}

void Crane::closingAnimation() {
    m_book->hide();
}

void Crane::boxFocused() {
    if (m_typing) lessonInProgress().InputBusy = false;
}

// The load shows the word instead of the box.
void Crane::rightAnswer() {
    m_typing = false;
    m_word->setText(fromCp1252(trimBlanks(toCp1252(m_box->text()))));
    m_word->raise();
    m_hook->raise();
    m_box->hide();
}

// Hoisting, then carrying and leaving on the timer; the next word comes when the crane is gone.
void Crane::successStep() {
    LessonScreen& s = screen();
    m_motion.startHoist(storeyTop(m_slot));
    m_picture = 503;
    lessonInProgress().AnimationTask = kHoisting;
    s.Timer1->start(kSidewaysInterval);
}

void Crane::repaint() {
    if (m_trolleyAt.isNull()) return;
    drawTrolley();
}

} // namespace lexi::ui
