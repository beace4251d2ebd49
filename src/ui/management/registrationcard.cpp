/*
 * Builds and runs the pupil's card of the registration screen: its boxes, options and help panels,
 * and the saving of a new or a modified pupil. The text boxes are kept in the screen's eleve array
 * and the options here, and values() gathers both. Keys and focus pass through boxKey, eventFilter
 * and focusArrived, which check a box, move on and show the matching panel. A button goes through
 * saveCard, which checks the boxes in order and hands over to registerCard or modifyCard, and
 * act() then decides what follows. Modifying needs choosePupil first, for it keeps the record as
 * read and its place in the screen's list.
 */
#include "ui/management/registrationcard.h"

#include "core/codec.h"
#include "core/setup/identification.h"
#include "core/state/globals.h"
#include "core/state/lessoninprogress.h"
#include "core/state/pupilrecord.h"
#include "core/state/settings.h"
#include "ui/common/controls.h"
#include "ui/common/dialogs.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/management/registrationscreen.h"
#include "ui/shell/messagepanel.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace lexi::ui {

namespace {
const QColor kGrey(192, 192, 192);
// What a name box holds of a pasted text, far beyond any name, so that a name too long is seen.
constexpr int kPastedNameRoom = 200;

// For focus events only, as the cast requires. Focus that merely comes back when the window is
// activated again or a popup closes must not open or close a message panel.
bool movedByTeacher(QEvent* event) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

QByteArray boxText(const TextBox* box) { return toCp1252(box->text()); }

// Last name first, the form in which the lists hold a pupil and by which registerCard finds the
// new row.
QByteArray displayName(const QByteArray& first, const QByteArray& last) {
    return trimBlanks(last) + " " + trimBlanks(first);
}
} // namespace

void showSameNameMessage() { information(sameNameText()); }

void showSelectionHelp(const QByteArray& noun, const QByteArray& pronoun, const QByteArray& agreement,
                       const QByteArray& extra) {
    information(selectionHelpText(noun, pronoun, agreement, extra));
}

// Labels, boxes and panels are children of the screen, which deletes them with itself; the card
// only keeps pointers to them.
RegistrationCard::RegistrationCard(RegistrationScreen& screen) : QObject(&screen), m_screen(screen) {
    QWidget* parent = &screen;
    auto label = [parent](const char* text, double x, double y) {
        QLabel* l = textLabel(parent, text, Qt::white, 9.75);
        l->move(ptTw(x, y));
        l->adjustSize();
        return l;
    };
    // Puts each box in the screen's array as it is made. Labels and boxes further along a line are
    // placed from the right edge of the one before, so the order of these calls matters.
    auto box = [this, parent](int index) {
        auto* b = new TextBox(parent);
        b->setObjectName(QStringLiteral("eleve%1").arg(index));
        b->setFont(designFont(9.75));
        m_screen.eleve[index] = b;
        return b;
    };
    info[0] = label("Pr\xe9nom :", 300, 2820);
    box(FirstNameBox)->setGeometry(rectTw(1500, 2780, 3600, 360));
    info[1] = label("Nom :", 300, 3260);
    box(LastNameBox)->setGeometry(rectTw(1500, 3220, 3600, 360));
    info[2] = label("Activit\xe9s d'apprentissage  :  ", 300, 3700);
    // Each box right after its label, "à" between the two levels.
    box(ActivitiesBox)->setGeometry(QRect(QPoint(info[2]->geometry().right() + 1, tw(3660)), sizeTw(1700, 360)));
    info[3] = label("Num\xe9ros des niveaux \xe0 faire :  ", 300, 4140);
    box(LevelFromBox)->setGeometry(QRect(QPoint(info[3]->geometry().right() + 1, tw(4100)), sizeTw(450, 360)));
    info[6] = textLabel(parent, "  \xe0  ", Qt::white, 9.75);
    info[6]->move(m_screen.eleve[LevelFromBox]->geometry().right() + 1, tw(4140));
    info[6]->adjustSize();
    box(LevelToBox)->setGeometry(QRect(QPoint(info[6]->geometry().right() + 1, tw(4100)), sizeTw(450, 360)));

    auto panel = [parent](const QString& name, double y) {
        auto* p = new QWidget(parent);
        p->setObjectName(name);
        QPalette pal = p->palette();
        pal.setColor(QPalette::Window, kGrey);
        p->setPalette(pal);
        // Without this a plain child widget does not paint its own background, and the grey would
        // not show.
        p->setAutoFillBackground(true);
        p->setGeometry(rectTw(300, y, 6200, 780));
        return p;
    };
    auto question = [](QWidget* in, const char* text) {
        QLabel* q = textLabel(in, text, Qt::black, 8.25);
        q->setGeometry(rectTw(120, 40, 5960, 340));
        // The panel has room for one line only: a font drawn wider than the design's shrinks a
        // little rather than wrapping onto the options, where the second line would be cut.
        QFont f = q->font();
        // Goes down one pixel at a time and stops at 8, even if the text is still too wide. It
        // needs a font sized in pixels: for one sized in points, pixelSize() is -1 and the loop
        // never runs.
        while (f.pixelSize() > 8 && QFontMetricsF(f).horizontalAdvance(q->text()) > q->width() - 2)
            f.setPixelSize(f.pixelSize() - 1);
        q->setFont(f);
        return q;
    };
    // The index is the option's place in Option1: 0 and 1 answer for the optional words, 3 and 4
    // for the long and the normal display, and 2 is not made. Radio buttons with the same parent
    // exclude each other, so each question needs its own panel.
    auto option = [this](QWidget* in, int index, const char* caption, double x) {
        auto* o = new QRadioButton(fromCp1252(caption), in);
        o->setObjectName(QStringLiteral("Option1_%1").arg(index));
        o->setFont(designFont(8.25));
        // As wide as its caption: a click beside it selects nothing.
        o->move(ptTw(x, 400));
        o->adjustSize();
        o->installEventFilter(this);
        Option1[index] = o;
    };
    Image4[1] = panel(QStringLiteral("Image4_1"), 4620);
    info33 = question(Image4[1], "Les mots facultatifs seront-ils inclus dans la liste des termes \xe0 apprendre?");
    option(Image4[1], 0, "Oui", 1500);
    option(Image4[1], 1, "Non", 3300);
    Image4[0] = panel(QStringLiteral("Image4_0"), 5480);
    info[4] = question(Image4[0], "Si le mot cherch\xe9 est montr\xe9 \xe0 l'\xe9l\xe8ve, la dur\xe9" "e de son affichage sera ...");
    option(Image4[0], 4, "normale", 1500);
    option(Image4[0], 3, "longue", 3300);

    // Starts at 0 to take in the group box too, which is not made here: the screen must have put
    // it in eleve before creating the card.
    for (int i = 0; i < kRegistrationBoxes; ++i) installBox(i);
}

void RegistrationCard::installBox(int index) {
    TextBox* b = m_screen.eleve[index];
    b->setMaxLength(registrationBoxLength(index));
    if (index == FirstNameBox || index == LastNameBox) {
        // A pasted name too long for the card stays whole in its box, to be refused with its limit.
        b->setTypingLimit(registrationBoxLength(index));
        b->setMaxLength(kPastedNameRoom);
    }
    // An empty result refuses the character. registrationKey() judges a single Windows-1252 byte,
    // so other characters are turned away first; it may give back another character than the one
    // typed, and it is told whether the box is still empty.
    b->setKeyFilter([index](QChar typed, TextBox& self) -> std::optional<QChar> {
        if (!isCp1252(QString(typed))) return std::nullopt;
        const auto c = registrationKey(toCp1252(QString(typed))[0], index, self.text().isEmpty());
        if (!c) return std::nullopt;
        return fromCp1252(QByteArray(1, *c))[0];
    });
    connect(b, &TextBox::keyDown, this, [this, index](int key, bool* handled) { boxKey(index, key, handled); });
    b->installEventFilter(this);
}

// Sets the options from the general settings; showPupil sets the same two pairs from a pupil's own
// record.
void RegistrationCard::takeDefaults() {
    (settings().LongWordDisplay ? Option1[3] : Option1[4])->setChecked(true);
    (settings().OptionalWordsDefault ? Option1[0] : Option1[1])->setChecked(true);
}

// Starts after the group box, whose state does not depend on the card.
void RegistrationCard::enableBoxes(bool on) {
    for (int i = FirstNameBox; i < kRegistrationBoxes; ++i) m_screen.eleve[i]->setEnabled(on);
}

void RegistrationCard::setVisible(bool on) {
    for (int i = FirstNameBox; i < kRegistrationBoxes; ++i) m_screen.eleve[i]->setVisible(on);
    // The constructor leaves a gap in this array, hence the null test. A question's label belongs
    // to its panel and is shown or hidden with it, so only the screen's own labels are handled
    // here.
    for (QLabel* l : info)
        if (l && l->parentWidget() == &m_screen) l->setVisible(on);
    for (QWidget* p : Image4) p->setVisible(on);
}

void RegistrationCard::clearNames() {
    m_screen.eleve[FirstNameBox]->clear();
    m_screen.eleve[LastNameBox]->clear();
}

// Empties the boxes only; the options keep their choice.
void RegistrationCard::clearAll() {
    for (int i = FirstNameBox; i < kRegistrationBoxes; ++i) m_screen.eleve[i]->clear();
}

CardValues RegistrationCard::values() const {
    CardValues v;
    v.firstName = trimBlanks(boxText(m_screen.eleve[FirstNameBox]));
    v.lastName = trimBlanks(boxText(m_screen.eleve[LastNameBox]));
    v.activities = trimBlanks(boxText(m_screen.eleve[ActivitiesBox]));
    v.levelFrom = trimBlanks(boxText(m_screen.eleve[LevelFromBox]));
    v.levelTo = trimBlanks(boxText(m_screen.eleve[LevelToBox]));
    // Only the first option of each pair is read, so no choice at all counts as no optional words
    // and a normal display.
    v.optionalWords = Option1[0]->isChecked();
    v.longDisplay = Option1[3]->isChecked();
    return v;
}

// Never null: the normal display stands in when the long one is not checked, so the focus always
// has somewhere to go.
QRadioButton* RegistrationCard::chosenDisplayOption() const { return Option1[3]->isChecked() ? Option1[3] : Option1[4]; }
QRadioButton* RegistrationCard::chosenOptionalOption() const { return Option1[0]->isChecked() ? Option1[0] : Option1[1]; }

// Content 1 goes with the activities box and 2 with the two level boxes. A panel already open on
// the same content is left as it is.
void RegistrationCard::showPanel(int content) {
    if (MessagePanel* p = openScreen<MessagePanel>(); p && p->content() == content && messagePanelOpen())
        return;
    // Overwrites the lesson's LevelNumber with the panel's content number, so a level number
    // cannot be kept there while the card is in use.
    lessonInProgress().LevelNumber = qint16(content);
    openMessagePanel(content);
}

// Reached by a real change of focus through eventFilter, and by goTo when the box already had the
// focus.
void RegistrationCard::focusArrived(QObject* w) {
    const auto& eleve = m_screen.eleve;
    if (w == eleve[GroupBox] || w == eleve[FirstNameBox] || w == eleve[LastNameBox]) {
        closeMessagePanel();
    } else if (w == eleve[ActivitiesBox]) {
        showPanel(1);
    } else if (w == eleve[LevelFromBox]) {
        showPanel(2);
    } else if (w == eleve[LevelToBox]) {
        // With 0 as the first level the last one is not asked: its box gets 0 too and the focus
        // goes on to the display options.
        if (boxText(eleve[LevelFromBox]) == "0") {
            // A pupil who picks his levels has no last level.
            eleve[LevelToBox]->setText(QStringLiteral("0"));
            closeMessagePanel();
            m_screen.focusOn(chosenDisplayOption());
        } else {
            showPanel(2);
        }
    } else {
        for (QRadioButton* o : Option1)
            if (o && w == o) closeMessagePanel();
    }
}

// Enter and Down check the box before moving on; Up goes back without checking. Setting handled
// keeps the key from the box's own treatment.
void RegistrationCard::boxKey(int index, int key, bool* handled) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (index == GroupBox) {
        if (!enter) return;
        // Enter is never typed in a box; here it presses the screen's default button.
        *handled = true;
        QPushButton* b = m_screen.defaultButton();
        // A hidden button would still answer click(), so both its state and its visibility are
        // tested.
        if (b && b->isEnabled() && b->isVisible()) b->click();
        return;
    }
    if (enter || key == Qt::Key_Down) {
        *handled = true;
        // On a refusal the focus stays where the check left it, and the activities box gets its
        // help panel back if that was closed.
        if (!m_screen.validateCardField(index)) {
            if (index == ActivitiesBox) showPanel(1);
            return;
        }
        // The box numbers follow the order on the card, so index + 1 is the next box; the last one
        // leads to the display options.
        if (index < LevelToBox) {
            m_screen.focusOn(m_screen.eleve[index + 1]);
        } else {
            closeMessagePanel();
            m_screen.focusOn(chosenDisplayOption());
        }
    } else if (key == Qt::Key_Up) {
        *handled = true;
        if (index > FirstNameBox) m_screen.focusOn(m_screen.eleve[index - 1]);
    }
}

bool RegistrationCard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const auto& eleve = m_screen.eleve;
    if (type == QEvent::FocusIn && movedByTeacher(event)) focusArrived(watched);
    // Clicking a box that already has the focus brings no focus event, so the press itself reopens
    // a panel that was closed.
    if (type == QEvent::MouseButtonPress) {
        if (watched == eleve[ActivitiesBox]) showPanel(1);
        else if (watched == eleve[LevelFromBox] || watched == eleve[LevelToBox]) showPanel(2);
    }
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Any key that yields text counts, Enter and Space included, so these move on rather than
        // change the option. Arrow keys have no text and still move the choice; Tab has one, so it
        // is left out by name.
        const bool character = !key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
        if (character && (watched == Option1[3] || watched == Option1[4])) {
            m_screen.focusOn(chosenOptionalOption());
            return true;
        }
        // The last stop before saving. If the first button is disabled the focus stays, but the
        // key is still used up.
        if (character && (watched == Option1[0] || watched == Option1[1])) {
            if (m_screen.Commande3[0]->isEnabled()) m_screen.focusOn(m_screen.Commande3[0]);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void RegistrationCard::goTo(int index) {
    TextBox* b = m_screen.eleve[index];
    // Must be read before focusOn(), after which the box would seem to have had the focus all
    // along.
    const bool had = QApplication::focusWidget() == b;
    m_screen.focusOn(b);
    if (had) focusArrived(b); // staying on the box shows what arriving on it shows
}

void RegistrationCard::choosePupil() {
    RegistrationScreen& s = m_screen;
    const QList<QListWidgetItem*> chosen = s.Liste2->selectedItems();
    if (chosen.isEmpty()) {
        showSelectionHelp(" nom", "le", {}, {});
        s.focusOn(s.Liste2);
        return;
    }
    // The row carries its index in the screen's m_entries, which is what finds the pupil's file.
    const int index = chosen.first()->data(Qt::UserRole).toInt();
    const GroupEntry& entry = s.m_entries[index];
    // Never edited from what another pupil left in memory: a file that cannot be read is refused.
    if (entry.damaged || !readPupilForEditing(entry.path).ok()) {
        warning("Le fichier de cet utilisateur est ab\xeem\xe9.");
        s.focusOn(s.Liste2);
        return;
    }
    // Set only once the file has been read, so a refused pupil leaves the card in progress as it
    // was.
    s.m_editedIndex = index;
    // The record as it was read, kept so that modifyCard can give modifyPupil the old state and
    // tell whether a name has changed.
    m_edited = takePupilRecord(G());
    m_saveFailed = false;
    showPupil();
    // Comes before the focus call below, since a disabled box cannot take the focus.
    enableBoxes(true);
    for (QPushButton* b : s.Commande3) b->setEnabled(true);
    s.setDefaultButton(nullptr);
    s.Commande4[0]->setEnabled(false);
    s.Commande4[1]->setEnabled(false);
    s.focusOn(s.eleve[FirstNameBox]);
}

// Shows the record now in memory, so it must follow a successful reading. A first level of 0
// appears as "0", the value the card treats as no fixed levels.
void RegistrationCard::showPupil() {
    const PupilRecord& g = pupilRecord();
    auto& eleve = m_screen.eleve;
    eleve[FirstNameBox]->setText(fromCp1252(g.FirstName));
    eleve[LastNameBox]->setText(fromCp1252(g.LastName));
    (g.PupilLongDisplay ? Option1[3] : Option1[4])->setChecked(true);
    (g.PupilOptionalWords ? Option1[0] : Option1[1])->setChecked(true);
    eleve[ActivitiesBox]->setText(fromCp1252(trimBlanks(g.PupilActivities)));
    eleve[LevelFromBox]->setText(QString::number(g.LevelFrom));
    eleve[LevelToBox]->setText(QString::number(g.LevelTo));
}

void RegistrationCard::button(int index) {
    if (index == 1) { // "&Corriger"
        m_screen.focusOn(m_screen.eleve[FirstNameBox]);
        return;
    }
    if (index == 3) { // "&Annuler": the card in progress is not saved
        m_screen.leaveRegistration();
        return;
    }
    // With both names empty, a button other than the first has nothing to save and goes straight
    // to its action. Button 0 always saves, so there empty names must pass the checks like any
    // others.
    const bool namesEmpty = m_screen.eleve[FirstNameBox]->text().isEmpty() && m_screen.eleve[LastNameBox]->text().isEmpty();
    if (index == 0 || !namesEmpty) {
        // False means act() must not run: either a box needs correcting, or registerCard has
        // already moved the screen on itself.
        if (!saveCard()) return;
    }
    act(index);
}

// Checks the boxes in card order and stops at the first refusal, giving that box the focus. Boxes
// that were hidden are not checked.
bool RegistrationCard::saveCard() {
    for (int i = FirstNameBox; i < kRegistrationBoxes; ++i) {
        if (m_screen.eleve[i]->isHidden()) continue;
        if (!m_screen.validateCardField(i)) {
            goTo(i);
            return false;
        }
    }
    return m_screen.mode() == RegistrationScreen::Register ? registerCard() : modifyCard();
}

// Counts only after a write that failed, and only while the card is open with a name in it. Names
// of blanks alone count as empty.
bool RegistrationCard::hasUnsavedWork() const {
    const auto& eleve = m_screen.eleve;
    return m_saveFailed && eleve[FirstNameBox]->isEnabled() &&
           !(eleve[FirstNameBox]->text().trimmed().isEmpty() && eleve[LastNameBox]->text().trimmed().isEmpty());
}

CardValues RegistrationCard::valuesToSave() {
    CardValues card = values();
    // Applied again here because the card can be saved without ever passing through the last level
    // box, with a mouse click for example.
    if (card.levelFrom == "0") {
        card.levelTo = "0";
        m_screen.eleve[LevelToBox]->setText(QStringLiteral("0"));
    }
    return card;
}

bool RegistrationCard::registerCard() {
    RegistrationScreen& s = m_screen;
    CardValues card = valuesToSave();
    const CardSave outcome = registerPupil(card);
    // Only a failed write or a missing folder leaves unsaved work. A refusal such as a name
    // already taken clears the mark.
    m_saveFailed = outcome == CardSave::NotWritten || outcome == CardSave::FolderMissing;
    switch (outcome) {
    case CardSave::FolderMissing:
        warning(studentFolderMissingText(settings().StudentFolder));
        goTo(FirstNameBox);
        return false;
    case CardSave::TooFewWords:
        warning("Il n'y a pas assez de mots dans les niveaux choisis.");
        // Each refusal sends the focus to the box that can cure it: the levels when words are
        // lacking, the names when the name is taken.
        goTo(LevelFromBox);
        return false;
    case CardSave::SameName:
        showSameNameMessage();
        goTo(FirstNameBox);
        return false;
    case CardSave::GroupFull:
        showGroupFullMessage(lessonInProgress().GroupNumber);
        s.resetGroupGrid();
        return false;
    case CardSave::NotWritten:
    case CardSave::Unchanged:
        goTo(FirstNameBox);
        return false;
    case CardSave::Saved: break;
    }
    const PupilRecord& g = pupilRecord();
    const QByteArray name = displayName(g.FirstName, g.LastName);
    // Looks for the first row the new name comes before: C among A, B, D stops at row 2 and goes
    // in there. An empty list gives 0, and a name after all the others goes to the end.
    int row = 0;
    while (row < s.Liste1->count() && !alphabeticallyBefore(name, toCp1252(s.Liste1->item(row)->text()))) ++row;
    s.Liste1->insertItem(row, fromCp1252(name));
    ++s.m_pupilCount;
    // The group's first pupil makes it a group: its number joins the grid at once.
    if (!s.m_groups.contains(lessonInProgress().GroupNumber)) s.fillGroupGrid();
    if (s.m_pupilCount < kGroupCapacity) {
        clearNames(); // activities, levels and options stay for the next pupil
        return true;
    }
    // This pupil took the last place. The result is false although the card was saved, so that
    // act() does not run after the grid has been reset.
    clearAll();
    showGroupFullMessage(lessonInProgress().GroupNumber);
    s.resetGroupGrid();
    return false;
}

// Saves the card over the pupil kept in m_edited, then brings the screen's list and the edited
// index into line with the file.
bool RegistrationCard::modifyCard() {
    RegistrationScreen& s = m_screen;
    CardValues card = valuesToSave();
    const ModifyResult result = modifyPupil(m_edited, card);
    m_saveFailed = result.outcome == CardSave::NotWritten || result.outcome == CardSave::FolderMissing;
    switch (result.outcome) {
    case CardSave::FolderMissing:
        warning(studentFolderMissingText(settings().StudentFolder));
        goTo(FirstNameBox);
        return false;
    case CardSave::TooFewWords:
        warning("Il n'y a pas assez de mots dans les niveaux choisis.");
        goTo(LevelFromBox);
        return false;
    case CardSave::SameName:
        showSameNameMessage();
        goTo(FirstNameBox);
        return false;
    case CardSave::NotWritten:
    case CardSave::GroupFull:
        goTo(FirstNameBox);
        return false;
    // Nothing differed, so nothing needed writing; true lets the button's action go on as after a
    // save.
    case CardSave::Unchanged: return true;
    case CardSave::Saved: break;
    }
    // Compared before m_edited is replaced just below; afterwards the old names would be gone.
    const bool namesChanged =
        card.firstName != m_edited.record.FirstName || card.lastName != m_edited.record.LastName;
    // The saved state becomes the new point of comparison for a further save of the same card.
    m_edited = takePupilRecord(G());
    if (result.oldFileKept) {
        warning("Impossible de supprimer l'ancienne inscription.");
        // The old file is still there: the list shows both, as the disk holds them.
        s.listOpenGroup(false);
    } else if (namesChanged) {
        // The edited index is still good here, because the list is sorted only after the entry has
        // its new path and name.
        GroupEntry& e = s.m_entries[s.m_editedIndex];
        e.path = m_edited.path;
        e.name = displayName(m_edited.record.FirstName, m_edited.record.LastName);
        e.damaged = false;
        sortPupilList(s.m_entries, s.m_pupilCount);
        s.fillLists();
    }
    // Sorting or listing again may have moved the pupil, so the row is found anew by its path. If
    // no entry has it, the index stays at -1 and no row is made current.
    s.m_editedIndex = -1;
    for (int i = 0; i < s.m_entries.size(); ++i)
        if (s.m_entries[i].path == m_edited.path) s.m_editedIndex = i;
    if (s.m_editedIndex >= 0) s.Liste2->setCurrentRow(s.m_editedIndex);
    return true;
}

// Runs after a successful save, or without one when the names were empty. Buttons 1 and 3 never
// come here, for button() deals with them itself.
void RegistrationCard::act(int index) {
    RegistrationScreen& s = m_screen;
    switch (index) {
    case 0:
        // The next card (register) or the name list again (modify).
        s.m_editedIndex = -1;
        s.showOpenedGroup();
        break;
    case 2: s.resetGroupGrid(); break;
    default: s.leaveRegistration(); break;
    }
}

} // namespace lexi::ui
