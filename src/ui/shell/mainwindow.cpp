/*
 * Builds the program's window: a menu bar over a black desk on which the screens stand as child
 * widgets. The constructor works out the display scale, creates the desk, fills the menus and
 * installs the hooks for messages and totals; the destructor takes those hooks back. Menu actions
 * hand over to the access and program routines, while the enable and update methods switch entries
 * as the pupil's state changes. Resizing the desk makes the hosted screens take their places
 * again, and closing the window saves a signed-in pupil.
 */
#include "ui/shell/mainwindow.h"

#include "core/codec.h"
#include "core/shell/summary.h"
#include "core/state/display.h"
#include "core/state/globals.h"
#include "core/state/lessoninprogress.h"
#include "core/state/paths.h"
#include "core/state/pupilrecord.h"
#include "core/state/scale.h"
#include "core/state/screenstate.h"
#include "ui/common/dialogs.h"
#include "ui/common/picturebank.h"
#include "ui/common/scaling.h"
#include "ui/common/screen.h"
#include "ui/shell/access.h"
#include "ui/shell/program.h"
#include "ui/shell/screens.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSvgRenderer>

namespace lexi::ui {

namespace {
// Set by the constructor and cleared by the destructor; outside that span instance() and
// desktopWidget() give null, which callers have to test.
MainWindow* gMain = nullptr;
const char* const kProduct = "LEXIPLUME";

// The publisher's addresses shown by "Éditeur"; kept together so they are easy to change.
const char* const kPublisherSites[2] = {"https://www.lexiplume.fr", "https://ecole.lexiplume.fr"};
} // namespace

MainWindow* MainWindow::instance() { return gMain; }

QWidget* desktopWidget() { return gMain ? gMain->desk() : nullptr; }

MainWindow::MainWindow() {
    gMain = this;
    setObjectName(QStringLiteral("MainWindow"));
    resetForNextPupil();
    if (QScreen* s = QGuiApplication::primaryScreen())
        computeScaleFactor(s->geometry().width(), s->geometry().height(), s->logicalDotsPerInchX());
    // DrawScale is a product worked out here once, after the scale factor is known: a factor of
    // 1.5 at pixel ratio 2 gives 3.
    displayState().DrawScale = displayState().ScaleFactor * displayState().PixelRatio;
    screenState().ActiveScreen = 0;
    setWindowTitle(QString::fromLatin1(kProduct));
    const QImage icon = PictureBank::instance().art(QStringLiteral("icon"), QSize(64, 64));
    if (!icon.isNull()) setWindowIcon(QPixmap::fromImage(icon));

    m_desk = new QWidget(this);
    m_desk->setObjectName(QStringLiteral("desk"));
    QPalette pal = m_desk->palette();
    pal.setColor(QPalette::Window, Qt::black);
    m_desk->setPalette(pal);
    // A child widget does not paint its palette's window colour unless it is told to fill its
    // background.
    m_desk->setAutoFillBackground(true);
    setCentralWidget(m_desk);
    m_desk->installEventFilter(this); // screens take their places again when the desk changes size
    QPalette own = palette();
    own.setColor(QPalette::Window, Qt::black);
    setPalette(own);

    // The menus must exist before the hooks, because updateMasteredTotal writes to the total
    // action that buildMenus creates.
    buildMenus();
    installScreenOpeners();
    hooks().updateMasteredTotal = [this] { updateMasteredTotal(); };
    hooks().unloadLessonScreens = [] { unloadLessonScreens(); };
    // A pupil's file that cannot be written asks the person in front: Retry or give the work up.
    hooks().askRetry = [](const QByteArray& text) { return askRetryCancel(text); };
    hooks().inform = [](const QByteArray& text) { information(text); };
    resize(sizePx(640, 480));
}

MainWindow::~MainWindow() {
    // The check leaves the hooks of a newer window alone. They are emptied because
    // updateMasteredTotal captured this window and would otherwise be called on a destroyed
    // object.
    if (gMain == this) {
        gMain = nullptr;
        hooks().updateMasteredTotal = nullptr;
        hooks().unloadLessonScreens = nullptr;
        hooks().askRetry = nullptr;
        hooks().inform = nullptr;
    }
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setFont(designFont(9, false));
    // A light bar over the black window, whatever the desktop's theme.
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, QColor(212, 208, 200));
    barPalette.setColor(QPalette::Button, QColor(212, 208, 200));
    barPalette.setColor(QPalette::WindowText, Qt::black);
    barPalette.setColor(QPalette::ButtonText, Qt::black);
    barPalette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    barPalette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    bar->setPalette(barPalette);

    quitte = bar->addMenu(QStringLiteral("&Quitter"));
    quitte->setFont(bar->font());
    // The menu's own action stands for it in the bar, so enabling or disabling that action governs
    // the whole menu.
    quitteAction = quitte->menuAction();
    // Work a management screen has not saved is left only once the person agrees.
    quitter[0] = quitte->addAction(QString::fromUtf8("&Redémarrer le logiciel"), [] {
        if (leavingConfirmed()) restartProgram();
    });
    // quitProgram saves and sums up itself: doing it here first would ask a second time about a
    // save that the person has just given up.
    quitter[1] = quitte->addAction(QStringLiteral("&Quitter le logiciel"), [] {
        if (leavingConfirmed()) quitProgram();
    });

    bilan = bar->addAction(QStringLiteral("&Bilan"), [] { openLearningReport(); });

    gestionnaire = bar->addMenu(QStringLiteral("&Gestionnaire"));
    gestionnaire->setFont(bar->font());
    gestionnaireAction = gestionnaire->menuAction();
    // The dash holds place 4 for the separator, so that a position in this list is the index that
    // managementEntryChosen and requiredAccessLevel work with.
    const char* const entries[9] = {"&Inscrire des utilisateurs",
                                    "&Supprimer des inscriptions",
                                    "&Modifier des inscriptions",
                                    "&Afficher les résultats ",
                                    "-",
                                    "Modifier les &paramètres de gestion",
                                    "Modifier le contenu des &niveaux",
                                    "Modifier les p&hrases",
                                    "Modifier le m&ot de passe"};
    for (int i = 0; i < 9; ++i) {
        if (i == 4) {
            gestion[i] = gestionnaire->addSeparator();
            continue;
        }
        // The index is captured by value, so each action keeps its own number after the loop has
        // moved on.
        gestion[i] = gestionnaire->addAction(QString::fromUtf8(entries[i]), [i] { managementEntryChosen(i); });
    }

    info = bar->addMenu(QStringLiteral("&Informations"));
    info->setFont(bar->font());
    infor[0] = info->addAction(QString::fromUtf8("É&diteur"), [this] { onEditeur(); });
    infor[1] = info->addAction(QStringLiteral("&Guide"), [] { guideChosen(); });

    aide = bar->addAction(QStringLiteral("&Aide"), [this] { onAide(); });
    // An entry without text or handler: it shows the mastered total and stays hidden until
    // updateMasteredTotal counts at least one word.
    total = bar->addAction(QString());
    total->setVisible(false);
}

void MainWindow::setTitle(const QByteArray& title) { setWindowTitle(fromCp1252(title)); }

void MainWindow::tile() {
    // The cast passes over children that are not screens; a screen being unloaded may still be a
    // child of the desk and is not moved.
    for (QObject* o : m_desk->children())
        if (auto* s = qobject_cast<Screen*>(o); s && !s->isUnloading()) s->place();
}

void MainWindow::enableQuit(bool on) { quitteAction->setEnabled(on); }
void MainWindow::enableReport(bool on) { bilan->setEnabled(on); }
void MainWindow::enableManagement(bool on) { gestionnaireAction->setEnabled(on); }
void MainWindow::enableGuide(bool on) { infor[1]->setEnabled(on); }
void MainWindow::enableHelp(bool on) { aide->setEnabled(on); }

// The report can be opened once the progress differs from that of a new pupil; an untouched record
// leaves the entry grey.
void MainWindow::updateReportMenu() { bilan->setEnabled(pupilRecord().WordProgress != freshWordProgress()); }

void MainWindow::updateMasteredTotal() {
    const int n = countMastered(pupilRecord().WordProgress);
    total->setVisible(n > 0);
    total->setText(fromCp1252(masteredTotalCaption(n)));
}

void MainWindow::onAide() {
    const QByteArray crlf = kCrLf;
    if (screenState().ActiveScreen == 1) {
        // The literal is cut after \xc9 because a hexadecimal escape takes in all the hex digits
        // that follow it, and the c of the next word is one.
        warning("Remplir la fiche en indiquant d'abord" + crlf + "num\xe9ro d'un groupe entre 0 et 99." + crlf + crlf +
                "\xc9" "crire ensuite ton pr\xe9nom et ton nom." + crlf + crlf + "Apr\xe8s chaque information, appuyer sur" +
                crlf + "la touche TAB ou ENTER." + crlf);
    } else if (screenState().ActiveScreen == 3) {
        showLessonChoiceHelp();
    }
}

void MainWindow::onEditeur() {
    const QByteArray crlf = kCrLf;
    QByteArray text = "Pour vous informer sur nos logiciels," + crlf + "visitez un de nos sites Internet :" + crlf;
    for (const char* site : kPublisherSites) text += QByteArray(site) + crlf;
    text += crlf;
    text += QByteArray("Images : Twemoji, par Twitter, Inc et d'autres contributeurs,") + crlf +
            "sous licence CC-BY 4.0 (https://creativecommons.org/licenses/by/4.0/)." + crlf;
    messageBox(text, BoxIcon::None, BoxButtons::Ok, "\xc9" "diteur");
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The window's own close button ends the program, which saves and sums up (asking Retry or
    // Cancel when the save fails). A close asked by the system (logout, shutdown) only saves,
    // without a box nobody may be there to answer; the session takes care of the rest.
    if (event->spontaneous() && !leavingConfirmed()) {
        event->ignore();
        return;
    }
    event->accept();
    // spontaneous() is true for a close that comes from the window system and false for a close()
    // call in the program, so the lines after this branch serve the second kind and run without
    // the leaving question.
    if (event->spontaneous()) {
        quitProgram();
        return;
    }
    // Opening a management screen clears both values, so a pupil already signed out that way is
    // not written again.
    if (!paths().StudentFilePath.isEmpty() && lessonInProgress().PupilSignedIn) {
        savePupilWithoutAsking();
        showDailySummary();
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (screenState().ActiveScreen == 4) screenState().RepaintPending = true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The desk already has its new size when this event arrives, so place() can measure it. The
    // event is passed on rather than swallowed, and the desk still handles it itself.
    if (watched == m_desk && event->type() == QEvent::Resize) tile();
    return QMainWindow::eventFilter(watched, event);
}

} // namespace lexi::ui
