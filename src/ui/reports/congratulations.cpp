/*
 * Settles a finished lesson and then plays the result as an animation. build() takes the words of
 * the help messages, calls applyLessonEnd(), which changes the shared state at once, and lays out
 * messages and envelopes from the figures it returns. After that Timer1 drives everything: tick()
 * runs one step of the current phase, and a step moves m_phase on when its work is done. The
 * phases go from posting to leaving to counting to finish(), skipping those with nothing to show.
 * The animation is display only, so cutting it short does not change the pupil's totals.
 */
#include "ui/reports/congratulations.h"

#include "core/codec.h"
#include "core/reports/envelopes.h"
#include "core/state/globals.h"
#include "ui/common/pace.h"
#include "ui/common/picturebank.h"
#include "ui/common/picturebox.h"
#include "ui/common/scaling.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/program.h"
#include "ui/shell/screens.h"

#include <QLabel>
#include <QPainter>
#include <cmath>

namespace lexi::ui {

namespace {
const QColor kScreenPink(255, 128, 128);
const QColor kSlotCyan(128, 255, 255);
const QColor kDarkBlue(0, 0, 128);

constexpr int kQuit = 0;
constexpr int kContinue = 1;
// kTotal and kNotice come right after the 20 message labels in Label1, and kTotalEnvelope right
// after the 15 envelopes in Image1. They have to follow any change of kMessages or kEnvelopes.
constexpr int kTotal = 20;
constexpr int kNotice = 21;
constexpr int kTotalEnvelope = 15;
constexpr int kClosedEnvelope = 502;

// The envelope's slot: a cyan opening the messages slide into, drawn in front of the envelope so
// a message seems to go inside.
class Slot : public QWidget {
public:
    explicit Slot(QWidget* parent) : QWidget(parent) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, kSlotCyan);
        setPalette(pal);
        setAutoFillBackground(true);
    }

protected:
    // Draws the border by filling the whole area black and then the inside cyan, one line width in
    // from the edges.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int w = lineWidth();
        p.fillRect(rect(), Qt::black);
        p.fillRect(rect().adjusted(w, w, -w, -w), kSlotCyan);
    }
};

// The label comes back hidden; the caller shows it once it has its text and place.
QLabel* plainLabel(QWidget* parent, const QFont& font, const QColor& color) {
    auto* l = new QLabel(parent);
    l->setFont(font);
    l->setMargin(0);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->hide();
    return l;
}

// Centres a label sized to its text on design x, its top at design y.
void centreOn(QLabel* l, const QString& text, double x, double y) {
    // The text and size must be set before the move, since the left edge is the centre less half
    // of the new width.
    l->setText(text);
    l->adjustSize();
    l->move(px(x) - l->width() / 2, px(y));
}

QImage screenPicture(int index, QSize size) { return PictureBank::instance().screenPicture(index, size); }
} // namespace

// The pictures must be loaded before build(), which draws several of them straight away.
Congratulations::Congratulations(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("Congratulations"));
    setDesignSizePixels(639, 453);
    setBackground(kScreenPink);
    place();
    PictureBank::instance().ensureLoaded();
    build();
}

// Five cells to a row, 126 apart across and 104 down: cell 7 is column 2 of row 1, at x = 8 + 252
// = 260 and y = m_top + 104. It depends on m_top, so build() sets that before asking for a cell.
QPoint Congratulations::cell(int i) const { return {8 + 126 * (i % 5), m_top + 104 * (i / 5)}; }

void Congratulations::placeDesign(QWidget* w, double x, double y, double width, double height) {
    w->setGeometry(rectPx(x, y, width, height));
}

void Congratulations::build() {
    Globals& g = G();
    // The words of the messages go with HelpedSlots, which the settlement empties.
    const QByteArray helped = g.HelpedSlots;
    std::array<QByteArray, kMessages> words;
    for (int i = 0; i < kMessages && i < helped.size(); ++i) {
        // A character of HelpedSlots is the digit of a slot: "30" gives the words of slots 3 and
        // 0, in that order. Any other character leaves its message without a word, but the message
        // keeps its place.
        const int slot = helped[i] - '0';
        if (slot >= 0 && slot <= 9) words[i] = g.SlotWord[slot];
    }

    const EnvelopeSettlement s = applyLessonEnd(g);
    if (MainWindow* m = MainWindow::instance()) m->updateMasteredTotal();
    m_messages = s.messages;
    m_shown = s.shownMessages;
    // Held between 0 and 15 because the count is used to index the envelope arrays.
    m_envelopes = qBound(0, s.envelopes, int(kEnvelopes));
    m_top = s.topMargin;
    m_repeat = s.repeat;
    // With a total of 42 of which 3 were kept from this lesson, the display starts at 39 and
    // countingStep() brings it up to 42.
    m_shownTotal = int(g.EnvelopeTotal - s.kept); // the count starts from the total before this lesson

    // Created back to front: envelopes, the messages over them, the slots in front of both so a
    // message disappears into its slot, then the numbers.
    const QImage openEnvelope = PictureBank::instance().art(QStringLiteral("envelope-open"), sizePx(113, 33));
    for (int i = 0; i < kEnvelopes; ++i) {
        Image1[i] = new PictureBox(this);
        Image1[i]->setObjectName(QStringLiteral("Image1_%1").arg(i));
        Image1[i]->hide();
    }
    const QFont messageFont = designFont(8.25, false);
    for (int i = 0; i < kMessages; ++i) {
        QLabel* l = plainLabel(this, messageFont, Qt::black);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setFrameShape(QFrame::Box);
        l->setFrameShadow(QFrame::Plain);
        l->setLineWidth(lineWidth());
        QPalette pal = l->palette();
        // The white background must be filled in, or the envelope behind would show through the
        // message.
        pal.setColor(QPalette::Window, Qt::white);
        l->setPalette(pal);
        l->setAutoFillBackground(true);
        Label1[i] = l;
    }
    for (int i = 0; i < kEnvelopes; ++i) {
        Shape1[i] = new Slot(this);
        Shape1[i]->setObjectName(QStringLiteral("Shape1_%1").arg(i));
        Shape1[i]->hide();
    }
    const QFont numberFont = designFont(13.5);
    for (int i = 0; i < kEnvelopes; ++i) {
        Label2[i] = plainLabel(this, numberFont, Qt::black);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
    }

    for (int i = 0; i < kMessages; ++i) {
        const QPoint c = cell(i);
        if (i < m_shown) {
            m_messageTop[i] = c.y();
            // The leading line break lowers the word to the second line, as the text is aligned to
            // the top.
            Label1[i]->setText(QStringLiteral("\n") + fromCp1252(words[i]));
            placeDesign(Label1[i], c.x() + 8, c.y(), 97, 40);
            Label1[i]->show();
        }
        if (i < m_envelopes) {
            m_envelopeTop[i] = c.y() + 20;
            placeDesign(Image1[i], c.x(), m_envelopeTop[i], 113, 33);
            Image1[i]->setImage(openEnvelope);
            Image1[i]->show();
            // The slot covers 50 to 94 below the cell's top. A message 40 high that has slid down
            // by 50 covers 50 to 90 and is narrower than the slot, so it is completely hidden when
            // it arrives.
            placeDesign(Shape1[i], c.x() + 3, c.y() + 50, 107, 44);
            Shape1[i]->show();
        }
    }

    Image1[kTotalEnvelope] = new PictureBox(this);
    Image1[kTotalEnvelope]->setObjectName(QStringLiteral("Image1_15"));
    placeDesign(Image1[kTotalEnvelope], 16, 369, 120, 57);
    Image1[kTotalEnvelope]->setImage(screenPicture(kClosedEnvelope, sizePx(120, 57)));
    Image1[kTotalEnvelope]->show();

    Label1[kTotal] = plainLabel(this, designFont(18), Qt::black);
    Label1[kTotal]->setObjectName(QStringLiteral("Label1_20"));
    showTotal();
    Label1[kTotal]->show();

    Label1[kNotice] = plainLabel(this, designFont(12), kDarkBlue);
    Label1[kNotice]->setObjectName(QStringLiteral("Label1_21"));
    Label1[kNotice]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1[kNotice]->setWordWrap(true);
    // The notice is prepared here but stays hidden; the steps show it when m_repeat is set.
    Label1[kNotice]->setText(
        fromCp1252("Comme tu as re\xe7u plus de messages que d'enveloppes, on va revoir cette le\xe7on."));
    placeDesign(Label1[kNotice], 150, 369, 350, 50);

    Image5[kQuit] = new PictureBox(this);
    Image5[kQuit]->setObjectName(QStringLiteral("Image5_0"));
    placeDesign(Image5[kQuit], 568, 368, 57, 65);
    Image5[kQuit]->setImage(screenPicture(500, sizePx(57, 65)));
    Image5[kQuit]->setButton(true);
    // Quitting is possible during the animation, as the lesson is already settled. The continue
    // button waits for finish().
    connect(Image5[kQuit], &PictureBox::released, this, [] { quitProgram(); });
    Image5[kQuit]->show();

    Image5[kContinue] = new PictureBox(this);
    Image5[kContinue]->setObjectName(QStringLiteral("Image5_1"));
    Image5[kContinue]->setButton(true);
    Image5[kContinue]->hide();
    connect(Image5[kContinue], &PictureBox::released, this, [this] { continueClicked(); });

    m_phase = 0;
    m_index = 0;
    // Started last, when all the controls the steps use exist. Posting runs at 80 ms a step; the
    // counting phase is slowed to 350.
    Timer1 = new AnimTimer(this);
    connect(Timer1, &AnimTimer::timeout, this, [this] { guarded([this] { tick(); }); });
    Timer1->start(80);
}

// Design x 76 is the middle of the total's envelope, 16 + 120 / 2. Centring again at each change
// keeps the number in place when it gains a digit, as from 99 to 100.
void Congratulations::showTotal() { centreOn(Label1[kTotal], QString::number(m_shownTotal), 76, 396); }

void Congratulations::tick() {
    if (isUnloading()) { // closed while a tick was pending
        Timer1->stop();
        return;
    }
    switch (m_phase) {
    case 0: postingStep(); break;
    case 1: leavingStep(); break;
    case 2: countingStep(); break;
    default: finish(); break;
    }
}

// One step of a message sliding into its envelope; the message posted, the next one.
void Congratulations::postingStep() {
    // Stops at whichever runs out first: with 5 messages and 3 envelopes, 3 are posted and 2
    // remain in view.
    if (m_index > m_envelopes - 1 || m_index > m_shown - 1) {
        // Messages beyond the allowance stay on the screen, unposted.
        if (m_repeat) Label1[kNotice]->show();
        // Without messages no envelope was used, so the leaving phase is skipped and numbering
        // starts at the slower pace.
        if (m_messages == 0) {
            m_phase = 2;
            m_counter = 1;
            Timer1->setInterval(350);
        } else {
            m_phase = 1;
        }
        return;
    }
    const int i = m_index;
    const QPoint c = cell(i);
    const int slotTop = c.y() + 50;
    // A message moves 10 design pixels a step and has 50 to go, so it takes 5 steps; min() stops
    // it exactly at the slot.
    m_messageTop[i] = std::min(m_messageTop[i] + 10, slotTop);
    placeDesign(Label1[i], c.x() + 8, m_messageTop[i], 97, 40);
    if (m_messageTop[i] < slotTop) return;
    Label1[i]->hide();
    // On arrival the open envelope, its slot and the message are replaced by one closed envelope.
    // Its top is recorded because leavingStep() continues from there.
    m_envelopeTop[i] = slotTop - 2;
    placeDesign(Image1[i], c.x() + 3, m_envelopeTop[i], 109, 48);
    Image1[i]->setImage(screenPicture(kClosedEnvelope, sizePx(109, 48)));
    Shape1[i]->hide();
    ++m_index;
}

// The used envelopes fly off the top of the screen together.
void Congratulations::leavingStep() {
    const int used = std::min(m_messages, m_envelopes);
    for (int i = 0; i < used; ++i) {
        m_envelopeTop[i] -= 20;
        Image1[i]->move(Image1[i]->x(), px(m_envelopeTop[i]));
    }
    // The last used envelope is in the lowest row, so once it is out of sight all are. With m_top
    // at 60 and one row, its top goes from 108 to -72 in 9 steps. Testing used first avoids
    // reading index -1 when there were no envelopes.
    if (used > 0 && m_envelopeTop[used - 1] >= -60) return;
    Timer1->setInterval(350);
    // Nothing is left to number when the messages took all the envelopes.
    if (m_messages >= m_envelopes) {
        m_phase = 3;
    } else {
        m_phase = 2;
        m_counter = 1;
    }
}

// One kept envelope numbered per step, the total counting up with it.
void Congratulations::countingStep() {
    // The first m_messages envelopes are gone, so numbering starts at index m_messages. With 2
    // messages and 5 envelopes, the numbers 1, 2 and 3 go on envelopes 2, 3 and 4; the next step
    // gets e = 5 and ends the phase.
    const int e = m_messages - 1 + m_counter;
    if (e > m_envelopes - 1) {
        m_phase = 3;
        if (m_repeat) Label1[kNotice]->show();
        return;
    }
    QLabel* number = Label2[m_counter - 1];
    // A kept envelope has not moved from 20 below its cell's top, so adding 40 puts the number
    // inside the slot, which begins at 50.
    centreOn(number, QString::number(m_counter), cell(e).x() + 54, m_envelopeTop[e] + 40);
    number->show();
    number->raise();
    ++m_shownTotal;
    showTotal();
    ++m_counter;
}

void Congratulations::finish() {
    // Stopping the timer makes this the last step; the screen then waits for a click.
    Timer1->stop();
    PictureBox* b = Image5[kContinue];
    placeDesign(b, 504, 368, 57, 65);
    drawContinueButton(*b, 47);
    b->show();
    b->raise();
}

void Congratulations::continueClicked() {
    // A second click while the screen is closing must not start another lesson.
    if (isUnloading()) return;
    tileScreens();
    closeLessonScreen();
    unload();
    // The next lesson starts after both the old lesson screen and this one have been told to
    // close. Nothing here uses a member after unload().
    startNextLesson();
}

} // namespace lexi::ui
