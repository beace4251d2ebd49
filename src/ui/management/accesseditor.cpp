/*
 * Lets the access rights of seven menus and two passwords, the teacher's and the manager's, be
 * edited on one screen. The constructor builds the controls and hands fill to afterEvent; fill
 * loads them from accessState and also serves the cancel button. save gathers the controls into an
 * AccessEdit, has it checked and applied, writes the password file and only then updates
 * accessState, so a refused or failed save leaves the state in memory as it was. eventFilter moves
 * the focus on Enter and swaps the help text to suit the focused control.
 */
#include "ui/management/accesseditor.h"

#include "core/codec.h"
#include "core/data/passwordfile.h"
#include "core/management/accessedit.h"
#include "core/state/accessstate.h"
#include "core/state/paths.h"
#include "ui/common/controls.h"
#include "ui/common/dialogs.h"
#include "ui/common/pace.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace lexi::ui {

namespace {
const QColor kTeal(0, 128, 128);
const QColor kGrey(192, 192, 192);

const char* const kRowLabels[7] = {" Inscrire des utilisateurs", " Supprimer des inscriptions",
                                   " Modifier des inscriptions", " Afficher des inscriptions",
                                   " Modifier les param\xe8tres",   " Modifier les niveaux",
                                   " Modifier les phrases"};
// The column order is the value of a row's choice: 0 for Tous, 1 for Enseignant, 2 for
// Gestionnaire. rowChoice returns that value, save puts it in the edit's rows, and kOptionX and
// kOptionW are indexed by it.
const char* const kChoices[3] = {"Tous", "Enseignant", "Gestionnaire"};
const double kOptionX[3] = {2640, 3600, 5160};
const double kOptionW[3] = {900, 1500, 1560};
// Rows 450 twips apart, so that the 435-twip panels never overlap.
double rowTop(int k) { return 840 + 450 * k; }
const double kPasswordTop[2] = {4110, 4860};

bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

AccessEditor::AccessEditor(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("AccessEditor"));
    setDesignSizeTwips(9600, 6645);
    setBackground(kTeal);
    setFont(designFont(8.25));

    auto* band = new QWidget(this);
    band->setGeometry(rectTw(120, 480, 6735, 300));
    band->setAutoFillBackground(true);
    QPalette bp = band->palette();
    bp.setColor(QPalette::Window, QColor(0, 0, 64));
    band->setPalette(bp);
    Etiquette1[7] = textLabel(this, "Menus du gestionnaire", Qt::white, 8.25);
    Etiquette1[7]->setGeometry(rectTw(240, 480, 2300, 300));
    Etiquette1[8] = textLabel(this, "Accessibilit\xe9", Qt::white, 8.25);
    Etiquette1[8]->setGeometry(rectTw(2640 + 120, 480, 3900, 300));
    Etiquette1[8]->setAlignment(Qt::AlignCenter);

    for (int k = 0; k < 7; ++k) {
        // Each row has its own panel as parent of its three radio buttons. Qt makes radio buttons
        // with the same parent exclude one another, so parenting them all to the screen would
        // leave one choice for all seven rows.
        auto* panel = new QWidget(this);
        panel->setGeometry(rectTw(120, rowTop(k), 6735, 435));
        panel->setAutoFillBackground(true);
        QPalette pp = panel->palette();
        pp.setColor(QPalette::Window, kGrey);
        panel->setPalette(pp);
        Image1[size_t(k)] = panel;
        auto* label = new QLabel(fromCp1252(kRowLabels[k]), panel);
        label->setGeometry(rectTw(0, 0, 2520, 435));
        label->setFont(designFont(8.25));
        label->setAutoFillBackground(true);
        label->setStyleSheet(QStringLiteral("color: rgb(0,192,192); background: rgb(0,0,128);"));
        Etiquette1[size_t(k)] = label;
        for (int c = 0; c < 3; ++c) {
            auto* r = new QRadioButton(QString::fromLatin1(kChoices[c]), panel);
            r->setObjectName(QStringLiteral("Option1_%1").arg(3 * k + c));
            r->setGeometry(rectTw(kOptionX[c], 60, kOptionW[c], 315));
            r->setFont(designFont(8.25));
            r->installEventFilter(this);
            // Flat index, three per row: row k = 1 with Gestionnaire, c = 2, gives 3 * 1 + 2 = 5.
            // fill, rowChoice and eventFilter compute the same index, so the layout must change in
            // all of them together.
            Option1[size_t(3 * k + c)] = r;
        }
    }

    const char* const boxLabels[2] = {"Mot de passe de l'enseignant :", "Mot de passe du gestionnaire :"};
    for (int i = 0; i < 2; ++i) {
        Etiquette3[size_t(i)] = textLabel(this, boxLabels[i], Qt::white, 8.25);
        Etiquette3[size_t(i)]->setGeometry(rectTw(120, kPasswordTop[i], 2760, 360));
        auto* box = new TextBox(this);
        box->setObjectName(QStringLiteral("Texte1_%1").arg(i));
        box->setGeometry(rectTw(2940, kPasswordTop[i], 1680, 360));
        box->setFont(designFont(9.75));
        box->setMaxLength(kPasswordMaxLength);
        box->setEchoMode(QLineEdit::Password);
        box->setStyleSheet(QStringLiteral("background: rgb(192,192,192); color: black;"));
        // As the password prompt takes them: capital letters and digits only.
        box->setKeyFilter([](QChar typed, TextBox&) -> std::optional<QChar> {
            // Folding to capitals comes before the range test, so a typed small a is kept as A,
            // while an accented letter stays outside A to Z and is dropped.
            const QChar c = typed.toUpper();
            if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
                return c;
            return std::nullopt;
        });
        box->installEventFilter(this);
        Texte1[size_t(i)] = box;
        passwordState[size_t(i)] = textLabel(this, QByteArray(), Qt::white);
        passwordState[size_t(i)]->setFont(designFont(8.25, false));
        passwordState[size_t(i)]->setGeometry(rectTw(4680, kPasswordTop[i], 2200, 360));
        auto* remove = new QCheckBox(QStringLiteral("Supprimer ce mot de passe"), this);
        remove->setObjectName(QStringLiteral("removePassword_%1").arg(i));
        remove->setGeometry(rectTw(2940, kPasswordTop[i] + 390, 3900, 300));
        remove->setFont(designFont(8.25, false));
        remove->setStyleSheet(QStringLiteral("color: white;"));
        // Ticking removal empties and disables the box, so one save cannot ask for both a removal
        // and a new password. Unticking gives the box back empty.
        connect(remove, &QCheckBox::toggled, this, [this, i](bool on) {
            if (on) Texte1[size_t(i)]->clear();
            Texte1[size_t(i)]->setEnabled(!on);
        });
        removePassword[size_t(i)] = remove;
    }
    keepHelp = textLabel(this, "Laisser la case vide pour garder le mot de passe actuel.", Qt::white);
    keepHelp->setFont(designFont(8.25, false));
    keepHelp->setGeometry(rectTw(120, 5520, 6735, 300));

    Etiquette4 = textLabel(this, QByteArray(), Qt::white);
    Etiquette4->setFont(designFont(8.25, false));
    Etiquette4->setGeometry(rectTw(6960, 480, 2535, 5775));
    Etiquette4->setWordWrap(true);
    Etiquette4->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The literal is split after \xe9 because a hex escape takes every hex digit that follows, and
    // the e of "es" would be read as part of it.
    const char* const captions[2] = {"&Enregistrer ces donn\xe9" "es", "&Annuler les modifications"};
    for (int i = 0; i < 2; ++i) {
        Commande1[size_t(i)] = new QPushButton(fromCp1252(captions[i]), this);
        Commande1[size_t(i)]->setGeometry(rectTw(i == 0 ? 1200 : 4080, 5880, 2520, 375));
        Commande1[size_t(i)]->setFont(designFont(8.25));
        Commande1[size_t(i)]->setAutoDefault(false);
        Commande1[size_t(i)]->installEventFilter(this);
    }
    connect(Commande1[0], &QPushButton::clicked, this, [this] { save(); });
    connect(Commande1[1], &QPushButton::clicked, this, [this] { fill(); });

    if (MainWindow* m = MainWindow::instance()) {
        m->setTitle("LEXIPLUME  -- Modifier le mot de passe");
        m->enableQuit(true);
    }
    place();
    afterEvent(this, [this] { fill(); });
}

// Puts the controls back to what accessState holds, dropping unsaved choices and typed passwords.
// The stored hashes are not shown: a label tells only whether one is set, and removal can be
// ticked only then.
void AccessEditor::fill() {
    m_saveFailed = false; // the changes that could not be saved are given up
    for (int k = 1; k <= 7; ++k)
        Option1[size_t(3 * (k - 1) + rowChoiceOf(accessState().AccessRights, k))]->setChecked(true);
    const QByteArray* hashes[2] = {&accessState().FirstPasswordHash, &accessState().SecondPasswordHash};
    for (int i = 0; i < 2; ++i) {
        removePassword[size_t(i)]->setChecked(false);
        Texte1[size_t(i)]->clear();
        Texte1[size_t(i)]->setEnabled(true);
        const bool set = isPasswordHash(*hashes[i]);
        passwordState[size_t(i)]->setText(fromCp1252(set ? "(un mot de passe est d\xe9" "fini)" : "(aucun mot de passe)"));
        removePassword[size_t(i)]->setEnabled(set);
    }
    Commande1[0]->setDefault(false);
    Option1[size_t(rowChoiceOf(accessState().AccessRights, 1))]->setFocus();
    showOptionHelp(); // the focus is on an option, even before the window is active
}

// Takes a row from 1 to 7 and reads its three options, which start at 3 * (row - 1): row 4 reads
// 9, 10 and 11. Returns -1 when none is checked.
int AccessEditor::rowChoice(int row) const {
    for (int c = 0; c < 3; ++c)
        if (Option1[size_t(3 * (row - 1) + c)]->isChecked()) return c;
    return -1;
}

// Returns true only once the file is written and the identification card has been opened in place
// of this screen. On a refusal or a failed write it returns false, and the controls keep their
// entries.
bool AccessEditor::save() {
    AccessEdit edit;
    edit.storedRights = accessState().AccessRights;
    for (int k = 1; k <= 7; ++k) edit.rows[size_t(k - 1)] = std::max(0, rowChoice(k));
    edit.teacherHash = accessState().FirstPasswordHash;
    edit.managerHash = accessState().SecondPasswordHash;
    // The boxes take capital letters and digits only, so their text is the code page's as typed.
    edit.teacher = {removePassword[0]->isChecked(), Texte1[0]->text().toLatin1()};
    edit.manager = {removePassword[1]->isChecked(), Texte1[1]->text().toLatin1()};
    const AccessRefusal refusal = checkAccessEdit(edit);
    if (refusal != AccessRefusal::None) {
        // Only these copies of the typed passwords are wiped here; the boxes keep their text so
        // that the entry can be corrected.
        wipe(edit.teacher.typed);
        wipe(edit.manager.typed);
        warning(accessRefusalText(refusal, kCrLf));
        // The screen can be closed by the time the warning returns, and the focus must then be
        // left alone.
        if (!isOpen()) return false;
        // The two teacher refusals lead to the first password group, any other to the second. A
        // ticked removal has disabled its box, which cannot take the focus, so the checkbox gets
        // it instead.
        const bool teacher = refusal == AccessRefusal::TeacherNeeded || refusal == AccessRefusal::BadTeacherPassword;
        (removePassword[teacher ? 0 : 1]->isChecked() ? static_cast<QWidget*>(removePassword[teacher ? 0 : 1])
                                                      : Texte1[teacher ? 0 : 1])->setFocus();
        return false;
    }
    // A new password takes a good part of a second to hash, on purpose.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const AccessResult result = applyAccessEdit(edit);
    const bool saved = result.ok && writePasswordFile(paths().PasswordFilePath, result.rights, result.teacherHash, result.managerHash);
    QApplication::restoreOverrideCursor();
    if (!saved) {
        // The choices and the typed passwords stay in the screen; nothing changes in memory.
        m_saveFailed = true;
        warning(fromCp1252("Impossible d'enregistrer" + kCrLf) + paths().PasswordFilePath);
        return false;
    }
    // Memory follows the file only after a successful write, so that both hold the same rights and
    // hashes.
    accessState().AccessRights = result.rights;
    accessState().FirstPasswordHash = result.teacherHash;
    accessState().SecondPasswordHash = result.managerHash;
    Texte1[0]->clear();
    Texte1[1]->clear();
    accessState().ManagementMode = 0;
    openIdentificationCard();
    tileScreens();
    unload();
    return true;
}

void AccessEditor::showOptionHelp() {
    const QByteArray crlf = "\n";
    Etiquette4->setText(fromCp1252(
        "Indiquer le groupe qui pourra utiliser chaque menu." + crlf + crlf +
        "Choisir \xabTous\xbb si vous d\xe9sirez que tous puissent avoir acc\xe8s \xe0 ce menu (sans mot de passe)." +
        crlf + crlf +
        "Choisir \xab" "Enseignant\xbb si vous d\xe9sirez que l'enseignant puisse utiliser ce menu apr\xe8s avoir "
        "\xe9" "crit son mot de passe." + crlf + crlf +
        "Choisir \xabGestionnaire\xbb si vous d\xe9sirez que seulement le gestionnaire des ordinateurs ait acc\xe8s \xe0 "
        "ce menu apr\xe8s avoir \xe9" "crit son mot de passe."));
}

void AccessEditor::showPasswordHelp() {
    const QByteArray crlf = "\n";
    Etiquette4->setText(fromCp1252(crlf + crlf + crlf +
                                   "\xc9" "crire le mot de passe de l'enseignant et du gestionnaire des ordinateurs si "
                                   "c'est n\xe9" "cessaire." + crlf + crlf +
                                   "Chaque mot de passe peut compter jusqu'\xe0 douze caract\xe8res." + crlf + crlf +
                                   "Les caract\xe8res possibles sont les lettres non accentu\xe9" "es et les chiffres."));
}

// Watches the options, both password boxes and both buttons. A focus change only swaps the help
// and goes on to the base class; a handled Enter returns true, so the control does not act on the
// key as well.
bool AccessEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == Texte1[0] || watched == Texte1[1]) showPasswordHelp();
        for (QRadioButton* r : Option1)
            if (watched == r) showOptionHelp();
    } else if (isEnter(event)) {
        // Enter walks down the form: row after row, teacher box, manager box, then the save
        // button. When the next box is disabled by its removal tick, the focus goes straight to
        // the save button.
        if (watched == Texte1[0]) {
            (Texte1[1]->isEnabled() ? static_cast<QWidget*>(Texte1[1]) : Commande1[0])->setFocus();
            return true;
        }
        if (watched == Texte1[1]) {
            Commande1[0]->setFocus();
            return true;
        }
        if (watched == Commande1[0] || watched == Commande1[1]) {
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
        for (int i = 0; i < 21; ++i) {
            if (watched != Option1[size_t(i)]) continue;
            const int row = i / 3 + 1;
            if (row == 7) {
                (Texte1[0]->isEnabled() ? static_cast<QWidget*>(Texte1[0]) : Commande1[0])->setFocus();
            } else {
                // row counts from 1, so 3 * row is already the first option of the next row: from
                // i = 7, row is 3 and the next row starts at 9. The focus goes to that row's
                // checked option, or to its last one when none is checked.
                const int c = rowChoice(row + 1);
                Option1[size_t(3 * row + (c < 0 ? 2 : c))]->setFocus();
            }
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

} // namespace lexi::ui
