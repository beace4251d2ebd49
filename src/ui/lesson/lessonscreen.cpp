#include "ui/lesson/lessonscreen.h"

#include "core/codec.h"
#include "core/lesson/presentation.h"
#include "core/reports/envelopes.h"
#include "core/state/clock.h"
#include "core/state/globals.h"
#include "core/state/lessoninprogress.h"
#include "core/state/pupilrecord.h"
#include "core/state/random.h"
#include "core/state/screenstate.h"
#include "core/state/settings.h"
#include "ui/activities/activity.h"
#include "ui/activities/catalogue.h"
#include "ui/common/controls.h"
#include "ui/common/pace.h"
#include "ui/common/picturebank.h"
#include "ui/common/picturebox.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/lesson/speech.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/messagepanel.h"
#include "ui/shell/program.h"
#include "ui/shell/screens.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lexi::ui {

namespace {

constexpr char kLimitProperty[] = "lexiAnswerLimit";
constexpr int kQuit = 0;
constexpr int kContinue = 1;
constexpr int kCounter = 64;
constexpr int kPaletteFirst = 119;

std::function<void()>& reportCloser() {
    static std::function<void()> closer;
    return closer;
}

QColor toQColor(const Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

// A one-label sentence shows its lines at a fixed pitch; CR LF becomes a line break.
QString displayed(const QByteArray& text) {
    QByteArray t = text;
    t.replace("\r\n", "\n");
    return fromCp1252(t);
}

} // namespace

LessonScreen::LessonScreen(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("LessonScreen"));
    guarded([this] { load(); });
}

LessonScreen::~LessonScreen() {
    // The activity's controls are children of the screen; the activity goes first so that none of
    // its reactions runs on a half-destroyed screen.
    m_activity.reset();
    restoreMainWindow();
    if (Speaker) sentenceSpeaker().stop();
}

void LessonScreen::restoreMainWindow() {
    if (activityLayout(m_activityNumber).greyMainWindow) setDeskColour(Qt::black);
}

void LessonScreen::setReportCloser(std::function<void()> closer) {
    reportCloser() = std::move(closer);
}

void LessonScreen::setAnswerLimit(TextBox* box, int letters) {
    if (box) box->setProperty(kLimitProperty, letters);
}

int LessonScreen::answerLimit(const TextBox* box) {
    const QVariant v = box ? box->property(kLimitProperty) : QVariant();
    return v.isValid() ? v.toInt() : 16;
}

// The common set-up of every lesson, then the activity's own.
void LessonScreen::load() {
    PupilRecord& g = pupilRecord();
    hide(); // built out of sight; the activity shows it when its content is in place
    screenState().RepaintPending = false;
    screenState().ReportOverlay = false;
    m_activityNumber =
        (g.CurrentActivity >= 1 && g.CurrentActivity <= kActivityCount) ? g.CurrentActivity : 1;
    const ActivityLayout& l = activityLayout(m_activityNumber);

    setDesignSizeTwips(9585, 6900);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(l.background));
    setPalette(pal);
    m_screenFont = designFont(12);
    setFont(m_screenFont);
    m_surface = QImage(size(), QImage::Format_RGB32);
    fillSurface(toQColor(l.background));
    if (l.greyMainWindow) setDeskColour(toQColor(colours::kLightGrey));

    lessonInProgress().AnimationTask = 0;
    lessonInProgress().LevelNumber = 0;

    place();
    screenState().ActiveScreen = 4;
    if (MainWindow* m = MainWindow::instance()) {
        m->updateReportMenu();
        m->enableManagement(false);
        m->enableGuide(false);
        m->enableHelp(false);
    }

    lessonInProgress().LessonLength = 0;
    lessonInProgress().HelpLimit = qint16(helpLimitFor(settings().HelpLimitChoice));
    m_accentLetters = kAccentLetters;

    Timer1 = new AnimTimer(this);
    connect(Timer1, &AnimTimer::timeout, this, [this] { guarded([this] { timerTick(); }); });
    Timer2 = new AnimTimer(this);
    Timer2->setInterval(50);

    buildCommonControls();
    m_activity = createActivity(*this, m_activityNumber);
    // Every activity number 1 to 10 has a module; reaching this is a fault.
    if (!m_activity) throw std::logic_error("activity without a module");
    setUpActivity();
}

void LessonScreen::fillSurface(const QColor& c) {
    m_surface.fill(c);
    update();
}

void LessonScreen::surfaceChanged(const QRect& area) {
    if (area.isEmpty())
        update();
    else
        update(area);
}

void LessonScreen::placeInstruction(const Instruction& ins) {
    LessonLabel* label = Label2[ins.label];
    label->setTextFont(designFont(ins.points, ins.bold));
    label->setColour(Qt::black);
    label->setWordWrap(true);
    label->setText(displayed(ins.text));
    label->setGeometry(rectPx(ins.rect.x, ins.rect.y, ins.rect.w, std::max(ins.rect.h, 1)));
    if (ins.rect.h == 0) label->resize(label->width(), label->textHeight());
    label->show();
}

// The controls every activity has, created back to front.
void LessonScreen::buildCommonControls() {
    const ActivityLayout& l = activityLayout(m_activityNumber);

    // The answer row's frame, under everything the pupil moves into it.
    auto* frame = new ShapeItem(this, ShapeItem::Rectangle);
    frame->setObjectName(QStringLiteral("Shape2_0"));
    frame->setFill(QColor(0, 0, 255));
    frame->setBorder(Qt::black, lineWidth(3));
    frame->hide();
    Shape2[0] = frame;

    // The sentence (or its four lines) and the instructions.
    for (int k = 0; k < int(Label2.size()); ++k) {
        auto* label = new LessonLabel(this);
        label->setObjectName(QStringLiteral("Label2_%1").arg(k));
        label->setTextFont(designFont(10.5));
        label->setColour(toQColor(colours::kDarkBlue));
        label->hide();
        Label2[k] = label;
    }
    const QFont sentenceFont = designFont(l.sentencePoints, l.sentenceBold);
    if (l.sentenceInLines) {
        for (int k = 0; k < 4; ++k) {
            Label2[k]->setTextFont(sentenceFont);
            Label2[k]->setColour(toQColor(l.sentenceColour));
            Label2[k]->setGeometry(
                rectPx(l.sentence.x, l.sentence.y + l.lineStep * k, l.sentence.w, l.sentence.h));
            Label2[k]->show();
        }
    } else {
        Label2[0]->setTextFont(sentenceFont);
        Label2[0]->setColour(toQColor(l.sentenceColour));
        Label2[0]->setLinePitch(l.gapLineStep);
        Label2[0]->setGeometry(rectPx(l.sentence.x, l.sentence.y, l.sentence.w, l.sentence.h));
    }
    for (const Instruction& ins : l.instructions)
        placeInstruction(ins);

    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1_0"));
    Picture1->setGeometry(rectPx(l.picture.x, l.picture.y, kWordPictureWidth, kWordPictureHeight));
    Picture1->hide();

    Line2 = new LineItem(this);
    Line2->setObjectName(QStringLiteral("Line2_0"));
    Line2->setPen(Qt::black, lineWidth());
    Line2->hide();

    auto* marker = new ShapeItem(this, ShapeItem::Rectangle);
    marker->setObjectName(QStringLiteral("Shape2_12"));
    marker->setFill(QColor(0, 0, 255));
    marker->setBorder(Qt::black, lineWidth());
    marker->setGeometry(rectPx(0, 0, l.gapMarkerWidth, 21));
    marker->hide();
    Shape2[12] = marker;

    if (l.counterDisc) {
        auto* disc = new ShapeItem(this, ShapeItem::Circle);
        disc->setObjectName(QStringLiteral("Shape2_2"));
        disc->setFill(toQColor(l.discColour));
        disc->setBorder(Qt::black, lineWidth());
        disc->setGeometry(rectPx(l.disc.x, l.disc.y, kDiscSize, kDiscSize));
        disc->show();
        Shape2[2] = disc;
        auto* counter = new LessonLabel(this);
        counter->setObjectName(QStringLiteral("Label1_64"));
        counter->setTextFont(designFont(24));
        counter->setColour(Qt::white);
        counter->setCentred(true);
        counter->setGeometry(rectPx(l.disc.x, l.disc.y + 6, kDiscSize, 40));
        counter->show();
        counter->raise();
        Label1[kCounter] = counter;
    }

    const QColor buttonBack = l.background == colours::kLightGrey ? toQColor(colours::kLightGrey) : QColor();
    for (int b = 0; b < 2; ++b) {
        auto* button = new PictureBox(this);
        button->setObjectName(QStringLiteral("Image5_%1").arg(b));
        button->setButton(true);
        if (buttonBack.isValid()) button->setBackgroundColor(buttonBack);
        Image5[b] = button;
    }
    // Quit: the door picture, at the bottom right unless the activity moves it.
    const DesignRect quit = l.quitButton.value_or(DesignRect{584, 358, 49, 57});
    Image5[kQuit]->setGeometry(rectPx(quit.x, quit.y, quit.w, quit.h));
    Image5[kQuit]->setImage(PictureBank::instance().screenPicture(500, Image5[kQuit]->size()));
    connect(Image5[kQuit], &PictureBox::released, this, [] { quitProgram(); });
    Image5[kQuit]->show();
    // Continue: no pressed look while the engine works or the report covers the lesson.
    Image5[kContinue]->setGeometry(
        rectPx(l.checkButton.x, l.checkButton.y, kCheckButtonWidth, kCheckButtonHeight));
    Image5[kContinue]->setPressable(
        [] { return !lessonInProgress().InputBusy && !screenState().ReportOverlay; });
    connect(Image5[kContinue], &PictureBox::released, this, [this] {
        if (screenState().ReportOverlay) return; // the report covers the lesson: the click is dropped
        checkAnswer();
    });
    Image5[kContinue]->show();
    redrawContinueButton();

    // The speaker: offered only once the speech service has said a French voice is there, which
    // may come a moment after the screen opens (the service is reached on a thread of its own).
    Speaker = new PictureBox(this);
    Speaker->setObjectName(QStringLiteral("Speaker"));
    Speaker->setButton(true);
    if (buttonBack.isValid()) Speaker->setBackgroundColor(buttonBack);
    Speaker->setGeometry(rectPx(l.speaker.x, l.speaker.y, kSpeakerSize, kSpeakerSize));
    Speaker->setImage(PictureBank::instance().art(QStringLiteral("speaker"), Speaker->size()));
    Speaker->setPressable([] { return !lessonInProgress().InputBusy && !screenState().ReportOverlay; });
    connect(Speaker, &PictureBox::released, this, [this] { speakSentence(); });
    SentenceSpeaker& voice = sentenceSpeaker();
    connect(&voice, &SentenceSpeaker::availableChanged, this,
            [this](bool on) { Speaker->setVisible(on && !m_lessonOver); });
    voice.prepare();
    Speaker->setVisible(voice.available());
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    f2->setContext(Qt::WindowShortcut);
    connect(f2, &QShortcut::activated, this, [this] { speakSentence(); });

    Text1 = new TextBox(this);
    Text1->setObjectName(QStringLiteral("Text1_0"));
    Text1->setFont(designFont(13.5, l.sentenceBold));
    Text1->setFrame(true);
    Text1->hide();
    attachAnswerBox(Text1);

    if (!l.palette.empty()) {
        for (int i = 0; i < int(m_accentLetters.size()); ++i) {
            const auto at = paletteSquare(m_activityNumber, i);
            auto* square = new LessonLabel(this);
            square->setObjectName(QStringLiteral("Label1_%1").arg(kPaletteFirst + i));
            square->setTextFont(designFont(14));
            square->setColour(Qt::white);
            square->setFill(toQColor(l.paletteColour));
            square->setFramed(true);
            square->setCentred(true);
            square->setClickable(true);
            square->setText(fromCp1252(QByteArray(1, m_accentLetters[i])));
            square->setGeometry(rectPx(at->x, at->y, kPaletteSquare, kPaletteSquare));
            connect(square, &LessonLabel::clicked, this, [this, i] { paletteClicked(i); });
            square->show();
            Label1[kPaletteFirst + i] = square;
        }
    }
}

void LessonScreen::speakSentence() {
    const PupilRecord& g = pupilRecord();
    if (!Speaker || Speaker->isHidden() || lessonInProgress().InputBusy || screenState().ReportOverlay ||
        m_lessonOver)
        return;
    const int slot = m_state.WordSlot;
    if (slot < 0 || slot > 9) return;
    sentenceSpeaker().say(fromCp1252(spokenSentence(g.SlotSentence[slot])));
}

void LessonScreen::redrawContinueButton() {
    if (PictureBox* b = Image5[kContinue]) drawContinueButton(*b, 41);
}

// The activity's content, then the first word.
void LessonScreen::setUpActivity() {
    const ActivityLayout& l = activityLayout(m_activityNumber);
    m_screenFont = designFont(l.sentencePoints, l.sentenceBold);
    setFont(m_screenFont);
    m_activity->setUp();
    if (!isOpen()) return;
    // The palette stands above whatever the activity laid out.
    for (int i = 0; i < int(m_accentLetters.size()); ++i)
        if (LessonLabel* square = Label1.value(kPaletteFirst + i)) square->raise();
    if (LessonLabel* counter = Label1.value(kCounter)) counter->raise();
    m_state.WordSlot = pupilRecord().LessonWordsDone;
    m_state.SentenceWidth = l.sentenceWidth;
    presentWord();
    if (isOpen()) show();
}

void LessonScreen::presentWord() {
    guarded([this] { layOutWord(); });
}

void LessonScreen::layOutWord() {
    PupilRecord& g = pupilRecord();
    const ActivityLayout& l = activityLayout(m_activityNumber);
    dropWaitingKeys(); // typed for the word before
    lessonInProgress().InputBusy = true; // until the word is in place
    m_sentenceLines = {};
    sentenceSpeaker().stop(); // the old word's sentence is no longer the one on the screen

    if (LessonLabel* counter = Label1.value(kCounter)) {
        counter->setText(QString::number(g.LessonWordsDone));
        counter->repaint();
    }
    m_activity->beforePresentation();
    if (!isOpen()) return;
    const QPoint origin(toDesign(Label2[0]->x()), toDesign(Label2[0]->y()));

    // The lesson is over after its last word: after its tenth, or at a slot left empty.
    const int done = g.LessonWordsDone;
    if (done >= lessonInProgress().LessonLength || done < 0 || done >= 10 || g.SlotWord[done].isEmpty()) {
        endOfLesson();
        return;
    }

    // The word's sentence; a slot without its parentheses is passed over.
    QByteArray sentence;
    while (true) {
        if (m_state.WordSlot < 0 || m_state.WordSlot > 9) {
            endOfLesson();
            return;
        }
        sentence = g.SlotSentence[m_state.WordSlot] + ' ';
        const qsizetype open = sentence.indexOf('(');
        if (open >= 0 && sentence.indexOf(')', open) >= 0) break;
        ++m_state.WordSlot;
    }
    m_state.WordHelps = 0;
    const int slot = m_state.WordSlot;
    QByteArray& word = g.SlotWord[slot];
    word = presentedWord(sentence);

    const int n = gapLength(m_activityNumber, int(word.size()));
    if (l.entry == AnswerEntry::SentenceBox) {
        const AnswerBox box = answerBoxFor(m_activityNumber, int(word.size()));
        setAnswerLimit(Text1, box.maxLength);
        m_state.AnswerLeft = box.answerLeft;
    }
    const QByteArray gap(n, '#');
    const QByteArray text = displayedText(g.SlotSentence[slot], n);

    // Cut into lines measured with the screen's own font, as wide as the activity allows.
    const QFontMetricsF fm(m_screenFont);
    const auto width = [&fm](const QByteArray& s) { return fm.horizontalAdvance(fromCp1252(s)); };
    const SentenceLayout cut = cutSentence(text, gap, l.sentenceWidth * drawScale(), width);
    for (int k = 0; k < 4; ++k)
        m_sentenceLines[k] = cut.lines[k];
    const int line = std::max(cut.gapLine, 0);
    m_gapLeft = int(roundHalfEven(cut.gapLeft + origin.x() * drawScale()));
    m_gapTop = origin.y() + l.gapLineStep * line;
    m_boxTop = origin.y() + 32 * line;

    if (!l.sentenceInLines) {
        Label2[0]->setText(displayed(cut.fullText));
        Label2[0]->show();
        // The tables' marker stands 3 pixels left of the gap, over the blank before it; against
        // an elided article it would hide the apostrophe.
        const qsizetype at = text.indexOf(gap);
        if (m_activityNumber == 10 && at > 0 && text[at - 1] == ' ') m_gapLeft -= px(3);
        // The marker covers the gap but never the comma or the full stop written against it.
        const int gapEnd = int(std::ceil(cut.gapLeft + origin.x() * drawScale() + width(gap)));
        Shape2[12]->resize(std::clamp(gapEnd - m_gapLeft, 1, px(l.gapMarkerWidth)), px(21));
        Shape2[12]->move(m_gapLeft, px(m_gapTop));
        Shape2[12]->show();
        Shape2[12]->raise();
    } else {
        for (int k = 0; k < 4; ++k)
            Label2[k]->setText(fromCp1252(trimBlanks(m_sentenceLines[k])));
        Text1->setGeometry(m_gapLeft, px(m_boxTop - 2), int(std::ceil(width(gap))), px(28));
    }

    if (l.pointerTarget) {
        Line2->setLine(QPoint(m_gapLeft + px(28), px(m_gapTop + 20)),
                       ptPx(l.pointerTarget->x, l.pointerTarget->y));
        Line2->show();
    }

    m_state.AnswerLetters = QByteArray(word.size(), ' ');
    m_activity->placeAnswerRow(int(word.size()));
    if (!isOpen()) return;

    showPicture();

    const QByteArray hint = hintLetters(word);
    m_state.AnswerLetters.replace(0, qMin(hint.size(), m_state.AnswerLetters.size()),
                                  hint.left(m_state.AnswerLetters.size()));

    if (l.entry == AnswerEntry::SentenceBox) {
        Text1->setText(fromCp1252(trimBlanks(m_state.AnswerLetters)));
        Text1->show();
        Text1->raise();
        Text1->setFocus();
        Text1->end(false);
    } else {
        m_activity->prepareWord();
        if (!isOpen()) return;
    }

    // The crane unlocks the keys when its box gets the focus.
    if (l.entry != AnswerEntry::CraneBox) lessonInProgress().InputBusy = false;
}

// The word's picture, or the book of a word without one, drawn on the screen where the picture
// would stand.
void LessonScreen::showPicture() {
    PupilRecord& g = pupilRecord();
    qint16 number = 0;
    const PictureSlot slot = findWordPicture(number, g.SlotWord[m_state.WordSlot]);
    const QRect area = Picture1->geometry();
    if (number == -1 && slot.bank != 0) {
        // The book of an earlier word without a picture would show through the picture's clear parts.
        {
            QPainter p(&m_surface);
            p.fillRect(area, palette().color(QPalette::Window));
        }
        surfaceChanged(area);
        // The black frame runs from the control's corner to 2 pixels inside its width and height;
        // the picture is drawn inside it, so that nothing of it stands out of the frame.
        const int b = lineWidth();
        const QRect frame(0, 0, area.width() - px(2), area.height() - px(2));
        const QRect inside = frame.adjusted(b, b, -b, -b);
        QImage framed(area.size(), QImage::Format_ARGB32_Premultiplied);
        framed.fill(Qt::transparent);
        QPainter p(&framed);
        p.drawImage(inside.topLeft(), PictureBank::instance().image(slot.bank, slot.index, inside.size()));
        p.fillRect(frame.left(), frame.top(), frame.width(), b, Qt::black);
        p.fillRect(frame.left(), frame.bottom() + 1 - b, frame.width(), b, Qt::black);
        p.fillRect(frame.left(), frame.top(), b, frame.height(), Qt::black);
        p.fillRect(frame.right() + 1 - b, frame.top(), b, frame.height(), Qt::black);
        p.end();
        Picture1->setImage(framed);
        Picture1->show();
        return;
    }
    Picture1->hide();
    QPainter p(&m_surface);
    p.fillRect(area, palette().color(QPalette::Window));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(area.topLeft(), PictureBank::instance().art(QStringLiteral("noimage"), area.size()));
    p.end();
    surfaceChanged(area);
}

// After the last word: the frame is cleared, the activity says goodbye, and the animation timer's
// task 0 closes the screen at its first tick. Input stays locked.
void LessonScreen::endOfLesson() {
    const ActivityLayout& l = activityLayout(m_activityNumber);
    m_lessonOver = true;
    dropWaitingKeys();
    Image5[kContinue]->hide();
    Speaker->hide();
    for (int k = 0; k <= 4; ++k)
        Label2[k]->setText(QString());
    Picture1->hide();
    // The book drawn for a word without a picture goes with the picture.
    {
        QPainter p(&m_surface);
        p.fillRect(Picture1->geometry(), palette().color(QPalette::Window));
    }
    surfaceChanged(Picture1->geometry());
    if (m_activityNumber != 7) Line2->hide();
    if (l.entry == AnswerEntry::Clicks)
        Shape2[0]->hide();
    else
        for (int i = 0; i < int(m_accentLetters.size()); ++i)
            if (LessonLabel* square = Label1.value(kPaletteFirst + i)) square->hide();
    Shape2[12]->hide();
    Text1->hide();
    m_activity->closingAnimation();
    // Closed during the farewell (a restart, a quit): nothing more of this lesson runs.
    if (!isOpen()) return;
    Timer2->stop();
    lessonInProgress().AnimationTask = 0;
    Timer1->start(1);
}

void LessonScreen::timerTick() {
    const int task = lessonInProgress().AnimationTask;
    if (task == 0) {
        endTask();
        return;
    }
    m_activity->timerTask(task);
}

// Task 0: the lesson is over. A repeated lesson goes straight on to the next one; any other ends
// on the congratulations screen, which settles the envelopes.
void LessonScreen::endTask() {
    Timer1->stop();
    if (m_ended) return;
    m_ended = true;
    Globals& g = G();
    unload();
    tileScreens();
    restoreMainWindow();
    if (g.RepeatLesson) {
        endRepeatedLesson(g);
        startNextLesson();
    } else {
        openCongratulations();
    }
}

bool LessonScreen::runTask(int task, int intervalMs) {
    if (!isOpen()) return false;
    lessonInProgress().AnimationTask = qint16(task);
    QEventLoop loop;
    // Connected after the screen's own handler: it sees the timer as the task left it.
    const auto done = connect(Timer1, &AnimTimer::timeout, &loop, [this, &loop] {
        if (!Timer1->isActive()) loop.quit();
    });
    Timer1->setInterval(intervalMs);
    Timer1->start();
    const bool open = waitInLoop(this, loop);
    disconnect(done);
    return open;
}

void LessonScreen::checkAnswer() {
    guarded([this] {
        if (m_lessonOver) return;
        // "Continue" pressed while typed keys still wait to go into the box would judge a word
        // the pupil has not finished; Enter typed behind them waits its turn instead.
        if (!m_replaying && !m_waitingKeys.empty()) return;
        // Keys typed behind the Enter come during the check: dropped, as the check drops keys.
        dropWaitingKeys();
        const PressResult r = beginCheck(m_state, clock().now());
        if (r == PressResult::Ignored) return;
        redrawContinueButton();
        if (r == PressResult::Blocked) return;
        judge();
    });
}

void LessonScreen::judge() {
    PupilRecord& g = pupilRecord();
    m_activity->beforeJudging();
    const int slot = qBound(0, m_state.WordSlot, 9);
    const bool right =
        answerIsRight(m_activityNumber, m_activity->answer(), g.SlotWord[slot], g.SlotWordAsStored[slot]);
    if (right) {
        m_activity->rightAnswer();
        if (!isOpen()) return;
        scoreRight(m_state);
        m_activity->successStep();
        return;
    }
    m_activity->wrongAnswer();
    if (!isOpen()) return;
    const QByteArray word = scoreWrong(m_state);
    // The panel shows the word; when it closes it unlocks the input and the pupil corrects.
    MessagePanel* panel = openMessagePanel(kWordContent, word);
    if (!panel) {
        lessonInProgress().InputBusy = false;
        return;
    }
    connect(panel, &MessagePanel::wordShown, this, [this] {
        if (TextBox* box = m_activity ? m_activity->answerBox() : nullptr) {
            box->setFocus();
            box->end(false);
        }
    });
}

void LessonScreen::attachAnswerBox(TextBox* box) {
    box->setKeyFilter([this](QChar c, TextBox& b) { return filterKey(c, b); });
    connect(box, &TextBox::keyDown, this,
            [this, box](int key, bool* handled) { keyDown(key, handled, *box); });
    connect(box, &QLineEdit::textChanged, this, [this] {
        guarded([this] {
            if (m_activity) m_activity->boxTextChanged();
        });
    });
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->installEventFilter(this);
}

// Every character the pupil produces, typed or composed with a dead key.
std::optional<QChar> LessonScreen::filterKey(QChar typed, TextBox& box) {
    std::optional<QChar> result;
    guarded([&] {
        PupilRecord& g = pupilRecord();
        const QByteArray bytes = toCp1252(QString(typed));
        if (bytes.size() != 1) return;
        char c = bytes[0];
        const int k = code(c);
        if (lessonInProgress().InputBusy || screenState().ReportOverlay || k == 13) return;
        if (k <= 31) {
            result = typed;
            return;
        }
        // Letters (accented ones included), the hyphen and the apostrophe; nothing else.
        if (k < 65 && k != 45 && k != 39) return;
        if (box.text().isEmpty()) {
            const int slot = qMax(0, m_state.WordSlot);
            const QByteArray word = slot < 10 ? g.SlotWord[slot] : QByteArray();
            if (!word.isEmpty() && cp1252Upper(c) == word[0]) c = cp1252Upper(c);
        }
        if (box.text().size() - box.selectedText().size() >= answerLimit(&box)) return;
        if (!m_activity->letterTyped(box.cursorPosition(), c, false) || !isOpen()) return;
        result = fromCp1252(QByteArray(1, c)).at(0);
    });
    return result;
}

void LessonScreen::keyDown(int key, bool* handled, TextBox& box) {
    guarded([&] {
        if (lessonInProgress().InputBusy || screenState().ReportOverlay) {
            *handled = true;
            return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            *handled = true;
            checkAnswer();
            return;
        }
        const QByteArray text = toCp1252(box.text());
        const int p = box.cursorPosition();
        if (key == Qt::Key_Backspace && p >= 1 && p <= text.size())
            m_activity->letterRemoved(p, text[p - 1]);
        else if (key == Qt::Key_Delete && p < text.size())
            m_activity->letterRemoved(p + 1, text[p]);
        // Closed while the letter went away: the box is left as it was.
        if (!isOpen()) *handled = true;
    });
}

void LessonScreen::paletteClicked(int i) {
    guarded([&] {
        if (i < 0 || i >= m_accentLetters.size()) return;
        if (keysMustWait()) {
            WaitingKey k;
            k.kind = WaitingKey::Kind::Palette;
            k.palette = i;
            m_waitingKeys.push_back(k);
            return;
        }
        if (lessonInProgress().InputBusy || screenState().ReportOverlay) return;
        TextBox* box = m_activity->answerBox();
        if (!box || !box->isVisible()) return;
        const char letter = m_accentLetters[i];
        // A palette letter obeys the box's limit like a key: the activities draw one picture per
        // letter and have no room for more.
        if (box->text().size() >= answerLimit(box)) return;
        const QString t = box->text();
        const int c = box->cursorPosition();
        box->setText(t.left(c) + fromCp1252(QByteArray(1, letter)) + t.mid(c));
        box->setCursorPosition(c);
        m_activity->letterTyped(c, letter, true);
        if (!isOpen()) return;
        box->setCursorPosition(c + 1);
    });
}

LessonScreen::LetterDrawing::LetterDrawing(LessonScreen& screen)
    : m_screen(screen), m_owns(!lessonInProgress().InputBusy) {
    ++m_screen.m_letterDrawings;
    if (m_owns) lessonInProgress().InputBusy = true;
}

LessonScreen::LetterDrawing::~LetterDrawing() {
    LessonScreen& s = m_screen;
    --s.m_letterDrawings;
    // Closed meanwhile (a restart, a quit): the keys go with the screen, nothing is given back.
    if (!s.isOpen()) return;
    if (s.m_waitingKeys.empty()) {
        if (m_owns) lessonInProgress().InputBusy = false;
        return;
    }
    // The keys go back to the box after the current key is through (its letter is not in the box
    // yet); until then nothing else may slip in between, a press on "Continue" included.
    if (m_owns) s.m_inputHeld = true;
    if (s.m_letterDrawings == 0) s.scheduleWaitingKeys();
}

bool LessonScreen::keysMustWait() const {
    // The report over the lesson and the lesson's end drop keys as usual.
    if (screenState().ReportOverlay || m_lessonOver || !isOpen()) return false;
    return m_letterDrawings > 0 || m_inputHeld || (!m_replaying && !m_waitingKeys.empty());
}

bool LessonScreen::keepKeyEvent(TextBox* box, QEvent* event) {
    if (!keysMustWait()) return false;
    WaitingKey k;
    k.box = box;
    if (event->type() == QEvent::KeyPress) {
        const auto* e = static_cast<const QKeyEvent*>(event);
        const QString t = e->text();
        const bool character = t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() != 127 &&
                               !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        switch (e->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        // Caret moves decide where the letters after them go.
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            break;
        default:
            if (!character) return false; // any other key meets the busy input and is dropped
        }
        k.kind = WaitingKey::Kind::Key;
        k.key = e->key();
        k.modifiers = e->modifiers();
        k.text = t;
    } else {
        const auto* e = static_cast<const QInputMethodEvent*>(event);
        // A composition under way (the dead key alone) shows nothing; its letter comes committed.
        if (e->commitString().isEmpty()) return false;
        k.kind = WaitingKey::Kind::Committed;
        k.text = e->commitString();
    }
    m_waitingKeys.push_back(k);
    return true;
}

void LessonScreen::scheduleWaitingKeys() {
    if (m_applyScheduled) return;
    m_applyScheduled = true;
    // Not closed meanwhile: afterEvent never runs a step for a screen being closed.
    afterEvent(this, [this] {
        m_applyScheduled = false;
        guarded([this] { applyWaitingKeys(); });
    });
}

// The waiting keys, oldest first, each as if typed now. A key that draws a letter holds the others
// back again until its drawing ends, and they keep coming here in turn.
void LessonScreen::applyWaitingKeys() {
    if (!isOpen() || m_replaying || m_letterDrawings > 0) return;
    while (!m_waitingKeys.empty()) {
        if (m_inputHeld) {
            m_inputHeld = false;
            lessonInProgress().InputBusy = false;
        }
        // Another busy period came first (the report opened over the lesson, for instance).
        if (lessonInProgress().InputBusy || screenState().ReportOverlay || m_lessonOver) {
            dropWaitingKeys();
            return;
        }
        const WaitingKey k = m_waitingKeys.front();
        m_waitingKeys.pop_front();
        m_replaying = true;
        replay(k);
        m_replaying = false;
        if (!isOpen()) return;
    }
    if (m_inputHeld) {
        m_inputHeld = false;
        lessonInProgress().InputBusy = false;
    }
}

void LessonScreen::replay(const WaitingKey& k) {
    if (k.kind == WaitingKey::Kind::Palette) {
        paletteClicked(k.palette);
        return;
    }
    TextBox* box = k.box;
    if (!box) return;
    if (k.kind == WaitingKey::Kind::Committed) {
        QInputMethodEvent committed;
        committed.setCommitString(k.text);
        QCoreApplication::sendEvent(box, &committed);
        return;
    }
    QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
    QCoreApplication::sendEvent(box, &press);
}

void LessonScreen::dropWaitingKeys() {
    m_waitingKeys.clear();
    if (m_inputHeld) {
        m_inputHeld = false;
        lessonInProgress().InputBusy = false;
    }
}

void LessonScreen::dismissReport() {
    screenState().ReportOverlay = false;
    if (reportCloser()) reportCloser()();
}

void LessonScreen::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.drawImage(event->rect(), m_surface, event->rect());
    if (screenState().RepaintPending && m_activity) {
        screenState().RepaintPending = false;
        // Not while painting: the activity may animate and wait.
        afterEvent(this, [this] {
            guarded([this] {
                if (m_activity) m_activity->repaint();
            });
        });
    }
}

void LessonScreen::mousePressEvent(QMouseEvent* event) {
    event->accept();
    guarded([&] {
        if (screenState().ReportOverlay) {
            dismissReport();
            return;
        }
        if (m_activity) m_activity->surfaceMouseDown(event->position().toPoint());
    });
}

void LessonScreen::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (screenState().ReportOverlay) dismissReport();
}

bool LessonScreen::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<TextBox*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        guarded([this] {
            if (m_activity) m_activity->boxFocused();
        });
    } else if (box && event->type() == QEvent::KeyPress) {
        // Pasted text would get round the key rules.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
            return true;
        if (keepKeyEvent(box, event)) return true;
    } else if (box && event->type() == QEvent::InputMethod) {
        if (keepKeyEvent(box, event)) return true;
    } else if (box && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
                       event->type() == QEvent::MouseButtonDblClick)) {
        // A middle click pastes the X11 selection past every rule of the box.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) return true;
    }
    return Screen::eventFilter(watched, event);
}

} // namespace lexi::ui
