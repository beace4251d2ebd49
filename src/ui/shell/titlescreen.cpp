/*
 * Runs the start-up sequence behind a full-screen title. load measures the screen, builds the
 * controls, then checks the data files and fills the global banks, and ends by starting a timer.
 * The timer's tick loads the pictures, waits out the title's time and reads the settings, whose
 * pupil folder decides the way on: straight to handOver, or first an explanation with a button
 * that leads there. handOver opens the main window and disposes of this form, so it must run once.
 */
#include "ui/shell/titlescreen.h"

#include "core/codec.h"
#include "core/data/files.h"
#include "core/data/levelfile.h"
#include "core/data/passwordfile.h"
#include "core/data/sentencebank.h"
#include "core/data/wordbank.h"
#include "core/shell/summary.h"
#include "core/state/accessstate.h"
#include "core/state/banks.h"
#include "core/state/clock.h"
#include "core/state/display.h"
#include "core/state/globals.h"
#include "core/state/paths.h"
#include "core/state/scale.h"
#include "core/state/settings.h"
#include "ui/common/controls.h"
#include "ui/common/dialogs.h"
#include "ui/common/pace.h"
#include "ui/common/picturebank.h"
#include "ui/common/picturebox.h"
#include "ui/common/scaling.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/program.h"
#include "ui/shell/screens.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace lexi::ui {

// These texts are Windows-1252 bytes. The literal is cut after \xc9 because the following d would
// be taken as another hexadecimal digit.
const char* const kPublisherName = "\xc9" "ditions LEXIPLUME";
const char* const kAuthorName = "L'\xe9quipe LEXIPLUME";
const char* const kYear = "2026";


TitleScreen::TitleScreen() {
    setObjectName(QStringLiteral("TitleScreen"));
    setWindowTitle(QStringLiteral("LEXIPLUME"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    Minuterie1 = new AnimTimer(this);
    Minuterie1->setInterval(2);
    connect(Minuterie1, &AnimTimer::timeout, this, &TitleScreen::tick);
}

// Needs the form's final width and every control already created, since it places them all without
// testing for null.
void TitleScreen::layoutControls() {
    // Offsets in design twips: the title picture is centred on the screen and the labels keep
    // their places on it.
    const double screenTwips = width() / drawScale() * 15.0;
    const double sf = 1.0; // tw() applies the scale; positions below are design twips
    // With a width of 1920 and a draw scale of 2, screenTwips is 1920 / 2 * 15 = 14400 and offset
    // is (14400 - 9900) / 2 + 105 = 2355. The picture, placed at -105, then starts at 2250 and
    // leaves 2250 on its right as well. Only x is shifted; y stays as given.
    const double offset = (screenTwips - 9900.0 * sf) / 2.0 + 105.0;
    auto place = [&](QWidget* w, double x, double y, double cw, double ch) {
        w->setGeometry(rectTw(x + offset, y, cw, ch));
    };
    place(Dessin1, -105, -240, 9900, 7170);
    place(Etiquette4, 240, 4320, 3855, 615);
    place(Etiquette3, 360, 4920, 3735, 615);
    place(Etiquette2, 360, 5520, 2175, 420);
    place(Forme1, 4320, 4200, 5055, 2175);
    place(Etiquette1, 4440, 4440, 4815, 1335);
    place(Commande1, 6120, 5880, 1335, 375);
}

bool TitleScreen::load() {
    // Taken before any other work, so that the time spent loading is part of the elapsed time tick
    // passes to titleDelayMs.
    m_startTime = clock().now();
    resetForNextPupil();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect geo = screen ? screen->geometry() : QRect(0, 0, 640, 480);
    // The scale comes before the controls because their fonts and positions are derived from it.
    // Without a screen, 640 by 480 at 96 dots per inch is assumed.
    computeScaleFactor(geo.width(), geo.height(), screen ? screen->logicalDotsPerInchX() : 96.0);
    displayState().DrawScale = displayState().ScaleFactor * displayState().PixelRatio;
    applyScaledStyle();

    setGeometry(geo);
    // Created first so that it lies beneath the labels, the shape and the button: Qt stacks later
    // siblings on top.
    Dessin1 = new PictureBox(this);
    Dessin1->setBorder(true);
    Etiquette4 = textLabel(this, kPublisherName, Qt::white, 18);
    Etiquette4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Etiquette3 = textLabel(this, kAuthorName, Qt::white, 18);
    Etiquette2 = textLabel(this, kYear, Qt::white, 13.5);
    auto* shape = new ShapeItem(this, ShapeItem::RoundedRectangle);
    shape->setFill(QColor(192, 192, 192));
    Forme1 = shape;
    // The shape, Etiquette1 and the button stay hidden unless tick finds a first run.
    Forme1->hide();
    Etiquette1 = textLabel(this, {}, Qt::black, 9.75);
    Etiquette1->setWordWrap(true);
    Etiquette1->hide();
    Commande1 = new QPushButton(QStringLiteral("&Continuer"), this);
    Commande1->setFont(designFont(9.75));
    Commande1->setAutoDefault(true); // Enter on the focused button continues
    Commande1->hide();
    connect(Commande1, &QPushButton::clicked, this, &TitleScreen::continueFirstRun);
    layoutControls();
    // Comes after layoutControls because the picture is requested at the size the box has just
    // been given.
    Dessin1->setImage(PictureBank::instance().art(QStringLiteral("title"), Dessin1->size()));

    // Set before showing, since Qt hides a visible window when its flags change.
    setWindowFlag(Qt::FramelessWindowHint);
    showFullScreen();
    processEvents(); // the title shows before the banks are read

    paths().PasswordFilePath = paths().AppFolder + "motpasse";
    // Returns false so that a failed check can report and leave load in one statement. The return
    // is reached when the program's end has been replaced through setProgramEnd; the default end
    // never comes back.
    auto refuse = [](const QString& path) {
        warning(fromCp1252("Le fichier \xab") + path + fromCp1252("\xbb est absent ou d\xe9" "fectueux."));
        quitProgramAfterFailure();
        return false;
    };
    // Damage the program can recognise is said at once, rather than met later as a lesson of
    // word 0, a picture-less program or a new pupil with no word left.
    for (const char* name : {"listemot.mot", "phrases.mot"}) {
        const QString path = paths().AppFolder + QLatin1String(name);
        const bool pictures = QByteArray(name) == "listemot.mot";
        const auto data = readWholeFile(path);
        // A bank reaches the global state only after it was read and found sound; the test on data
        // comes first because an unread file has no content to check.
        if (!data || !(pictures ? wordBankIsSound(*data) : sentenceBankIsSound(*data))) return refuse(path);
        (pictures ? banks().WordBankText : banks().SentenceBankText) = *data;
    }
    // The number of whole records in the sentence bank, which the level files are checked against;
    // it can be computed only once the loop above has filled the bank.
    const int sentences = int(banks().SentenceBankText.size() / kSentenceRecord);
    for (int level = 1; level <= kLevelCount; ++level) {
        // A level never made has no file; one that is there must hold word numbers of the bank.
        const QString path = paths().AppFolder + QString::fromLatin1(levelFileName(level));
        if (!QFileInfo::exists(path)) continue;
        const auto data = readWholeFile(path);
        if (!data || !levelFileIsSound(*data, sentences)) return refuse(path);
    }
    loadPasswordFile(paths().PasswordFilePath, accessState());
    // The interval of 1 is also a mark: tick recognises its first call by it.
    Minuterie1->start(1);
    return true;
}

// Runs in two passes. The first, at interval 1, loads the pictures and replaces the interval with
// the title's remaining delay; the next finds another interval and goes on to the settings.
void TitleScreen::tick() {
    if (!PictureBank::instance().ensureLoaded()) {
        // Stopped before the message, so that no further tick comes while the box is up.
        Minuterie1->stop();
        warning("Le fichier \xab\xbb est absent ou d\xe9" "fectueux.");
        quitProgram();
        return;
    }
    if (Minuterie1->interval() == 1) {
        Minuterie1->setInterval(titleDelayMs(clock().now() - m_startTime));
        return;
    }
    // From here the work must happen once, and a repeating timer would open a second main window.
    Minuterie1->stop();
    loadSettingsAtStartup();
    // An empty pupil folder is what marks a first run; otherwise the path is made to end with
    // exactly the separator it may lack.
    if (!settings().StudentFolder.isEmpty()) {
        Dessin1->clear();
        if (!settings().StudentFolder.endsWith(pathSeparator())) settings().StudentFolder += pathSeparator();
#ifdef Q_OS_WIN
        // Pupil files on a diskette always live in its root.
        if (settings().StudentFolder.startsWith(QLatin1String("A:")) ||
            settings().StudentFolder.startsWith(QLatin1String("B:")))
            settings().StudentFolder = settings().StudentFolder.left(2) + QLatin1Char('\\');
#endif
        handOver(false);
        return;
    }
    accessState().ManagementMode = -99;
    // Gives the settings screen a folder to start from, as none was stored.
    settings().StudentFolder = currentFolder();
    Etiquette2->hide();
    Etiquette3->hide();
    Etiquette4->hide();
    Forme1->show();
    Etiquette1->setText(
        fromCp1252("Comme vous utilisez ce logiciel pour la premi\xe8re fois, nous allons vous demander "
                   "de d\xe9"
                   "finir certaines options du logiciel." +
                   kCrLf + kCrLf + "Vous pourrez toujours modifier ces choix."));
    Etiquette1->show();
    // The text and the button lie within the shape's rectangle, so both are raised above it.
    Etiquette1->raise();
    Commande1->show();
    Commande1->raise();
    Commande1->setFocus();
}

void TitleScreen::continueFirstRun() {
    Dessin1->clear();
    handOver(true);
}

void TitleScreen::handOver(bool firstRun) {
    auto* main = new MainWindow;
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    // Cover the screen even where no window manager maximises windows (kiosk sessions).
    if (QScreen* screen = QGuiApplication::primaryScreen()) main->setGeometry(screen->availableGeometry());
    // Shown before this form closes, so that a window remains open throughout; by default Qt quits
    // when the last one closes. The screens opened next also need its desk.
    main->showMaximized();
    if (firstRun) openSettingsScreen();
    else openIdentificationCard();
    // Must be set before close, which calls closeEvent before it returns.
    m_closingByCode = true;
    close();
    emit finished();
    // Deferred because this runs inside a signal of the timer or the button, both children of the
    // form: deleting at once would destroy the sender during its own call.
    deleteLater();
}

void TitleScreen::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!m_painted) {
        // Set before the signal, so that a repaint caused by a receiver does not emit it again.
        m_painted = true;
        emit firstPainted();
    }
}

void TitleScreen::closeEvent(QCloseEvent* event) {
    event->accept();
    // A spontaneous close comes from the window system, such as the user closing the title, and
    // ends the program. A close made by code just lets the form go.
    if (!m_closingByCode && event->spontaneous()) quitProgram();
}

} // namespace lexi::ui
