/*
 * Lets the pupil pick among ten pictured activities and starts the lesson from the picks. The
 * constructor resets the lesson's progress and builds the pictures, each with a hidden red frame;
 * a click, caught in eventFilter, toggles the frame, and the frames' visibility is the sole record
 * of the choice until it is confirmed. Confirming turns it into AllowedActivities, loads the
 * level's words where needed and starts the lesson, while cancelling reopens the identification
 * card. Button captions are drawn after construction and again once a report overlay is closed.
 */
#include "ui/setup/activitychoice.h"

#include "core/activities/catalogue.h"
#include "core/codec.h"
#include "core/lesson/scheduler.h"
#include "core/setup/identification.h"
#include "core/state/lessoninprogress.h"
#include "core/state/pupilrecord.h"
#include "core/state/screenstate.h"
#include "core/state/settings.h"
#include "core/state/sizes.h"
#include "ui/common/controls.h"
#include "ui/common/dialogs.h"
#include "ui/common/pace.h"
#include "ui/common/picturebank.h"
#include "ui/common/picturebox.h"
#include "ui/common/scaling.h"
#include "ui/shell/access.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/program.h"
#include "ui/shell/screens.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <cmath>

namespace lexi::ui {

namespace {
const QColor kLightGrey(192, 192, 192);
const QColor kBlue(0, 0, 255);
const QColor kDarkBlue(0, 0, 128);

// Design lefts and tops of the ten pictures, in twips.
constexpr double kPictureLefts[5] = {240, 2160, 4080, 6000, 7920};
constexpr double kPictureTops[2] = {720, 3060};
constexpr double kPictureSide = 1455;

// The red selection mark around a picture; clicks go through to the picture under it.
class RedFrame : public QWidget {
public:
    explicit RedFrame(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    // Four filled bands keep the mark inside the widget. QRect's bottom() is the last row, hence
    // the + 1: with height 103 and w = 5, bottom() is 102 and the band covers rows 98 to 102.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int w = lineWidth(5);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::red);
        const QRect r = rect();
        p.drawRect(QRect(r.left(), r.top(), r.width(), w));
        p.drawRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w));
        p.drawRect(QRect(r.left(), r.top(), w, r.height()));
        p.drawRect(QRect(r.right() - w + 1, r.top(), w, r.height()));
    }
};

// Counts from 1 on two digits: 0 gives activity01, 9 gives activity10.
QString activityArt(int i) { return QStringLiteral("activity%1").arg(i + 1, 2, 10, QLatin1Char('0')); }
} // namespace

ActivityChoice::ActivityChoice(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("ActivityChoice"));
    PupilRecord& g = pupilRecord();
    screenState().ActiveScreen = 3;
    setDesignSizeTwips(9600, 6645);
    setBackground(kLightGrey);
    setFont(designFont(8.25));
    setMouseTracking(true);

    // The old progress is dropped on opening, so it is gone even if the pupil then cancels; the
    // word list stays until the choice is confirmed.
    lessonInProgress().AllowedActivities.clear();
    g.LessonWordsDone = 0;
    g.RepeatLesson = false;
    g.HelpedSlots.clear();
    lessonInProgress().LessonListPos = 0;

    if (MainWindow* m = MainWindow::instance()) {
        m->updateReportMenu();
        m->enableManagement(false);
        m->enableGuide(false);
        m->enableHelp(true);
        if (g.LessonList.isEmpty())
            m->setTitle("LEXIPLUME (Niveau :" + spacedNumber(lessonInProgress().LevelNumber) + ")");
    }

    Etiquette1 = textLabel(this, "Choisir une ou plusieurs activit\xe9s.", kBlue, 12);
    Etiquette1->setGeometry(rectTw(120, 0, 9255, 375));

    PictureBank& bank = PictureBank::instance();
    bank.ensureLoaded();
    for (int i = 0; i < 10; ++i) {
        // Five to a row: i = 7 gives column 2 and row 1, so left 4080 and top 3060.
        const double left = kPictureLefts[i % 5], top = kPictureTops[i / 5];
        auto* pic = new PictureBox(this);
        pic->setObjectName(QStringLiteral("Image1_%1").arg(i));
        pic->setGeometry(rectTw(left, top, kPictureSide, kPictureSide));
        pic->setBackgroundColor(Qt::white);
        pic->setBorder(true);
        pic->setImage(bank.art(activityArt(i), pic->size()));
        // Tracking delivers moves without a pressed button, which showing the activity's name
        // relies on.
        pic->setMouseTracking(true);
        pic->installEventFilter(this);
        Image1[i] = pic;

        // The number stands over the picture's left part, the frame 3 pixels outside it.
        const QPoint at = pic->pos();
        Label2[i] = textLabel(this, QByteArray::number(i + 1), kDarkBlue, 12);
        Label2[i]->setAlignment(Qt::AlignCenter);
        Label2[i]->setGeometry(at.x(), at.y() - px(24), pic->width(), px(22));
        // Made after its picture, so it lies over it. The side of 1545 twips is the picture's 1455
        // plus 3 pixels of 15 twips on both sides.
        Shape1[i] = new RedFrame(this);
        Shape1[i]->setGeometry(at.x() - px(3), at.y() - px(3), tw(1545), tw(1545));
        Shape1[i]->hide();
    }

    Label3 = textLabel(this, {}, Qt::black, 12);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setGeometry(rectTw(240, 2340, 9135, 375));

    Label1 = textLabel(this, "D\xe9sires-tu apprendre les mots facultatifs?", kBlue, 12);
    Label1->move(ptTw(240, 4680));
    Label1->adjustSize();
    const char* options[2] = {"Oui", "Non"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(options[i]), this);
        o->setFont(designFont(12));
        o->setStyleSheet(QStringLiteral("QRadioButton { color: %1; }").arg(kBlue.name()));
        o->setGeometry(rectTw(i == 0 ? 5400 : 6480, 4656, 855, 390));
        Option1[i] = o;
    }
    (settings().OptionalWordsDefault ? Option1[0] : Option1[1])->setChecked(true);
    // The question is put for lists under 50 words when the setting allows it. Hidden, the buttons
    // still hold the default, which confirmActivityChoice reads all the same.
    const bool ask = g.LessonList.size() < 50 && settings().OptionalWordsChoice;
    Label1->setVisible(ask);
    for (auto* o : Option1) o->setVisible(ask);

    const QRect buttons[3] = {rectTw(120, 5400, 855, 975), rectTw(1080, 5370, 885, 1005), rectTw(8640, 5400, 855, 975)};
    for (int i = 0; i < 3; ++i) {
        auto* b = new PictureBox(this);
        b->setObjectName(QStringLiteral("Image5_%1").arg(i));
        b->setGeometry(buttons[i]);
        b->setBackgroundColor(kLightGrey);
        b->setButton(true);
        Image5[i] = b;
    }
    Image5[1]->setImage(bank.art(QStringLiteral("cancel"), Image5[1]->size()));
    Image5[2]->setImage(bank.screenPicture(500, Image5[2]->size()));
    connect(Image5[0], &PictureBox::released, this, [this] { confirmActivityChoice(); });
    connect(Image5[1], &PictureBox::released, this, [this] { returnToCard(); });
    connect(Image5[2], &PictureBox::released, this, [this] {
        unload();
        quitProgram();
    });

    afterEvent(this, [this] { drawButtonTexts(); });
    place();
}

void ActivityChoice::drawButtonTexts() {
    PictureBank& bank = PictureBank::instance();
    Image5[1]->setImage(bank.art(QStringLiteral("cancel"), Image5[1]->size()));
    Image5[1]->printAt(QStringLiteral("Annule"), designFont(8.25), ptPx(12, 47));
    drawContinueButton(*Image5[0], 46);
}

void ActivityChoice::confirmActivityChoice() {
    PupilRecord& g = pupilRecord();
    lessonInProgress().AllowedActivities.clear();
    // isVisibleTo asks whether the frame would show along with this screen, so the answer holds
    // even while the screen itself is hidden. The picks are gathered in picture order.
    for (int i = 0; i < 10; ++i)
        if (Shape1[i]->isVisibleTo(this)) lessonInProgress().AllowedActivities += activityLetter(i + 1);
    if (lessonInProgress().AllowedActivities.isEmpty()) {
        showLessonChoiceHelp();
        return;
    }
    // A pupil who picks his activities and already has a list goes on with it; anybody else
    // learns the words of the level just chosen.
    if (g.LastName.isEmpty() || g.LessonList.size() <= 30 || g.PupilActivities != "0") {
        // A named pupil whose PupilActivities is "0" skips this with 31 words or more; at 30 the
        // list is replaced.
        g.CurrentActivity = 0;
        g.LessonWordsDone = 0;
        g.HelpedSlots.clear();
        g.RepeatLesson = false;
        lessonInProgress().LessonListPos = 0;
        // Emptied before loading, then measured: 29 words send the pupil back to the card, 30 go
        // on to the lesson.
        g.LessonList.clear();
        loadLevelWords(lessonInProgress().LevelNumber, Option1[0]->isChecked());
        refreshLessonListStatus();
        if (g.LessonList.size() < 30) {
            warning("Le niveau" + spacedNumber(lessonInProgress().LevelNumber) +
                    " ne contient pas assez de mots.");
            // This unloads the screen, so startNextLesson must not be reached afterwards.
            returnToCard();
            return;
        }
    }
    startNextLesson();
}

void ActivityChoice::returnToCard() {
    reopenIdentificationCard();
    unload();
}

// Watches the ten pictures. Their presses are consumed here and do not reach the screen's own
// mousePressEvent; only the left button toggles the frame.
bool ActivityChoice::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 10; ++i) {
        if (watched != Image1[i]) continue;
        switch (event->type()) {
        case QEvent::Enter:
            Label3->setText(fromCp1252(activityLayout(i + 1).name));
            break;
        case QEvent::MouseMove:
            Label3->setText(fromCp1252(activityLayout(i + 1).name));
            return true; // not the background's move, which would clear the name again
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) Shape1[i]->setVisible(!Shape1[i]->isVisibleTo(this));
            return true;
        case QEvent::MouseButtonDblClick:
            return true; // the first click of the pair has already chosen
        default: break;
        }
    }
    return Screen::eventFilter(watched, event);
}

// A move that gets here is off the pictures, since the filter keeps theirs.
void ActivityChoice::mouseMoveEvent(QMouseEvent* event) {
    if (!Label3->text().isEmpty()) Label3->clear();
    Screen::mouseMoveEvent(event);
}

// Does nothing unless a report lies over the screen. The captions are redrawn through afterEvent,
// once the overlay has been closed.
void ActivityChoice::backgroundClicked() {
    if (!screenState().ReportOverlay) return;
    closeReportOverlay();
    afterEvent(this, [this] { drawButtonTexts(); });
}

void ActivityChoice::mousePressEvent(QMouseEvent* event) {
    backgroundClicked();
    Screen::mousePressEvent(event);
}

// Qt sends the second press of a quick pair as a double click, not as a press, so it needs the
// same treatment.
void ActivityChoice::mouseDoubleClickEvent(QMouseEvent* event) {
    backgroundClicked();
    Screen::mouseDoubleClickEvent(event);
}

} // namespace lexi::ui
