/*
 * Runs the four management tasks on pupils' registrations: adding, changing, deleting, and handing
 * a choice of them to the reports. The mode is read once, in the constructor, and picks captions,
 * layout and the list in use. A round starts in resetGroupGrid, which has buildGroupGrid empty the
 * screen and draw the group numbers; openGroup then checks the number typed, lists the group's
 * files and has showGroupNow enable what the mode needs. Both steps are put off through
 * afterEvent, so code that calls them must not count on their result at once. List rows hold
 * positions in m_entries, so the two have to be refilled together.
 */
#include "ui/management/registrationscreen.h"

#include "core/codec.h"
#include "core/data/pupilfile.h"
#include "core/setup/identification.h"
#include "core/state/accessstate.h"
#include "core/state/globals.h"
#include "core/state/lessoninprogress.h"
#include "core/state/paths.h"
#include "core/state/pupilrecord.h"
#include "core/state/screenstate.h"
#include "core/state/settings.h"
#include "ui/common/controls.h"
#include "ui/common/dialogs.h"
#include "ui/common/pace.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/management/registrationcard.h"
#include "ui/reports/reporthandover.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/messagepanel.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace lexi::ui {

namespace {
const QColor kTeal(0, 128, 128);
const QColor kGrey(192, 192, 192);
const QColor kDarkBlue(0, 0, 128);
const QColor kHintYellow(255, 255, 160);

// These tables are indexed by m_mode, so their rows must follow the order of the Mode values; the
// constructor's bound of 0 to 3 keeps the index inside them. Accented letters are written as
// Windows-1252 bytes, which is why widget texts go through fromCp1252.
const char* const kTitles[4] = {"Inscrire des utilisateurs", "Modifier des inscriptions", "Supprimer des inscriptions",
                                "Afficher les r\xe9sultats"};

// Captions of Commande3(0) to Commande3(4) and Commande4(0), Commande4(1), by mode; null: hidden.
const char* const kCommande3[4][5] = {
    {"Inscription &suivante", "&Corriger", "&Changer de &groupe", "&Annuler", "&Quitter"},
    {"Choisir un autre &nom", "&Corriger", "&Changer de &groupe", "&Annuler", "&Quitter"},
    {"&Supprimer les inscriptions choisies", "Supprimer &tout ce groupe", "Choisir un &autre groupe", "&Quitter",
     nullptr},
    {"Visualiser les inscriptions &choisies", "Visualiser &tout le groupe", "Choisir un &autre groupe", "&Quitter",
     nullptr},
};
// buildButtons sets these texts but hides both buttons; buildGroupGrid decides by mode which ones
// show, so a caption added here also needs a change there.
const char* const kCommande4[4][2] = {
    {nullptr, nullptr}, {"&Choisir", "&Annuler"}, {"Supprimer tous les groupes", nullptr}, {nullptr, nullptr}};

QPushButton* newButton(QWidget* parent, const QString& name) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setAutoDefault(true); // Enter on a focused button presses it
    return b;
}

// A label placed at (x, y), as wide as its text.
void placeAfterText(QLabel* label, double x, double y) {
    label->move(ptTw(x, y));
    label->adjustSize();
}
} // namespace

// The grid covers the whole group panel, so it lets mouse events through: a click on a number goes
// to the panel beneath as if the grid were not there.
GroupGrid::GroupGrid(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void GroupGrid::clear() {
    m_texts.clear();
    update();
}

void GroupGrid::add(const Text& t) {
    m_texts.append(t);
    update();
}

// Positions are in twips and t.y is the top of the text, while drawText takes the baseline; the
// font's ascent makes up the difference.
void GroupGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (const Text& t : m_texts) {
        const QFont f = designFont(t.points);
        p.setFont(f);
        p.setPen(t.colour);
        p.drawText(QPoint(tw(t.x), tw(t.y) + QFontMetrics(f).ascent()), t.text);
    }
}

// The mode travels through accessState because the constructor reads it there, so it has to be set
// before the screen is created.
void openRegistrationScreen(int mode) {
    accessState().ManagementMode = qint16(mode);
    QWidget* desk = desktopWidget();
    if (!desk) return;
    auto* s = new RegistrationScreen(desk);
    s->show();
    s->raise();
}

RegistrationScreen::RegistrationScreen(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("RegistrationScreen"));
    // A value outside the four modes is brought to the nearest one, for example 7 becomes 3. This
    // comes before the build methods, which all choose texts or parents by m_mode.
    m_mode = Mode(qBound(0, int(accessState().ManagementMode), 3));
    // fillGroupGrid subtracts this shift, so a negative value moves the numbers right: the first
    // one stands at 80 twips when registering or modifying, at 160 for results and at 330 when
    // deleting.
    m_gridShift = m_mode == Delete ? -250 : m_mode == Results ? -80 : 0;
    screenState().ActiveScreen = 40;
    setDesignSizeTwips(9600, 7050);
    setBackground(kTeal);
    setFont(designFont(9.75));

    buildPanel();
    buildLists();
    // The card must exist before layOut, which shows or hides it, and it is made in every mode
    // because buildGroupGrid and focusOn call it whatever the mode.
    card = new RegistrationCard(*this);
    buildButtons();
    layOut();

    if (MainWindow* m = MainWindow::instance()) {
        m->setTitle(QByteArray("LEXIPLUME   ") + kTitles[m_mode]);
        m->enableQuit(true);
    }
    card->takeDefaults();
    place();
    resetGroupGrid();
    // A pupils' folder that has gone is never made again here (only the settings make it): the
    // grid would show no group where the share holds them all.
    if (studentFolderMissing(settings().StudentFolder))
        afterEvent(this, [this] {
            // This runs after the constructor has returned, so the screen may have been closed by
            // then; hence the test before the message.
            if (isOpen()) warning(studentFolderMissingText(settings().StudentFolder));
        });
}

// The card watches the screen's boxes; it goes first, so that the focus moves made while the
// boxes are destroyed never reach a card whose screen is already half gone.
RegistrationScreen::~RegistrationScreen() {
    delete card;
    // hasUnsavedWork tests this pointer, so it answers false once the card is gone.
    card = nullptr;
}

void RegistrationScreen::buildPanel() {
    Image2 = new QWidget(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    QPalette pal = Image2->palette();
    pal.setColor(QPalette::Window, kGrey);
    Image2->setPalette(pal);
    Image2->setAutoFillBackground(true);
    // Made before the panel's other children, so that the title, the number box and the buttons
    // lie above it although it fills the panel.
    grid = new GroupGrid(Image2);

    Etiquette1[0] = textLabel(Image2, "Liste  des groupes d\xe9j\xe0 cr\xe9\xe9s", kDarkBlue, 9.75);
    Etiquette1[0]->setAlignment(Qt::AlignCenter);
    Etiquette2 = textLabel(Image2, {}, Qt::black, 9.75);

    auto* group = new TextBox(Image2);
    group->setObjectName(QStringLiteral("eleve0"));
    eleve[GroupBox] = group;
    Commande1 = newButton(Image2, QStringLiteral("Commande1"));
    Commande1->setText(QStringLiteral("&Ok"));
    Commande2 = newButton(Image2, QStringLiteral("Commande2"));
    Commande2->setText(QStringLiteral("&Quitter"));
    connect(Commande1, &QPushButton::clicked, this, [this] { openGroup(); });
    connect(Commande2, &QPushButton::clicked, this, [this] { leaveRegistration(); });
}

void RegistrationScreen::buildLists() {
    Etiquette3 = textLabel(this, {}, Qt::white, 9.75);
    Etiquette1[1] = textLabel(this, {}, Qt::white, 12);
    auto makeList = [this](const QString& name) {
        auto* l = new QListWidget(this);
        l->setObjectName(name);
        l->setFont(designFont(8.25)); // long names stay whole
        // Both objects need the filter: Qt sends key presses to the list itself but mouse presses
        // to its viewport. eventFilter treats the two as the same list.
        l->installEventFilter(this);
        l->viewport()->installEventFilter(this);
        return l;
    };
    Liste1 = makeList(QStringLiteral("Liste1"));
    // This list is for reading only: its rows carry no position in m_entries, and a click on it
    // while a group is open sends the focus back to the number box.
    Liste1->setSelectionMode(QAbstractItemView::NoSelection);
    Liste2 = makeList(QStringLiteral("Liste2"));
    Liste2->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste3 = makeList(QStringLiteral("Liste3"));
    // Click or space bar adds or takes away a row; the rows run down two columns.
    Liste3->setSelectionMode(QAbstractItemView::MultiSelection);
    Liste3->setFlow(QListView::TopToBottom);
    Liste3->setWrapping(true);
    Liste3->setResizeMode(QListView::Adjust);
    Liste3->setUniformItemSizes(true);

    Image3 = new QWidget(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    QPalette pal = Image3->palette();
    pal.setColor(QPalette::Window, kHintYellow);
    Image3->setPalette(pal);
    Image3->setAutoFillBackground(true);
    Etiquette4 = textLabel(Image3, m_mode == Modify ? QByteArray("Choisir un des noms de la liste.")
                                                    : QByteArray("Choisir une ou plusieurs inscriptions."),
                           kDarkBlue, 9.75);
    Etiquette4->setAlignment(Qt::AlignCenter);
    Etiquette4->setWordWrap(true);
    Image3->hide();
}

void RegistrationScreen::buildButtons() {
    for (int i = 0; i < 5; ++i) {
        Commande3[i] = newButton(this, QStringLiteral("Commande3_%1").arg(i));
        if (kCommande3[m_mode][i]) Commande3[i]->setText(fromCp1252(kCommande3[m_mode][i]));
        else Commande3[i]->hide();
        // When registering or modifying, the card obeys these five buttons. In the other two modes
        // they act on the rows of Liste3, and the default case is \"&Quitter\", button 3, since
        // button 4 has no caption there and stays hidden.
        connect(Commande3[i], &QPushButton::clicked, this, [this, i] {
            if (m_mode == Register || m_mode == Modify) {
                card->button(i);
                return;
            }
            switch (i) {
            case 0:
                if (m_mode == Delete) deleteChosen();
                else showReports(false);
                break;
            case 1:
                if (m_mode == Delete) deleteWholeGroup();
                else showReports(true);
                break;
            case 2:
                hideHint();
                resetGroupGrid();
                break;
            default: leaveRegistration(); break;
            }
        });
    }
    for (int i = 0; i < 2; ++i) {
        // When deleting, the button that removes all groups sits on the group panel, as it is used
        // before a group is opened; when modifying, the pair stands under the list of names.
        QWidget* parent = m_mode == Delete ? Image2 : static_cast<QWidget*>(this);
        Commande4[i] = newButton(parent, QStringLiteral("Commande4_%1").arg(i));
        if (kCommande4[m_mode][i]) Commande4[i]->setText(fromCp1252(kCommande4[m_mode][i]));
        Commande4[i]->hide();
    }
    connect(Commande4[0], &QPushButton::clicked, this, [this] {
        if (m_mode == Modify) {
            hideHint();
            card->choosePupil();
        } else if (m_mode == Delete) {
            deleteEveryGroup();
        }
    });
    connect(Commande4[1], &QPushButton::clicked, this, [this] {
        hideHint();
        // resetGroupGrid does its work later, so both buttons are disabled at once to keep a
        // second click from acting on a group that is being closed.
        Commande4[0]->setEnabled(false);
        Commande4[1]->setEnabled(false);
        resetGroupGrid();
    });
}

void RegistrationScreen::layOut() {
    const bool withCard = m_mode == Register || m_mode == Modify;
    Etiquette2->setText(fromCp1252(m_mode == Register ? QByteArray("Num\xe9ro du groupe (0 \xe0 99) : ")
                                   : m_mode == Modify ? QByteArray("Num\xe9ro du groupe d\xe9sir\xe9 : ")
                                                      : QByteArray("Num\xe9ro du groupe : ")));
    // The group panel: the grid, then the number and the two buttons on its last row.
    double panelLeft = 200, panelWidth = withCard ? 6300 : 6500;
    if (m_mode == Delete) panelWidth = 9200;
    if (m_mode == Results) panelLeft = 1500;
    Image2->setGeometry(rectTw(panelLeft, 100, panelWidth, 2050));
    grid->setGeometry(0, 0, Image2->width(), Image2->height());
    Etiquette1[0]->setGeometry(rectTw(0, 40, panelWidth, 280));
    const double rowTop = 1690;
    placeAfterText(Etiquette2, 300, rowTop + 40);
    // The number right after its label, the buttons after it.
    const int after = Etiquette2->geometry().right() + 1;
    // The box starts where the label's text ends, because that text differs by mode;
    // placeAfterText must therefore have sized the label first.
    eleve[GroupBox]->setGeometry(QRect(QPoint(after, tw(rowTop)), sizeTw(450, 330)));
    eleve[GroupBox]->setFont(designFont(9.75));
    Commande1->setGeometry(QRect(QPoint(after + tw(550), tw(rowTop - 20)), sizeTw(700, 370)));
    Commande2->setGeometry(QRect(QPoint(after + tw(1350), tw(rowTop - 20)), sizeTw(1000, 370)));
    Commande1->setFont(designFont(9.75));
    Commande2->setFont(designFont(9.75));

    if (withCard) {
        Etiquette3->setGeometry(rectTw(6650, 100, 2800, 300));
        Etiquette1[1]->setGeometry(rectTw(300, 2260, 6000, 400));
        QListWidget* list = m_mode == Register ? Liste1 : Liste2;
        list->setGeometry(rectTw(6650, 420, 2800, 4600));
        Image3->setGeometry(rectTw(6650, 5100, 2800, 560));
        Etiquette4->setGeometry(rectTw(60, 0, 2680, 560));
        Commande4[0]->setGeometry(rectTw(6650, 5740, 1350, 400));
        Commande4[1]->setGeometry(rectTw(8100, 5740, 1350, 400));
        const double widths[5] = {2100, 1300, 2100, 1300, 1300};
        // Each button starts 150 twips after the end of the one before: 500, 2750, 4200, 6450 and
        // 7900. The last ends at 9200, inside the screen's width of 9600, which leaves little room
        // for wider captions.
        double x = 500;
        for (int i = 0; i < 5; ++i) {
            Commande3[i]->setGeometry(rectTw(x, 6420, widths[i], 400));
            Commande3[i]->setFont(designFont(8.25));
            x += widths[i] + 150;
        }
        for (QPushButton* b : Commande4) b->setFont(designFont(8.25));
        Liste3->hide();
        (m_mode == Register ? Liste2 : Liste1)->hide();
        if (m_mode == Modify) Liste2->hide(); // shown when a group opens
    } else {
        Etiquette3->setGeometry(rectTw(300, 2220, 4000, 300));
        Etiquette1[1]->hide();
        Liste3->setGeometry(rectTw(300, 2550, 8970, 3770));
        // A cell is a little under half the list's width, so two columns fit side by side. Its
        // height comes from the list's font, which makeList has already set.
        Liste3->setGridSize(QSize(Liste3->width() / 2 - tw(60), QFontMetrics(Liste3->font()).height() + tw(30)));
        Image3->setGeometry(rectTw(4600, 2170, 4670, 340));
        Etiquette4->setGeometry(rectTw(60, 0, 4550, 340));
        Liste1->hide();
        Liste2->hide();
        // The four bottom buttons in one row.
        const double widths[4] = {3000, 2250, 2250, 1200};
        double x = 300;
        for (int i = 0; i < 4; ++i) {
            Commande3[i]->setGeometry(rectTw(x, 6350, widths[i], 400));
            Commande3[i]->setFont(designFont(8));
            x += widths[i] + 100;
        }
        if (m_mode == Delete) {
            Commande4[0]->setGeometry(rectTw(4750, 1720, 3100, 300));
            Commande4[0]->setFont(designFont(8));
        }
    }
    card->setVisible(withCard);
}

// The button is also kept in m_default because eventFilter clicks it when Enter is pressed in a
// list. With nullptr no button is the default, and Enter in a list takes its normal course.
void RegistrationScreen::setDefaultButton(QPushButton* b) {
    for (QPushButton* o : findChildren<QPushButton*>()) o->setDefault(o == b);
    m_default = b;
}

void RegistrationScreen::focusOn(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    // In a window that is not active yet no focus event is sent; the screen reacts all the same.
    if (QApplication::focusWidget() != w) card->focusArrived(w);
}

// The group counts as closed at once, so clicks on the lists are no longer redirected, but the
// rebuilding waits: the callers are often click handlers of the very buttons that buildGroupGrid
// disables.
void RegistrationScreen::resetGroupGrid() {
    m_groupOpen = false;
    afterEvent(this, [this] { buildGroupGrid(); });
}

void RegistrationScreen::buildGroupGrid() {
    Etiquette3->setText(fromCp1252(m_mode <= Modify ? QByteArray("Nom des \xe9l\xe8ves")
                                                    : QByteArray("Liste des inscriptions")));
    // The lists and m_entries are emptied together, since a row left behind would point past the
    // end of m_entries. An edited index of -1 means that no pupil is open on the card.
    Liste1->clear();
    Liste2->clear();
    Liste3->clear();
    m_entries.clear();
    m_pupilCount = 0;
    m_editedIndex = -1;
    for (QPushButton* b : Commande3) b->setEnabled(false);
    eleve[GroupBox]->clear();
    eleve[GroupBox]->setReadOnly(false);
    Commande4[0]->setVisible(m_mode == Modify || m_mode == Delete);
    Commande4[1]->setVisible(m_mode == Modify);
    Commande4[0]->setEnabled(false);
    Commande4[1]->setEnabled(false);
    card->enableBoxes(false);
    Etiquette1[1]->clear();
    hideHint();

    fillGroupGrid();

    Commande1->setEnabled(true);
    Commande2->setEnabled(true);
    setDefaultButton(Commande1);
    if (m_mode == Delete && !m_groups.isEmpty()) Commande4[0]->setEnabled(accessState().AccessLevel == 2);
    // Registering can create the first group, but the other modes have nothing to open without
    // one, so \"&Ok\" is disabled and \"&Quitter\" becomes the default.
    if (m_mode != Register && m_groups.isEmpty()) {
        Commande1->setEnabled(false);
        setDefaultButton(Commande2);
    }
    focusOn(eleve[GroupBox]);
}

void RegistrationScreen::fillGroupGrid() {
    grid->clear();
    m_groups = existingGroups(settings().StudentFolder);
    const double w = m_mode == Delete ? 435 : 310;
    // Twenty numbers go on a row. When registering, the entry at index 23 falls in column 3 of the
    // second row: x = 3 * 310 + 80 = 1010 and y = 230 + 330 = 560. A hundred groups take five
    // rows, the last at y = 1250, above the number box at 1690.
    for (int i = 0; i < m_groups.size(); ++i) {
        const int j = m_groups[i];
        const QString number = (j < 10 ? QStringLiteral(" ") : QString()) + QString::number(j);
        grid->add({(i % 20) * w - m_gridShift + 80, (i / 20) * 230.0 + 330, number, Qt::black, 8});
    }
    if (m_groups.isEmpty())
        grid->add({m_mode == Delete ? 2950.0 : 1600.0 - m_gridShift, 700,
                   fromCp1252("Aucun groupe n'a \xe9t\xe9 cr\xe9\xe9."), Qt::red, 12});
}

// A refused value leaves the box as it was and shows why; an accepted one is written back in the
// form the check returned, if that differs. The caller has to put the focus back after a refusal,
// as openGroup does.
bool RegistrationScreen::validateCardField(int index) {
    TextBox* box = eleve[index];
    const auto value = checkRegistrationBox(index, toCp1252(box->text()));
    if (!value) {
        information(registrationBoxRefusal(index, box->text()));
        return false;
    }
    if (fromCp1252(*value) != box->text()) box->setText(fromCp1252(*value));
    if (index <= LastNameBox) closeMessagePanel();
    return true;
}

void RegistrationScreen::openGroup() {
    if (!validateCardField(GroupBox)) {
        focusOn(eleve[GroupBox]);
        return;
    }
    // Read after the check, which may have rewritten the box. The number and folder stored next
    // are shared state, and paths().GroupFolder is what listOpenGroup and deleteWholeGroup work
    // on.
    const int group = toCp1252(eleve[GroupBox]->text()).toInt();
    lessonInProgress().GroupNumber = qint16(group);
    m_reportGroup = twoDigitGroup(group);
    paths().GroupFolder = groupFolderOf(settings().StudentFolder, group);
    // This test must stay ahead of makeGroupFolder, so that no group is made when the pupils'
    // folder itself is gone.
    if (studentFolderMissing(settings().StudentFolder)) {
        warning(studentFolderMissingText(settings().StudentFolder));
        if (!isOpen()) return;
        eleve[GroupBox]->clear();
        focusOn(eleve[GroupBox]);
        return;
    }
    // A new group's folder, inside the pupils' folder; a failure shows when a pupil is saved.
    if (m_mode == Register) makeGroupFolder(paths().GroupFolder);
    // When registering, an unreachable folder does not stop here: the group simply opens with the
    // entries the listing gave. In the other modes the user is asked for another number.
    if (!listOpenGroup(m_mode != Register)) return;

    Commande1->setEnabled(false);
    Commande2->setEnabled(false);
    setDefaultButton(nullptr);
    if (m_mode == Delete) Commande4[0]->setEnabled(false);
    m_groupOpen = true;
    // The number stays in sight; the open group is changed with "&Changer de &groupe".
    eleve[GroupBox]->setReadOnly(true);

    // Registering needs a free place, so a full group is closed again straight after being listed;
    // the other modes accept it.
    if (m_mode == Register && m_pupilCount >= kGroupCapacity) {
        showGroupFullMessage(lessonInProgress().GroupNumber);
        resetGroupGrid();
        return;
    }
    // The default activities fill an empty box only, so a choice already on the card carries over
    // when another group is opened.
    if (m_mode == Register && eleve[ActivitiesBox]->text().isEmpty())
        eleve[ActivitiesBox]->setText(fromCp1252(settings().DefaultActivities));
    if (m_mode != Register && m_pupilCount == 0) {
        warning(emptyGroupText(group));
        resetGroupGrid();
        return;
    }
    showOpenedGroup();
}

// Reads the group's files again and replaces both m_entries and the rows. The deletions also call
// it, with false, after a failure: the list is then refreshed without asking for another group
// number.
bool RegistrationScreen::listOpenGroup(bool sayUnreachable) {
    GroupListing listing = listGroup(settings().StudentFolder, paths().GroupFolder);
    if (!listing.reachable && sayUnreachable) {
        warning("\xc9" "crire le num\xe9ro d'un des groupes d\xe9j\xe0 cr\xe9\xe9s.");
        eleve[GroupBox]->clear();
        focusOn(eleve[GroupBox]);
        return false;
    }
    m_entries = listing.entries;
    m_pupilCount = int(m_entries.size());
    // Sorting must come before fillLists, which stores each entry's position in its row. When
    // registering, m_entries keeps the order it was read in and fillLists sorts a copy of the
    // names.
    if (m_mode != Register) sortPupilList(m_entries, m_pupilCount);
    fillLists();
    return true;
}

void RegistrationScreen::fillLists() {
    if (m_mode == Register) {
        Liste1->clear();
        QList<QByteArray> names;
        for (const GroupEntry& e : m_entries) names << e.name;
        std::stable_sort(names.begin(), names.end(), alphabeticallyBefore);
        for (const QByteArray& n : names) Liste1->addItem(fromCp1252(n));
        return;
    }
    QListWidget* list = m_mode == Modify ? Liste2 : Liste3;
    list->clear();
    for (int i = 0; i < m_entries.size(); ++i) {
        auto* item = new QListWidgetItem(fromCp1252(m_entries[i].name), list);
        // The position in m_entries goes with the row; selectedRows reads it back from Liste3 to
        // find the pupil's file.
        item->setData(Qt::UserRole, i);
    }
    if (m_mode == Modify) Liste2->show();
}

// Put off so that the click or key that opened the group is dealt with before the default button
// changes and the focus moves.
void RegistrationScreen::showOpenedGroup() {
    afterEvent(this, [this] { showGroupNow(); });
}

void RegistrationScreen::showGroupNow() {
    if (m_mode == Register || m_mode == Modify) Etiquette3->setText(fromCp1252(pupilCountCaption(m_pupilCount)));
    if (m_mode != Register) Image3->show();
    switch (m_mode) {
    case Modify:
        Commande4[0]->setEnabled(true);
        Commande4[1]->setEnabled(true);
        setDefaultButton(Commande4[0]);
        for (QPushButton* b : Commande3) b->setEnabled(false);
        card->enableBoxes(false);
        focusOn(Liste2);
        break;
    case Delete:
    case Results:
        // Four buttons, not five: the last has no caption in these two modes and stays hidden.
        for (int i = 0; i < 4; ++i) Commande3[i]->setEnabled(true);
        setDefaultButton(Commande3[0]);
        focusOn(Liste3);
        break;
    case Register:
        // The caption is for the pupil about to be added: with 7 already listed, the card is
        // number 8.
        Etiquette1[1]->setText(fromCp1252(cardNumberCaption(m_pupilCount + 1)));
        Etiquette1[1]->adjustSize();
        card->enableBoxes(true);
        for (QPushButton* b : Commande3) b->setEnabled(true);
        setDefaultButton(nullptr);
        focusOn(eleve[FirstNameBox]);
        break;
    }
}

void RegistrationScreen::hideHint() { Image3->hide(); }

bool RegistrationScreen::hasUnsavedWork() const { return card && card->hasUnsavedWork(); }

// Gives positions in m_entries, not row numbers, from the top of the list down.
QList<int> RegistrationScreen::selectedRows() const {
    QList<int> rows;
    for (int r = 0; r < Liste3->count(); ++r)
        if (Liste3->item(r)->isSelected()) rows << Liste3->item(r)->data(Qt::UserRole).toInt();
    return rows;
}

void RegistrationScreen::deleteChosen() {
    hideHint();
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        showSelectionHelp("e inscription", "la", "e", "On peut effectuer plusieurs choix.");
        focusOn(Liste3);
        return;
    }
    // Deletions are never what Enter answers.
    if (!askYesNo("D\xe9sirez-vous supprimer les inscriptions s\xe9lectionn\xe9" "es?", BoxAnswer::No)) {
        focusOn(Liste3);
        return;
    }
    bool failed = false;
    // The first failure ends the loop, and the files deleted before it are not restored; the list
    // is then read again from the disk.
    for (int r : rows) {
        if (!deletePupilFile(m_entries[r].path)) {
            failed = true;
            break;
        }
        // An empty name marks the entry as deleted. Removing it here would shift the ones behind
        // it: with positions 1 and 3 chosen, taking out 1 would move the second pupil to 2, and
        // the loop would delete another's file.
        m_entries[r].name.clear();
    }
    if (failed) {
        warning("Impossible de supprimer la ou les inscriptions");
        // Some rows are already gone from the disk: the list shows what is left there.
        listOpenGroup(false);
    } else {
        QList<GroupEntry> kept;
        for (const GroupEntry& e : m_entries)
            if (!e.name.isEmpty()) kept << e;
        m_entries = kept;
        m_pupilCount = int(m_entries.size());
        fillLists();
    }
    focusOn(Liste3);
}

void RegistrationScreen::deleteWholeGroup() {
    hideHint();
    if (!askYesNo("D\xe9sirez-vous supprimer toutes les inscriptions de ce groupe?", BoxAnswer::No)) {
        focusOn(Liste3);
        return;
    }
    if (!deleteFolderFiles(paths().GroupFolder)) {
        warning("Impossible de supprimer la ou les inscriptions");
        listOpenGroup(false);
        focusOn(Liste3);
        return;
    }
    Liste3->clear();
    // rmdir removes a folder only when it is empty, so the files have to go first. Its result is
    // not used: the grid is rebuilt from what the disk holds.
    QDir().rmdir(paths().GroupFolder);
    resetGroupGrid();
}

void RegistrationScreen::deleteEveryGroup() {
    // Only the manager: the button is not offered to anybody else, and is not obeyed either.
    if (accessState().AccessLevel != 2) return;
    if (!askYesNo("Cette option permet de d\xe9truire tous les groupes." + kCrLf +
                      "D\xe9sirez-vous supprimer toutes les inscriptions de tous les groupes?",
                  BoxAnswer::No)) {
        focusOn(eleve[GroupBox]);
        return;
    }
    // The grid is rebuilt after a failure too, so it shows the groups that are left.
    if (!deleteAllGroups(settings().StudentFolder)) warning("Impossible de supprimer la ou les inscriptions");
    resetGroupGrid();
}

void RegistrationScreen::showReports(bool wholeGroup) {
    if (wholeGroup) Liste3->selectAll();
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        showSelectionHelp("e inscription", "la", "e", "On peut effectuer plusieurs choix.");
        focusOn(Liste3);
        return;
    }
    // files and listedNames run in parallel, one entry of each per chosen pupil. groupSize counts
    // the whole group: 3 chosen out of 12 still gives 12.
    ReportSelection selection;
    for (int r : rows) {
        selection.files << m_entries[r].path;
        selection.listedNames << m_entries[r].name;
    }
    selection.group = m_reportGroup;
    selection.groupSize = m_pupilCount;
    // The report keeps these callbacks and may call them after this screen has been closed or
    // destroyed. The QPointer then turns null, so each callback tests it, then isOpen, before
    // touching the screen.
    QPointer<RegistrationScreen> self(this);
    ReportReturns returns;
    returns.toGroupChoice = [self] {
        if (self && self->isOpen()) self->resetGroupGrid();
    };
    returns.toRegistrationChoice = [self] {
        if (!self || !self->isOpen()) return;
        self->Liste3->clearSelection();
        self->focusOn(self->Liste3);
    };
    returns.leaveManagement = [self] {
        if (self && self->isOpen()) self->leaveRegistration();
    };
    openManagementReport(selection, returns);
}

// Empties the shared pupil record and signs the pupil out, so that nothing handled here carries
// over to the identification card. That card is opened before this screen unloads, and unload
// stays last because the screen is finished after it.
void RegistrationScreen::leaveRegistration() {
    PupilRecord& g = pupilRecord();
    closeMessagePanel();
    resetForNextPupil();
    g.FirstName.clear();
    g.LastName.clear();
    g.RepeatLesson = false;
    g.LessonWordsDone = 0;
    g.HelpedSlots.clear();
    lessonInProgress().PupilSignedIn = false;
    accessState().ManagementMode = 0;
    openIdentificationCard();
    tileScreens();
    unload();
}

bool RegistrationScreen::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    QListWidget* list = nullptr;
    // The pointers are tested because the filter is installed while the lists are still being
    // made, when some are null.
    for (QListWidget* l : {Liste1, Liste2, Liste3})
        if (l && (watched == l || watched == l->viewport())) list = l;
    if (list && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter presses the default button instead of acting on the row. The key is swallowed even
        // when that button is disabled or hidden, so the list does not react to it either.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_default) {
            if (m_default->isEnabled() && m_default->isVisible()) m_default->click();
            return true;
        }
    }
    if (list && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && m_groupOpen) {
        if (list == Liste1) {
            focusOn(eleve[GroupBox]);
            return true;
        }
        if (list == Liste2 && m_editedIndex >= 0 && eleve[FirstNameBox]->isEnabled()) {
            // The card is open on one pupil: the list does not change him.
            focusOn(eleve[FirstNameBox]);
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void RegistrationScreen::mousePressEvent(QMouseEvent* event) {
    closeMessagePanel();
    closeReportOverlay();
    Screen::mousePressEvent(event);
}

// Qt sends a press before the double click, so mousePressEvent has already closed the message
// panel by now.
void RegistrationScreen::mouseDoubleClickEvent(QMouseEvent* event) {
    closeReportOverlay();
    Screen::mouseDoubleClickEvent(event);
}

} // namespace lexi::ui
