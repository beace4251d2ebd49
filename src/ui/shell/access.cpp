/*
 * Takes a choice from the management menu or the guide through to an open screen. The choice saves
 * the signed-in pupil, clears the lesson state and stores the wanted entry with the access it
 * needs; then the screen opens directly or the password prompt comes first. The prompt sets the
 * access level and calls openManagementScreen itself, so both paths meet there and the stored need
 * is tested again.
 */
#include "ui/shell/access.h"

#include "core/codec.h"
#include "core/data/passwordfile.h"
#include "core/data/pupilfile.h"
#include "core/state/accessstate.h"
#include "core/state/globals.h"
#include "core/state/lessoninprogress.h"
#include "core/state/paths.h"
#include "core/state/pupilrecord.h"
#include "core/state/screenstate.h"
#include "ui/common/dialogs.h"
#include "ui/common/scaling.h"
#include "ui/reports/learningreport.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/screens.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lexi::ui {

namespace {
// Both values are set by managementEntryChosen or guideChosen before askOrOpen and read in
// openManagementScreen, which may run much later, once the prompt is answered.
bool gGuideAsked = false;
int gRequired = 0;

void prepareForManagement() {
    if (screenState().ReportOverlay) {
        screenState().ReportOverlay = false;
        unloadLessonScreens();
    }
    if (!paths().StudentFilePath.isEmpty() && lessonInProgress().PupilSignedIn)
        writePupilFile(paths().StudentFilePath);
    resetLessonState();
    resetForNextPupil();
}

// Without a desk to carry the prompt, the call falls through to openManagementScreen, whose own
// check then refuses a level that is too low.
void askOrOpen(bool prompt) {
    if (prompt) {
        if (QWidget* desk = desktopWidget()) {
            auto* p = new PasswordPrompt(desk);
            p->show();
            p->raise();
            p->Texte1->setFocus();
            return;
        }
    }
    openManagementScreen();
}
} // namespace

int requiredAccessLevel(int entry) {
    // Menu index 4 is the separator, so the entries before it read the position one higher and
    // those after it read their own index: entry 3 reads 4 and entry 5 reads 5.
    if (entry >= 0 && entry <= 3) return accessRightAt(accessState().AccessRights, entry + 1);
    if (entry >= 5 && entry <= 7) return accessRightAt(accessState().AccessRights, entry);
    // The password editor and the guide follow which passwords exist.
    return accessState().hasPassword2() ? 2 : accessState().hasPassword1() ? 1 : 0;
}

// Level 2 opens everything, and any level other than 0 opens the guide; otherwise the level must
// equal the need. With need 2 and level 1 a management entry is refused while the guide opens.
bool accessGranted(int required, bool guide) {
    const int level = accessState().AccessLevel;
    if (required == 0 || required == level || level == 2) return true;
    return guide && level != 0;
}

void managementEntryChosen(int i) {
    prepareForManagement();
    if (i == 4) return;
    gGuideAsked = false;
    accessState().ManagementMode = qint16(i);
    gRequired = requiredAccessLevel(i);
    // The prompt is skipped in the same cases where accessGranted says yes to a management entry,
    // so a level already held is not asked for again.
    askOrOpen(gRequired != 0 && gRequired != accessState().AccessLevel && accessState().AccessLevel != 2);
}

void guideChosen() {
    // The pupil's report shown over the card goes with him; it must not stay over the guide.
    if (screenState().ReportOverlay) {
        screenState().ReportOverlay = false;
        closeLearningReport();
    }
    if (!paths().StudentFilePath.isEmpty() && lessonInProgress().PupilSignedIn)
        writePupilFile(paths().StudentFilePath);
    resetLessonState();
    gGuideAsked = true;
    accessState().ManagementMode = 99;
    gRequired = requiredAccessLevel(99);
    askOrOpen(accessState().AccessLevel == 0 && gRequired != 0);
}

void openManagementScreen() {
    PupilRecord& g = pupilRecord();
    if (!accessGranted(gRequired, gGuideAsked)) {
        warning("Mot de passe inexact");
        return;
    }
    g.LessonWordsDone = 0;
    g.RepeatLesson = false;
    g.HelpedSlots.clear();
    lessonInProgress().LessonListPos = 0;
    // The code is copied before ManagementMode goes back to 0, since the opening below still needs
    // it; for the guide the mode stays 99.
    int code = accessState().ManagementMode;
    if (!gGuideAsked) accessState().ManagementMode = 0;
    // Off before the screen opens: each screen gives back what it offers ("&Quitter" on every one).
    MainWindow* m = MainWindow::instance();
    auto enableMenus = [m](bool on) {
        if (!m) return;
        m->enableQuit(on);
        m->enableManagement(on);
        m->enableHelp(on);
        m->enableGuide(on);
        if (on) m->updateReportMenu();
        else m->enableReport(false);
    };
    enableMenus(false);
    if (!openManagementScreenByCode(code)) {
        enableMenus(true); // no such screen: the card stays as it was
        return;
    }
    // Signing out waits until the screen has opened; with the flag and the path cleared, closing
    // the window later does not write the pupil's file.
    lessonInProgress().PupilSignedIn = false;
    paths().StudentFilePath.clear();
    tileScreens();
    closeIdentificationCard();
}

void openLearningReport() { openPupilReport(); }

void showLessonChoiceHelp() {
    const QByteArray crlf = kCrLf;
    information("Pour choisir une le\xe7on, il faut cliquer sur son num\xe9ro avec la souris." + crlf + crlf +
                "Pour annuler une le\xe7on d\xe9j\xe0 choisie, il suffit de la s\xe9lectionner une seconde fois." + crlf +
                crlf + "On peut effectuer plusieurs choix." + crlf + crlf +
                "Pour faire les exercices choisis, cliquer sur le bouton CONTINUE avec la souris.");
}

PasswordPrompt::PasswordPrompt(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("PasswordPrompt"));
    setDesignSizeTwips(4995, 2400);
    setBackground(QColor(0, 0, 128));
    auto* e2 = new QLabel(QString::fromUtf8("Pour accéder au menu choisi, il faut écrire un mot de passe."), this);
    e2->setGeometry(rectTw(240, 120, 4575, 495));
    e2->setFont(designFont(10.5));
    e2->setWordWrap(true);
    e2->setStyleSheet(QStringLiteral("color: rgb(128,128,0);"));
    auto* e1 = new QLabel(QStringLiteral("Mot de passe :"), this);
    e1->setGeometry(rectTw(360, 960, 1935, 375));
    e1->setFont(designFont(12));
    e1->setStyleSheet(QStringLiteral("color: rgb(192,192,192);"));
    Texte1 = new TextBox(this);
    Texte1->setObjectName(QStringLiteral("Texte1"));
    Texte1->setGeometry(rectTw(2160, 960, 2415, 420));
    Texte1->setFont(designFont(12));
    Texte1->setEchoMode(QLineEdit::Password);
    Texte1->setMaxLength(12);
    Texte1->setStyleSheet(QStringLiteral("background: rgb(192,192,192);"));
    // Letters are taken in upper case, so the case typed does not matter; a character outside 0-9
    // and A-Z, accented letters included, gives no result.
    Texte1->setKeyFilter([](QChar typed, TextBox&) -> std::optional<QChar> {
        const QChar c = typed.toUpper();
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return c;
        return std::nullopt;
    });
    connect(Texte1, &TextBox::returnPressed, this, [this] { answer(true); });
    const char* captions[2] = {"&OK", "&Annuler"};
    const double lefts[2] = {960, 2880};
    for (int i = 0; i < 2; ++i) {
        Commande1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Commande1[i]->setGeometry(rectTw(lefts[i], 1800, 1095, 375));
        Commande1[i]->setFont(designFont(10.5));
        connect(Commande1[i], &QPushButton::clicked, this, [this, i] { answer(i == 0); });
    }
    Commande1[0]->setDefault(true);
    place();
}

void PasswordPrompt::place() { move(ptTw(2265, 1620)); }

void PasswordPrompt::answer(bool ok) {
    // The level drops to 0 first, so an empty, wrong or cancelled answer also takes back a level
    // granted earlier.
    accessState().AccessLevel = 0;
    QByteArray typed = Texte1->text().toLatin1();
    Texte1->clear();
    if (ok && !typed.isEmpty()) {
        if (verifyPassword(typed, accessState().FirstPasswordHash)) accessState().AccessLevel = 1;
        // The second password is tested last, so level 2 wins if the typed text matches both.
        if (verifyPassword(typed, accessState().SecondPasswordHash)) accessState().AccessLevel = 2;
    }
    wipe(typed);
    unload();
    openManagementScreen();
}

} // namespace lexi::ui
