/*
 * Signs a pupil in from a group number and two names, registers a new one, or opens a single level
 * for practice. signIn() checks the three boxes, reads the pupil's file into the shared
 * pupilRecord(), then starts a lesson, opens the activity choice, shows the level buttons or asks
 * about a registration. A yes leads through answerQuestion() and openLevelFrame() to
 * acceptLevelRange(), which builds the word list and writes the file at the path signIn()
 * prepared. Focus drives the state of the controls: focusOn() and eventFilter() both end in
 * focusArrived().
 */
#include "ui/setup/identificationcard.h"

#include "core/codec.h"
#include "core/data/files.h"
#include "core/data/levelfile.h"
#include "core/data/pupilfile.h"
#include "core/lesson/scheduler.h"
#include "core/setup/identification.h"
#include "core/state/globals.h"
#include "core/state/lessoninprogress.h"
#include "core/state/paths.h"
#include "core/state/pupilrecord.h"
#include "core/state/screenstate.h"
#include "core/state/settings.h"
#include "ui/common/controls.h"
#include "ui/common/dialogs.h"
#include "ui/common/pace.h"
#include "ui/common/picturebank.h"
#include "ui/common/picturebox.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/messagepanel.h"
#include "ui/shell/program.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace lexi::ui {

namespace {
const QColor kDarkBlue(0, 0, 128);
// What a name box holds of a pasted text, far beyond any name, so that a name too long is seen.
constexpr int kPastedNameRoom = 200;
const QColor kLightCyan(128, 255, 255);
const QColor kRed(255, 0, 0);

// Labels and boxes show line breaks as "\n"; the program's texts carry CR LF.
QString shown(const QByteArray& text) { return fromCp1252(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Focus that comes back with the window (after a message box) is not the pupil moving.
bool movedByPupil(QEvent* event) {
    // The cast holds for focus events only, so the caller must have tested the event's type first.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

QPushButton* button(QWidget* parent, const char* caption, QRect geometry) {
    auto* b = new QPushButton(fromCp1252(caption), parent);
    b->setGeometry(geometry);
    b->setAutoDefault(true); // Enter on a focused button presses it
    return b;
}

// The frame starts hidden: signIn() shows the registration frame and openLevelFrame() the level
// frame, each when its step is reached.
QGroupBox* redFrame(QWidget* parent, const QByteArray& caption, QRect geometry) {
    auto* f = new QGroupBox(fromCp1252(caption), parent);
    f->setGeometry(geometry);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, kRed);
    pal.setColor(QPalette::WindowText, Qt::white);
    f->setPalette(pal);
    f->setAutoFillBackground(true);
    f->hide();
    return f;
}

// Under the application's style sheet a frame does not hand its font down: its controls get the
// screen's font themselves (labels that size to their text get it before they are sized).
void screenFont(QGroupBox* frame) {
    // findChildren() sees only the controls that exist already, so this runs after the frame has
    // been filled, and it replaces the font set on them before.
    for (QWidget* w : frame->findChildren<QWidget*>()) w->setFont(designFont(9.75));
}

// A first name needs two characters to be shown: "Al" gives "Al -- LEXIPLUME", while "A" or an
// empty name gives "LEXIPLUME".
QByteArray cardTitle() {
    const Globals& g = G();
    return g.FirstName.size() > 1 ? g.FirstName + " -- LEXIPLUME" : QByteArray("LEXIPLUME");
}

// The focus leaves a frame before it hides, so that hiding it does not push the focus on to
// another control (whose focus handler would then run).
void releaseFocusFrom(QWidget* container) {
    // isAncestorOf() is false for the container itself, so only the focus of a control inside it
    // is cleared; a focus elsewhere on the card is left alone.
    QWidget* f = QApplication::focusWidget();
    if (f && container->isAncestorOf(f)) f->clearFocus();
}
} // namespace

IdentificationCard::IdentificationCard(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("IdentificationCard"));
    screenState().ActiveScreen = 1;
    setDesignSizeTwips(9600, 6645);
    setBackground(kDarkBlue);
    setFont(designFont(9.75));
    buildCard();
    buildLevelControls();

    lessonInProgress().LevelNumber = 0;
    if (MainWindow* m = MainWindow::instance()) {
        m->setTitle(cardTitle());
        m->enableManagement(true);
        m->enableQuit(true);
        m->enableGuide(true);
        m->enableHelp(true);
        m->updateReportMenu();
    }
    // Both build steps must be done by now: this captions the level buttons, then either focuses
    // the group box or hides the card through levelView(), and the focus handling compares against
    // the controls of both.
    prepareLevelButtons();

    PictureBank::instance().ensureLoaded();
    // The picture is asked for at the size buildCard() gave the box, so the box must have its
    // geometry first.
    Image5->setImage(PictureBank::instance().screenPicture(500, Image5->size()));
    place();
}

// Creates the card, its text boxes, the registration frame, the bubble and the quit picture, with
// places given in twips of the 9600 by 6645 design. Forme1 comes first because Qt stacks later
// siblings above earlier ones: made after the labels and boxes, the filled rectangle would cover
// them.
void IdentificationCard::buildCard() {
    auto* card = new ShapeItem(this, ShapeItem::RoundedRectangle);
    card->setFill(kLightCyan);
    card->setBorder(Qt::black, lineWidth(3));
    Forme1 = card;
    Forme1->setGeometry(rectTw(3240, 1740, 5535, 2520));

    etiquette2[3] = textLabel(this, "Fiche d'identification", Qt::black);
    etiquette2[3]->setFont(designFont(12));
    etiquette2[3]->move(ptTw(4800, 1800));
    etiquette2[3]->adjustSize();
    etiquette2[0] = textLabel(this, "Le num\xe9ro de ton groupe : (un nombre entre 0 et 99)", Qt::black);
    etiquette2[0]->setGeometry(rectTw(3480, 2160, 2775, 495));
    etiquette2[0]->setWordWrap(true);
    etiquette2[2] = textLabel(this, "Ton pr\xe9nom :", Qt::black);
    etiquette2[2]->move(ptTw(3480, 2760));
    etiquette2[2]->adjustSize();
    etiquette2[1] = textLabel(this, "Ton nom :", Qt::black);
    etiquette2[1]->move(ptTw(3810, 3240));
    etiquette2[1]->adjustSize();

    const QRect fieldPlaces[3] = {rectTw(6240, 2240, 495, 360), rectTw(4920, 2760, 3615, 360),
                                  rectTw(4920, 3240, 3615, 360)};
    for (int i = 0; i < 3; ++i) {
        auto* box = new TextBox(this);
        box->setObjectName(QStringLiteral("eleve%1").arg(i));
        box->setGeometry(fieldPlaces[i]);
        box->setMaxLength(i == 0 ? 2 : kNameLength);
        if (i > 0) {
            // A pasted name too long stays whole in sight, to be refused with its limit.
            box->setTypingLimit(kNameLength);
            box->setMaxLength(kPastedNameRoom);
        }
        // One index serves box and rule: eleve[0] is the group, eleve[1] the first name and
        // eleve[2] the last name, and the cast picks the matching checks.
        const CardField field = CardField(i);
        // Answers for one typed character: nullopt refuses it, otherwise the result is what
        // cardFieldKey() gives back, which need not be the character typed. The Windows-1252 test
        // comes first because the code after it takes the one converted byte. The filter is also
        // told whether the box is empty, so the first character can follow its own rule.
        box->setKeyFilter([field](QChar typed, TextBox& self) -> std::optional<QChar> {
            if (!isCp1252(QString(typed))) return std::nullopt;
            const auto c = cardFieldKey(toCp1252(QString(typed))[0], field, self.text().isEmpty());
            if (!c) return std::nullopt;
            return fromCp1252(QByteArray(1, *c))[0];
        });
        connect(box, &TextBox::keyDown, this, [this, i](int key, bool* handled) { fieldKey(i, key, handled); });
        box->installEventFilter(this);
        eleve[i] = box;
    }

    Commande1 = button(this, "&OK", rectTw(4680, 3720, 855, 435));
    Commande1->setFont(designFont(12));
    Commande1->setDefault(true);
    connect(Commande1, &QPushButton::clicked, this, [this] { signIn(); });
    Commande2 = button(this, "&Corriger", rectTw(6000, 3720, 1335, 435));
    Commande2->setFont(designFont(12));
    // The texts stay in the boxes. OK is switched off here and comes back when the focus reaches
    // the last name, in fieldFocused().
    connect(Commande2, &QPushButton::clicked, this, [this] {
        Commande1->setEnabled(false);
        focusOn(eleve[0]);
    });

    Cadre2 = redFrame(this, "Nouvelle inscription ?", rectTw(2640, 3480, 4815, 2055));
    Etiquette3[1] = textLabel(Cadre2, {}, Qt::white);
    Etiquette3[1]->setFont(designFont(9.75));
    Etiquette3[1]->setGeometry(rectTw(120, 360, 4575, 1095));
    Etiquette3[1]->setWordWrap(true);
    Etiquette3[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Commande5[0] = button(Cadre2, "&Oui", rectTw(960, 1560, 975, 375));
    Commande5[1] = button(Cadre2, "&Non", rectTw(2880, 1560, 975, 375));
    // Both buttons wait disabled until signIn() shows the frame. The event filter serves two ends:
    // their focus writes the question, and a plain O or N answers it.
    for (int i = 0; i < 2; ++i) {
        Commande5[i]->setEnabled(false);
        Commande5[i]->installEventFilter(this);
        connect(Commande5[i], &QPushButton::clicked, this, [this, i] { answerQuestion(i == 0); });
    }

    Etiquette4 = new QLabel(this);
    Etiquette4->setObjectName(QStringLiteral("Etiquette4"));
    Etiquette4->setStyleSheet(QStringLiteral("color: white; background: red; border: %1px solid black;").arg(lineWidth()));
    Etiquette4->setAlignment(Qt::AlignCenter);
    Etiquette4->move(ptTw(5640, 1560));
    Etiquette4->hide();

    Image5 = new PictureBox(this);
    Image5->setObjectName(QStringLiteral("Image5_12"));
    Image5->setGeometry(rectTw(5640, 480, 900, 975));
    Image5->setBackgroundColor(kDarkBlue);
    Image5->setButton(true);
    connect(Image5, &PictureBox::released, this, [] { quitProgram(); });
}

// Creates the 36 level buttons and the frame for a new pupil's range of levels. All start hidden;
// prepareLevelButtons() and levelView() decide which buttons are seen. The fonts and the stacking
// order are set last, when the controls of both frames exist.
void IdentificationCard::buildLevelControls() {
    Label1 = textLabel(this, "Niveaux", Qt::white);
    Label1->setFont(designFont(18));
    Label1->setGeometry(rectTw(720, 0, 1815, 375));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->hide();
    for (int i = 0; i < 36; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // Four buttons to a row. Index 5 is column 1, row 1: its left is 1 * 620 + 420 = 1040 and
        // its top 1 * 540 + 400 = 940 twips. The size of 560 by 500 leaves gaps of 60 and 40.
        b->setGeometry(rectTw((i % 4) * 620 + 420, (i / 4) * 540 + 400, 560, 500));
        b->setFont(designFont(18));
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, Qt::white);
        pal.setColor(QPalette::ButtonText, Qt::black);
        b->setPalette(pal);
        b->setAutoDefault(true);
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, i] { levelButtonClicked(i); });
        Command1[i] = b;
    }

    Cadre1 = redFrame(this, "Niveaux des mots", rectTw(6000, 4320, 3495, 2055));
    // The sentence is wider than the frame in the screen's font: it wraps above the boxes.
    Etiquette3[0] = textLabel(Cadre1, "\xc9" "crire les niveaux des mots \xe0 apprendre.", Qt::white);
    Etiquette3[0]->setFont(designFont(9.75));
    Etiquette3[0]->setWordWrap(true);
    Etiquette3[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Etiquette3[0]->setGeometry(rectTw(60, 360, 3495 - 120, 600));
    Etiquette3[2] = textLabel(Cadre1, "De              \xe0", Qt::white);
    Etiquette3[2]->setFont(designFont(9.75));
    Etiquette3[2]->move(ptTw(580, 1000));
    Etiquette3[2]->adjustSize();
    for (int i = 0; i < 2; ++i) {
        auto* box = new TextBox(Cadre1);
        box->setObjectName(QStringLiteral("Texte1_%1").arg(i));
        box->setGeometry(rectTw(i == 0 ? 1020 : 2140, 960, 495, 360));
        box->setMaxLength(2);
        // This holds typing to digits; the value itself is judged later by checkLevelBox().
        box->setKeyFilter([](QChar typed, TextBox&) -> std::optional<QChar> {
            if (typed >= QLatin1Char('0') && typed <= QLatin1Char('9')) return typed;
            return std::nullopt;
        });
        connect(box, &TextBox::keyDown, this, [this, i](int key, bool* handled) { levelBoxKey(i, key, handled); });
        box->installEventFilter(this);
        Texte1[i] = box;
    }
    Commande4[0] = button(Cadre1, "&OK", rectTw(480, 1560, 975, 375));
    Commande4[1] = button(Cadre1, "&Annuler", rectTw(2070, 1560, 975, 375));
    // OK and Annuler stay disabled until the second box gets the focus, in levelBoxFocused(), so a
    // range cannot be accepted before both boxes have been reached.
    for (int i = 0; i < 2; ++i) Commande4[i]->setEnabled(false);
    connect(Commande4[0], &QPushButton::clicked, this, [this] { acceptLevelRange(); });
    connect(Commande4[1], &QPushButton::clicked, this, [this] { cancelLevelFrame(); });

    screenFont(Cadre1);
    screenFont(Cadre2);
    // The card's controls stay in front of the level buttons and the frames in front of the card.
    Cadre2->raise();
    Cadre1->raise();
    Etiquette4->raise();
}

// Level n sits on button n - 1, so kLevelCount must not pass the 36 buttons built.
void IdentificationCard::prepareLevelButtons() {
    const Globals& g = G();
    for (int n = 1; n <= kLevelCount; ++n) {
        // An empty caption marks a level that cannot be offered, because its file gave nothing or
        // does not qualify. The code that shows the buttons tests the caption, so such a level
        // stays hidden.
        const auto file = readLevelFile(paths().AppFolder, n);
        Command1[n - 1]->setText(file && levelQualifiesForButton(*file) ? QString::number(n) : QString());
    }
    const bool show = settings().LevelsMenuOpen || g.LevelFrom == 0;
    Label1->setVisible(show);
    for (QPushButton* b : Command1) b->setVisible(show && !b->text().isEmpty());
    // LevelFrom 0 with a last name means that a pupil who picks his levels one at a time is still
    // in memory: he goes to the level buttons instead of an empty card.
    if (g.LevelFrom == 0 && !g.LastName.isEmpty()) {
        levelView();
    } else {
        // The card opens on the group, in the state the group's focus gives it.
        eleve[0]->setFocus(Qt::OtherFocusReason);
        fieldFocused(0);
    }
}

void IdentificationCard::hideCard() {
    for (auto* f : eleve) f->hide();
    for (auto* l : etiquette2) l->hide();
    Commande1->hide();
    Commande2->hide();
    Forme1->hide();
}

// Returns -1 when the pupil has to pick a level now, and 0 when ten or more unacquired records
// remain in his list and lessons can go on. The card is hidden in both cases, so a caller that
// gets 0 must move on to another screen.
int IdentificationCard::levelView() {
    PupilRecord& g = pupilRecord();
    hideCard();
    if (unacquiredRecords(g.LessonList) >= 10) return 0;
    // The group's label, just hidden with the rest of the card, is restyled to carry the
    // instruction, so this must follow hideCard().
    QLabel* e = etiquette2[0];
    e->setWordWrap(false);
    e->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    e->setFont(designFont(14));
    e->setGeometry(rectTw(3700, 2800, 7000, 600));
    e->setText(QStringLiteral("Choisir un des niveaux de gauche."));
    e->show();
    if (MainWindow* m = MainWindow::instance()) {
        m->enableManagement(false);
        m->enableGuide(false);
        m->updateReportMenu();
    }
    Label1->show();
    for (QPushButton* b : Command1) b->setVisible(!b->text().isEmpty());
    return -1;
}

// x is the bubble's centre and y its top, both in twips. The width is measured on the text as one
// line plus a margin; the line breaks added around it give the height an empty line above and
// below. On a screen 640 pixels wide, a bubble of 300 centred at 513 would start at 363, so it is
// moved to 640 - 300 = 340. One wider than the screen starts at 0.
void IdentificationCard::showBubble(const QByteArray& text, double x, double y) {
    const int w = QFontMetrics(Etiquette4->font()).horizontalAdvance(fromCp1252(text)) + tw(200);
    Etiquette4->setText(shown(kCrLf + text + kCrLf));
    const int h = Etiquette4->sizeHint().height();
    // A long message stays on the screen: moved left rather than cut at its edge.
    const int left = std::max(0, std::min(tw(x) - w / 2, width() - w));
    Etiquette4->setGeometry(left, tw(y), w, h);
    Etiquette4->show();
    Etiquette4->raise();
}

// Shows the bubble when the text is refused but leaves the focus where it is: signIn() moves it to
// the refused box, and fieldKey() simply stays. For a name, the verdict of checkNameText()
// replaces the first one.
bool IdentificationCard::checkField(int index) {
    const CardField field = CardField(index);
    TextBox* box = eleve[index];
    bool ok = cardFieldAccepted(field, toCp1252(box->text()));
    if (field != GroupField) {
        // A name pasted or dropped skipped the key filter: it is held to it here, so that no
        // character the pupil's file cannot keep reaches it.
        const NameCheck name = checkNameText(box->text());
        ok = name.accepted();
        // signIn() reads the boxes again after the checks, so a name changed by the check has to
        // go back into its box to reach the record. An unchanged text is not set again.
        if (ok && fromCp1252(name.value) != box->text()) box->setText(fromCp1252(name.value));
    }
    m_checkState = ok ? 1 : 0;
    if (!ok) showBubble(cardFieldRefusal(field, box->text()), 7700, 1560);
    return ok;
}

// Coming back to a field of the card drops whatever step had followed it: the message panel and
// both frames go. OK is off on the group and on at the last name; the first name leaves it as it
// was, so a pupil stepping back from the last name keeps it.
void IdentificationCard::fieldFocused(int index) {
    closeMessagePanel();
    Cadre1->hide();
    Cadre2->hide();
    Commande2->setEnabled(true);
    if (index == 0) Commande1->setEnabled(false);
    if (index == 2) Commande1->setEnabled(true);
    for (QPushButton* b : {Commande5[0], Commande4[0]}) b->setDefault(false);
    Commande1->setDefault(true);
}

// Enter and Down go forward only past an accepted field, while Up goes back without a check. Other
// keys leave *handled untouched. After the last name the focus stops on OK, so signing in still
// takes a press.
void IdentificationCard::fieldKey(int index, int key, bool* handled) {
    Etiquette4->hide(); // any key takes the bubble away
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        *handled = true;
        if (!checkField(index)) return;
        if (index < 2) {
            focusOn(eleve[index + 1]);
        } else {
            focusOn(Commande1);
            Commande1->setDefault(true);
        }
    } else if (key == Qt::Key_Up) {
        *handled = true;
        if (index > 0) focusOn(eleve[index - 1]);
    }
}

// Tries again for as long as the answer is Retry; false means the pupil gave up, and signIn()
// stops before reading a file. The lexi:: prefix is needed, or the call would find this member and
// run itself for ever.
bool IdentificationCard::makeGroupFolder(const QString& folder) {
    while (!lexi::makeGroupFolder(folder)) {
        if (messageBox(writeFailureText(folder), BoxIcon::Warning, BoxButtons::RetryCancel) != BoxAnswer::Retry)
            return false;
    }
    return true;
}

// Stops at the first refused box, so one bubble shows and its box has the focus. The resets run
// before the names are stored, so that the new names go into a record already emptied of the
// previous pupil's session.
void IdentificationCard::signIn() {
    for (int i = 0; i < 3; ++i) {
        if (!checkField(i)) {
            focusOn(eleve[i]);
            return;
        }
    }
    PupilRecord& g = pupilRecord();
    MainWindow* m = MainWindow::instance();
    resetLessonState();
    resetForNextPupil();
    if (m) m->enableReport(false);

    g.FirstName = trimBlanks(toCp1252(eleve[1]->text()));
    g.LastName = trimBlanks(toCp1252(eleve[2]->text()));
    m_groupText = trimBlanks(toCp1252(eleve[0]->text()));
    // The folder is kept without a trailing separator for makeGroupFolder() and
    // countGroupPupils(); the separator is added only for paths().GroupFolder.
    const QString folder = settings().StudentFolder + groupFolderName(m_groupText);
    if (studentFolderMissing(settings().StudentFolder)) {
        // Nobody can be found, nor registered: the share or the stick has gone.
        warning(studentFolderMissingText(settings().StudentFolder));
        g.FirstName.clear();
        g.LastName.clear();
        focusOn(eleve[0]);
        return;
    }
    // With self-registration off nobody can be added, so no group folder is created for a mistyped
    // number.
    if (!settings().SelfRegistrationOff && !makeGroupFolder(folder)) {
        focusOn(eleve[0]);
        return;
    }
    paths().GroupFolder = folder + pathSeparator();
    makePupilFilePath();
    const FileRead<PupilRecord> read = readPupilFile(paths().StudentFilePath, false, pupilRecord());
    // Read over the record in memory: with no file, the names typed stay for a new registration;
    // a damaged file leaves what it gave before its fault until the next sign-in.
    pupilRecord() = read.record;
    // g refers to the record just replaced, so from here on it holds what the file gave, and the
    // title follows it.
    if (m) m->setTitle(cardTitle());

    if (read.ok()) {
        lessonInProgress().PupilSignedIn = true;
        if (m) {
            m->enableManagement(false);
            m->enableGuide(false);
        }
        lessonInProgress().AllowedActivities = g.PupilActivities;
        if (g.LevelFrom == 0 && levelView() == -1) return;
        // Activities of "0" mark a pupil who chooses them himself: he goes to the activity choice
        // with his lesson counters cleared. Any other value starts the next lesson at once.
        if (g.PupilActivities != "0") {
            startNextLesson();
            return;
        }
        g.RepeatLesson = false;
        g.LessonWordsDone = 0;
        g.HelpedSlots.clear();
        openActivityChoice();
        tileScreens();
        unload();
        return;
    }
    Commande2->setEnabled(false);
    // A damaged file ends the attempt here, before the registration question, so that a new
    // registration cannot write over it.
    if (read.failure == ReadFailure::Damaged) {
        warning("Le fichier de cet utilisateur est ab\xeem\xe9.");
        focusOn(eleve[0]);
        return;
    }
    // The question becomes a plain notice with one button, which answerQuestion() treats as a no.
    if (settings().SelfRegistrationOff) {
        Commande5[1]->hide();
        Commande5[0]->setText(QStringLiteral("&Continuer"));
        Commande5[0]->setGeometry(rectTw(1700, 1560, 1500, 375));
        Cadre2->setTitle(QStringLiteral("Utilisateur inconnu"));
    }
    if (!isDiskettePath(settings().StudentFolder)) {
        lessonInProgress().GroupNumber = qint16(m_groupText.toInt());
        // The new pupil would be one more, so a group that already holds kGroupCapacity pupils is
        // refused. A diskette path skips this count.
        if (countGroupPupils(folder) >= kGroupCapacity) {
            showGroupFullMessage(lessonInProgress().GroupNumber);
            focusOn(eleve[0]);
            return;
        }
    }
    Cadre2->show();
    Cadre2->raise();
    Etiquette4->raise();
    for (QPushButton* b : Commande5) b->setEnabled(true);
    for (QPushButton* b : Commande4) b->setEnabled(false);
    focusOn(Commande5[0]);
}

// signIn() ends by focusing the first button, and that focus is what writes the question, through
// focusArrived(). Moving between the two buttons writes the same text again.
void IdentificationCard::questionFocused() {
    const Globals& g = G();
    Commande1->setDefault(false);
    Commande5[0]->setDefault(true);
    Etiquette3[1]->setText(shown(
        newRegistrationQuestion(m_groupText, g.FirstName, g.LastName, settings().SelfRegistrationOff)));
}

// Reached by a click or by the O and N keys. A yes opens the level frame; a no shows the
// correction bubble and returns to the group.
void IdentificationCard::answerQuestion(bool yes) {
    closeMessagePanel();
    releaseFocusFrom(Cadre2);
    Cadre2->hide();
    for (QPushButton* b : Commande5) b->setEnabled(false);
    if (settings().SelfRegistrationOff) yes = false;
    if (!yes) {
        // Under the card, so that it leaves the group and the names it asks about in sight.
        Etiquette4->setText(shown(correctionBubble()));
        const int h = Etiquette4->sizeHint().height();
        Etiquette4->setGeometry(tw(6120), tw(4320), tw(3285), h);
        Etiquette4->show();
        Etiquette4->raise();
        // fieldFocused() hides the frames but not the bubble, so the message stays in sight until
        // the next key in a box.
        focusOn(eleve[0]);
        return;
    }
    // The frame shows once the click has been handled.
    afterEvent(this, [this] { openLevelFrame(); });
}

void IdentificationCard::openLevelFrame() {
    Cadre1->show();
    Cadre1->raise();
    Etiquette4->raise();
    focusOn(Texte1[0]);
}

// Reaching the second box enables the frame's buttons and hands the default from the card's OK to
// the frame's own. Going back to the first box leaves them so.
void IdentificationCard::levelBoxFocused(int index) {
    lessonInProgress().LevelNumber = 2;
    openMessagePanel(kLevelTitlesContent);
    if (index == 1) {
        for (QPushButton* b : Commande4) b->setEnabled(true);
        Commande1->setDefault(false);
        Commande4[0]->setDefault(true);
    }
}

void IdentificationCard::levelBoxKey(int index, int key, bool* handled) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down && key != Qt::Key_Right) return;
    *handled = true;
    if (!checkLevelBox(index)) return;
    // A lower level of 0 means no range at all, so the upper box is set to 0 for the pupil.
    if (index == 0 && Texte1[0]->text() == QLatin1String("0")) Texte1[1]->setText(QStringLiteral("0"));
    // 1 - index is the other box: 0 goes to 1 and 1 back to 0, so Enter moves between the two and
    // never accepts the range by itself.
    focusOn(Texte1[1 - index]);
}

// Unlike checkField(), this puts the focus back on the refused box itself, so callers have only to
// stop.
bool IdentificationCard::checkLevelBox(int index) {
    if (levelBoxAccepted(toCp1252(Texte1[index]->text()))) {
        m_checkState = -1;
        return true;
    }
    // The literal is split after \xc9 because a hexadecimal escape takes in every hex digit that
    // follows, and the c of the next word is one.
    showBubble("\xc9" "crire des nombres entre 0 et 36.", 4400, 4400);
    focusOn(Texte1[index]);
    m_checkState = 0;
    return false;
}

void IdentificationCard::cancelLevelFrame() {
    closeMessagePanel();
    Etiquette4->hide();
    releaseFocusFrom(Cadre1);
    Cadre1->hide();
    focusOn(eleve[0]);
}

// Turns the two boxes into a new pupil's record, word list and file. He counts as signed in only
// once the file is written; each earlier exit leaves him on the card or in the level frame.
void IdentificationCard::acceptLevelRange() {
    closeMessagePanel();
    Etiquette4->hide();
    // The second box is not checked when the first is refused, so the bubble and the focus stay
    // with the first.
    if (!checkLevelBox(0) || !checkLevelBox(1)) return;
    Globals& g = G();
    setNewPupilRecord(g, g);
    const LevelRange range = newPupilLevelRange(toCp1252(Texte1[0]->text()), toCp1252(Texte1[1]->text()));
    if (range.from == 0) Texte1[1]->setText(QStringLiteral("0"));
    g.LevelFrom = qint16(range.from);
    g.LevelTo = qint16(range.to);
    // Emptied on each try, because a range refused for too few words leaves its words in the list.
    g.LessonList.clear();
    // Levels 3 to 5 are loaded by three calls, and the joined list must reach 50 entries: 49 are
    // refused. With LevelFrom 0 nothing is loaded or counted, as the pupil will pick a level
    // afterwards.
    if (g.LevelFrom > 0) {
        for (int n = g.LevelFrom; n <= g.LevelTo; ++n) {
            lessonInProgress().LevelNumber = qint16(n);
            loadLevelWords(n, g.PupilOptionalWords);
        }
        refreshLessonListStatus();
        if (g.LessonList.size() < 50) {
            warning("Il n'y a pas assez de mots dans les niveaux choisis.");
            focusOn(Texte1[0]);
            return;
        }
    }
    releaseFocusFrom(Cadre1);
    Cadre1->hide();
    // Checked again because the share or stick may have gone since signIn(), while the frame was
    // open.
    const bool folderGone = studentFolderMissing(settings().StudentFolder);
    if (folderGone) warning(studentFolderMissingText(settings().StudentFolder)); // and nothing is written
    if (folderGone || !writePupilFile(paths().StudentFilePath)) {
        // His file could not be created and the box was answered Cancel: nobody is signed in,
        // and the card waits as it was, for another try or another pupil.
        resetLessonState();
        resetForNextPupil();
        if (MainWindow* m = MainWindow::instance()) m->setTitle(cardTitle());
        focusOn(eleve[0]);
        return;
    }
    lessonInProgress().PupilSignedIn = true;
    if (g.LevelFrom != 0) {
        if (MainWindow* m = MainWindow::instance()) {
            m->enableManagement(false);
            m->enableGuide(false);
        }
        startNextLesson();
        unload();
    } else {
        // The list is empty here, so levelView() passes its test of ten records and shows the
        // buttons. The screen is not unloaded, since the pupil still has to press one.
        levelView();
    }
}

// Serves two cases. With no pupil, or one who has a range of levels, the press opens practice of
// that level. With a pupil whose LevelFrom is 0, it adds the level to his own list after a
// confirmation.
void IdentificationCard::levelButtonClicked(int index) {
    PupilRecord& g = pupilRecord();
    const int level = index + 1;
    lessonInProgress().LevelNumber = qint16(level);
    MainWindow* m = MainWindow::instance();
    if (g.LastName.isEmpty() || g.LevelFrom != 0) {
        // Practice of one level, without a file: the activity choice builds its list. A pupil
        // still signed in (one who chooses his activities came back to the card) is saved and
        // signed out first, or the practice list would replace his own list in his file.
        if (lessonInProgress().PupilSignedIn && !paths().StudentFilePath.isEmpty()) {
            writePupilFile(paths().StudentFilePath);
            signOutForPractice();
        }
        resetLessonState();
        // Set again after the reset, so that the activity choice finds the level that was pressed.
        lessonInProgress().LevelNumber = qint16(level);
        g.LessonList.clear();
        if (m) {
            m->enableManagement(false);
            m->enableGuide(false);
        }
        openActivityChoice();
    } else {
        lessonInProgress().LessonListPos = 0;
        g.RepeatLesson = false;
        g.HelpedSlots.clear();
        g.LessonWordsDone = 0;
        const QByteArray number = spacedNumber(level);
        // LevelsChosen has one character per level, "#" while it is free: level 3 looks at
        // position 2. A string too short gives an empty mid(), which also counts as chosen, so the
        // write further down stays within the string.
        if (g.LevelsChosen.mid(level - 1, 1) != "#") {
            warning("Le niveau" + number + " a d\xe9j\xe0 \xe9t\xe9 choisi.");
            return;
        }
        // The pupil has just pressed that level's button: Enter confirms it.
        if (!askYesNo("Ton choix est-il le NIVEAU" + number + " ?", BoxAnswer::Yes)) return;
        lessonInProgress().AllowedActivities = settings().DefaultActivities;
        loadLevelWords(level, g.PupilOptionalWords);
        refreshLessonListStatus();
        if (g.LessonList.size() < 50) {
            warning("Le niveau" + number + " ne contient pas assez de mots.");
            return;
        }
        // Marked only after the yes and the word count, so a level given up or refused stays free.
        g.LevelsChosen[level - 1] = '1';
        if (m) {
            m->enableManagement(false);
            m->enableGuide(false);
        }
        if (g.PupilActivities != "0")
            startNextLesson();
        else openActivityChoice();
    }
    tileScreens();
    unload();
}

// Resets the record in memory, so the caller must have written the pupil's file before.
void IdentificationCard::signOutForPractice() {
    resetForNextPupil();
    if (MainWindow* m = MainWindow::instance()) m->enableReport(false);
}

void IdentificationCard::focusOn(QWidget* w) {
    // When the focus really moves, the FocusIn event has already run focusArrived() through the
    // event filter; the test below keeps it from running twice.
    w->setFocus(Qt::OtherFocusReason);
    // In a window that is not active yet no focus event is sent; the card reacts all the same.
    if (QApplication::focusWidget() != w) focusArrived(w);
}

// Sends each watched control to its handler; a control outside these three groups, such as the
// card's OK, changes nothing.
void IdentificationCard::focusArrived(QObject* w) {
    for (int i = 0; i < 3; ++i)
        if (w == eleve[i]) fieldFocused(i);
    for (int i = 0; i < 2; ++i) {
        if (w == Texte1[i]) levelBoxFocused(i);
        if (w == Commande5[i]) questionFocused();
    }
}

bool IdentificationCard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The event is only observed here and still goes on to the base class, so the control receives
    // its focus as usual.
    if (type == QEvent::FocusIn && movedByPupil(event)) focusArrived(watched);
    for (int i = 0; i < 3; ++i) {
        if (watched != eleve[i]) continue;
        // A letter composed with a dead key arrives without a key press.
        if (type == QEvent::InputMethod && !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty())
            Etiquette4->hide();
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != Commande5[i]) continue;
        // Plain O or N answers while either button has the focus, without Alt; returning true
        // keeps the key from the button.
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_O || key == Qt::Key_N) {
                answerQuestion(key == Qt::Key_O);
                return true;
            }
        }
    }
    return Screen::eventFilter(watched, event);
}

void IdentificationCard::mousePressEvent(QMouseEvent* event) {
    closeMessagePanel();
    closeReportOverlay();
    Screen::mousePressEvent(event);
}

// Qt sends the second press of a double click here and not to mousePressEvent(), so the overlay is
// closed here too.
void IdentificationCard::mouseDoubleClickEvent(QMouseEvent* event) {
    closeReportOverlay();
    Screen::mouseDoubleClickEvent(event);
}

} // namespace lexi::ui
