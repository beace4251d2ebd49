/*
 * Shows a yellow panel over the desk with one of three contents: the legend of activity letters,
 * the list of level titles, or a message with a word. open() picks the build method, which sets
 * the size, clears an off-screen image and writes into it; paintEvent copies that image. For a
 * word, a timer slides the red box up, spells the word from its end and makes it blink, then the
 * panel unloads itself and emits wordShown.
 */
#include "ui/shell/messagepanel.h"

#include "core/activities/catalogue.h"
#include "core/codec.h"
#include "core/data/levelfile.h"
#include "core/state/lessoninprogress.h"
#include "core/state/paths.h"
#include "core/state/pupilrecord.h"
#include "core/state/sizes.h"
#include "ui/common/pace.h"
#include "ui/common/scaling.h"
#include "ui/shell/program.h"
#include "ui/shell/screens.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace lexi::ui {

namespace {
const QColor kPanelYellow(255, 255, 192);
const QColor kDarkBlue(0, 0, 128);

int deskWidth(QWidget* w) { return w->parentWidget() ? w->parentWidget()->width() : 640; }

// One flag for whichever panel exists: the constructor raises it, and the destructor, the end of
// the animation or setMessagePanelClosed lowers it.
bool gPanelOpen = false;
} // namespace

bool messagePanelOpen() {
    return gPanelOpen;
}
void setMessagePanelClosed() {
    gPanelOpen = false;
}

MessagePanel::MessagePanel(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("MessagePanel"));
    setFocusPolicy(Qt::NoFocus);
    setFont(designFont(7.5));
    setTwipsGeometry(2415, 2400, 5070, 2205);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    QPalette pal = Picture1->palette();
    pal.setColor(QPalette::Window, Qt::red);
    Picture1->setPalette(pal);
    Picture1->setAutoFillBackground(true);
    Picture1->setGeometry(rectTw(480, 480, 4215, 1335));
    Picture1->hide();
    Label1 = new QLabel(Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(designFont(24));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Label1->hide();
    Timer1 = new AnimTimer(this);
    connect(Timer1, &AnimTimer::timeout, this, [this] { guarded([this] { tick(); }); });
    gPanelOpen = true;
}

MessagePanel::~MessagePanel() {
    gPanelOpen = false;
}

void MessagePanel::setTwipsGeometry(double left, double top, double width, double height) {
    // Left and top already in device pixels when negative offsets are computed by the caller.
    setGeometry(int(std::lround(left)), int(std::lround(top)), tw(width), tw(height));
}

void MessagePanel::clearSurface() {
    // The image takes the panel's present size, so each build method sets its geometry before this
    // call; text() needs the image to exist.
    m_surface = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_surface.fill(kPanelYellow);
    m_drawn.clear();
    update();
}

void MessagePanel::text(double x, double y, const QByteArray& s, const QColor& color, const QFont& font) {
    QPainter p(&m_surface);
    p.setFont(font);
    p.setPen(color);
    // y is the top of the line, while drawText expects the baseline, hence the ascent.
    p.drawText(QPoint(px(x), px(y) + QFontMetrics(font).ascent()), fromCp1252(s));
    m_drawn.append({QPoint(int(x), int(y)), fromCp1252(s), color});
    update();
}

void MessagePanel::open(int content, const QByteArray& word) {
    m_content = content;
    m_word = word;
    if (m_content == kLegendContent)
        buildLegend();
    else if (m_content == kLevelTitlesContent)
        buildLevelTitles();
    else buildWord();
    show();
    raise();
}

void MessagePanel::buildLegend() {
    const int screenW = deskWidth(this);
    setGeometry((screenW - tw(8500)) / 2, tw(100), tw(8500), tw(2500));
    clearSurface();
    const QFont f = designFont(10);
    text(8, 6, "\xc9" "crire \xab 0 \xbb ou les lettres des activit\xe9s que l'\xe9l\xe8ve devra faire.", kDarkBlue, f);
    text(16, 27, "0 : L'\xe9l\xe8ve choisira lui-m\xeame ses activit\xe9s", Qt::red, f);
    for (int k = 1; k <= 10; ++k) {
        // Two columns of five: k = 7 gives x = 1 * 300 + 8 = 308 and y = 1 * 18 + 45 = 63.
        const int x = ((k - 1) / 5) * 300 + 8, y = ((k - 1) % 5) * 18 + 45;
        QByteArray line =
            (k < 10 ? " " : "") + QByteArray(1, activityLetter(k)) + " : " + activityLayout(k - 1 + 1).name;
        text(x, y, line, Qt::black, f);
    }
    text(8, 138, "Pour que l'\xe9l\xe8ve choisisse ses activit\xe9s, \xe9" "crire seulement z\xe9ro \xab 0 \xbb.", Qt::red, f);
}

void MessagePanel::buildLevelTitles() {
    const int screenW = deskWidth(this);
    setGeometry((screenW - tw(9400)) / 2, tw(100), tw(9400), tw(3450));
    clearSurface();
    text(8, 6, "Choisir les niveaux des mots.", kDarkBlue, designFont(10));
    const QFont small = designFont(8);
    text(8, 25, "0) L'\xe9l\xe8ve choisira le niveau des mots", Qt::red, small);
    int c = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        const auto file = readLevelFile(paths().AppFolder, n);
        // A level that is missing or does not qualify leaves no gap, as c counts the shown ones
        // alone while n stays the printed number.
        if (!file || !levelQualifiesForPanel(*file)) continue;
        ++c;
        // Thirteen rows to a column: the 14th title shown goes to x = 223, y = 38.
        const int x = ((c - 1) / 13) * 215 + 8, y = ((c - 1) % 13) * 14 + 38;
        text(x, y, QByteArray::number(n) + ") " + file->left(kLevelTitle), Qt::black, small);
    }
}

void MessagePanel::buildWord() {
    PupilRecord& g = pupilRecord();
    const int screenW = deskWidth(this);
    double top = 2055, width = 6345;
    int left = 0;
    switch (g.CurrentActivity) {
    case 4: top = 1000; break;
    case 7:
        top = 3000;
        width = 4750;
        break;
    case 9:
        top = 50;
        width = 5190;
        break;
    default: break;
    }
    // left is worked out in device pixels, whereas top and width are still twips and are converted
    // in the setGeometry call.
    if (g.CurrentActivity == 7) left = tw(30);
    else if (g.CurrentActivity == 9) left = screenW - tw(width + 100);
    else left = (screenW - tw(width)) / 2;
    setGeometry(left, tw(top), tw(width), tw(2205));
    clearSurface();
    const int x0 = int(width) / 30 - 49;
    text(x0, 2, "Message " + QByteArray::number(g.HelpedSlots.size()), Qt::black, designFont(12));

    Label1->setText(fromCp1252(m_word));
    // The label is measured with the whole word and keeps that width. Being right-aligned, it then
    // holds each letter in its final place while tick() adds letters in front.
    Label1->adjustSize();
    const int w = Label1->width();
    Label1->setFixedWidth(w);
    const int x = (this->width() - w) / 2;
    Label1->move(px(14), px(24));
    Picture1->setGeometry(x - px(16), px(128), w + px(32), Picture1->height());
    Picture1->show();
    Label1->show();
    m_phase = 0;
    m_step = 128;
    Timer1->start(80);
}

void MessagePanel::tick() {
    PupilRecord& g = pupilRecord();
    const int len = int(m_word.size());
    switch (m_phase) {
    case 0:
        // In steps of 8 from 128 the box reaches 32 on the 12th tick and waits there until the
        // step falls below 0 on the 17th, about 1.4 seconds at 80 ms.
        m_step -= 8;
        Picture1->move(Picture1->x(), px(std::max<int>(m_step, 32)));
        if (m_step < 0) {
            m_phase = 1;
            m_step = 0;
            Timer1->setInterval(g.PupilLongDisplay ? 1000 : 600);
        }
        break;
    case 1:
        // "chat" shows as t, at, hat, chat, then the blinking starts. Counting bytes works because
        // Windows-1252 has one byte per letter; an empty word passes after one tick.
        Label1->setText(fromCp1252(m_word.right(m_step + 1)));
        ++m_step;
        if (m_step >= len) {
            m_phase = 2;
            m_step = 0;
            Timer1->setInterval(g.PupilLongDisplay ? 2400 : 1200);
        }
        break;
    default:
        // Even steps show the word and odd ones hide it, so it appears three times in six ticks
        // before the panel goes.
        Label1->setVisible(m_step % 2 == 0);
        ++m_step;
        if (m_step > 5) {
            Timer1->stop();
            unload();
            // Both flags are down before wordShown goes out, so its receivers find the panel
            // closed and input free.
            gPanelOpen = false;
            lessonInProgress().InputBusy = false;
            emit wordShown();
        }
        break;
    }
}

void MessagePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_surface.isNull()) p.drawImage(0, 0, m_surface);
    p.setPen(QPen(Qt::black, lineWidth()));
    // One pixel comes off because drawRect would otherwise put the right and bottom lines outside
    // the panel.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MessagePanel::mousePressEvent(QMouseEvent* event) { event->accept(); } // the panel takes no input

// Returns null without a desk. A word panel unloads itself, so the caller must not rely on the
// pointer after wordShown.
MessagePanel* openMessagePanel(int content, const QByteArray& word) {
    QWidget* desk = desktopWidget();
    if (!desk) return nullptr;
    closeMessagePanel();
    auto* panel = new MessagePanel(desk);
    panel->open(content, word);
    return panel;
}

} // namespace lexi::ui
