/*
 * Edits a level's two word lists against the list of all the words of the bank. One screen holds
 * two faces, the chooser and the editor, whose widgets are built once and then shown or hidden.
 * The catalogue made after the screen is up gives each word a rank, and everything goes by it: a
 * row of the left list is its rank, and rows of the other two carry theirs as item data. Choosing
 * a level sets m_level, and loading it fills the lists and keeps a copy for the unsaved-work test.
 * Placing, moving and removing change only the widgets, until a save merges them into the level's
 * file.
 */
#include "ui/management/leveleditor.h"

#include "core/codec.h"
#include "core/data/files.h"
#include "core/data/levelfile.h"
#include "core/management/listprint.h"
#include "core/management/sentencecheck.h"
#include "core/state/accessstate.h"
#include "core/state/banks.h"
#include "core/state/paths.h"
#include "core/state/screenstate.h"
#include "core/state/sizes.h"
#include "ui/common/controls.h"
#include "ui/common/dialogs.h"
#include "ui/common/pace.h"
#include "ui/common/printing.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace lexi::ui {

namespace {
// Where the rows of lists 1 and 2 keep their word's rank in m_words. The rows of List1[0] carry
// none, their row number being the rank.
constexpr int kRankRole = Qt::UserRole + 1;
// The search box's design size: what the printed list follows, whatever the box's size on screen.
constexpr double kSearchPoints = 10;

// The main Enter key and the keypad's are two keys for Qt. The cast is valid only after the type
// test, so the order of the two matters.
bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Rows run down a column and wrap into the next, so a long list scrolls sideways. The grid's cell
// sets how many columns show: a list 304 pixels wide with 3 columns gets cells of (304 - 4) / 3 =
// 100 pixels.
QListWidget* makeList(QWidget* parent, const QColor& base, int columns, const QRect& geometry) {
    auto* l = new QListWidget(parent);
    l->setGeometry(geometry);
    // A click turns one row on or off and leaves the others, so a whole batch can be chosen before
    // one button acts on it.
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    l->setFont(designFont(8.25, false));
    l->setFlow(QListView::TopToBottom);
    l->setWrapping(true);
    l->setResizeMode(QListView::Adjust);
    l->setUniformItemSizes(true);
    l->setGridSize(QSize((geometry.width() - 4) / columns, QFontMetrics(l->font()).height() + 2));
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette p = l->palette();
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, Qt::black);
    l->setPalette(p);
    return l;
}
} // namespace

LevelEditor::LevelEditor(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("LevelEditor"));
    screenState().ActiveScreen = 13;
    setDesignSizeTwips(9600, 6645);
    setBackground(QColor(128, 255, 255));
    setFont(designFont(8.25));

    // The chooser: 36 rows in two columns (design pixels).
    for (int j = 1; j <= kLevelCount; ++j) {
        // Levels 1 to 18 fill the left column and 19 to 36 the right: j = 18 gives c = 0, r = 17,
        // and j = 19 gives c = 325, r = 0.
        const int c = j <= 18 ? 0 : 325, r = (j - 1) % 18;
        auto* label = textLabel(this, chooserLabel(j, 0), Qt::black, 9);
        label->setGeometry(rectPx(c + 8, 44 + 21 * r, 98, 18));
        levelLabel[size_t(j)] = label;
        auto* title = new TextBox(this);
        title->setObjectName(QStringLiteral("Texte1_%1").arg(j));
        title->setGeometry(rectPx(c + 106, 42 + 21 * r, 150, 20));
        // The same number of bytes showChooser takes from the head of the file; in Windows-1252 a
        // character is one byte, so a full title still fits.
        title->setMaxLength(kLevelTitle);
        title->setFont(designFont(9, false));
        title->installEventFilter(this);
        Texte1[size_t(j)] = title;
        auto* choose = new QPushButton(QStringLiteral("Choisir"), this);
        choose->setGeometry(rectPx(c + 256, 40 + 21 * r, 50, 21));
        choose->setFont(designFont(9));
        // Without auto default a QPushButton leaves Enter alone; eventFilter then turns it into
        // the choice of the level.
        choose->setAutoDefault(false);
        choose->installEventFilter(this);
        connect(choose, &QPushButton::clicked, this, [this, j] { chooseLevel(j); });
        chooseButton[size_t(j)] = choose;
    }

    // The editor (design twips).
    Etiquette6[4] = textLabel(this, QByteArray(), Qt::black, 8.25);
    // This label serves both faces and gets no place here: showChooser and showEditor each give it
    // their own.
    Etiquette6[4]->setWordWrap(true);
    Etiquette6[0] = textLabel(this, QByteArray(), Qt::black, 8.25);
    Etiquette6[0]->setGeometry(rectTw(120, 840, 3735, 240));
    Etiquette6[1] = textLabel(this, QByteArray(), Qt::black, 8.25);
    Etiquette6[1]->setGeometry(rectTw(4080, 360, 2655, 240));
    Etiquette6[2] = textLabel(this, QByteArray(), Qt::black, 8.25);
    Etiquette6[2]->setGeometry(rectTw(6840, 360, 2655, 240));
    Etiquette6[3] = textLabel(this, "Placer les mots choisis dans ...", Qt::black, 8.25);
    Etiquette6[3]->setGeometry(rectTw(120, 4890, 3735, 240));
    Etiquette6[5] = textLabel(this, "Mot :", Qt::black, 8.25);
    Etiquette6[5]->setGeometry(rectTw(120, 540, 600, 330));
    Texte1[0] = new TextBox(this);
    Texte1[0]->setObjectName(QStringLiteral("Texte1_0"));
    Texte1[0]->setGeometry(rectTw(720, 510, 1900, 345));
    Texte1[0]->setMaxLength(15);
    Texte1[0]->setFont(designFont(kSearchPoints, false));
    Texte1[0]->installEventFilter(this);

    List1[0] = makeList(this, QColor(192, 192, 192), 3, rectTw(120, 1080, 3735, 3765));
    List1[1] = makeList(this, Qt::white, 2, rectTw(4080, 600, 2655, 4155));
    List1[2] = makeList(this, Qt::white, 2, rectTw(6840, 600, 2655, 4155));
    for (int i = 0; i < 3; ++i) List1[size_t(i)]->setObjectName(QStringLiteral("List1_%1").arg(i));

    // The first number is the button's index in Commande3, by which the connections and showEditor
    // find it; the order of the rows does not follow it.
    const CommandButtonPlace buttons[] = {
        {0, "E&nregistrer", 120, 5880, 1500},
        {4, "&Enregistrer et quitter", 1680, 5880, 2300},
        {5, "&Quitter sans enregistrer", 4040, 5880, 2500},
        {9, "Choisir un autre &niveau", 6600, 5880, 2400},
        {2, "Supprimer les mots choisis", 4080, 4755, 2655},
        {10, "D\xe9placer les mots choisis", 4080, 5085, 2655},
        {6, "Supprimer les mots choisis", 6840, 4755, 2655},
        {11, "D\xe9placer les mots choisis", 6840, 5085, 2655},
        {3, "la liste des mots &obligatoires", 120, 5130, 3735},
        {1, "la liste des mots &facultatifs   ", 120, 5460, 3735},
        {7, "&Choisir", 2700, 510, 1155},
        {8, "&Imprimer les mots du niveau", 6840, 5460, 2655},
    };
    for (const CommandButtonPlace& b : buttons)
        Commande3[size_t(b.index)] = commandButton(this, b, this);
    connect(Commande3[0], &QPushButton::clicked, this, [this] { save(After::Reload); });
    connect(Commande3[4], &QPushButton::clicked, this, [this] { save(After::Leave); });
    connect(Commande3[9], &QPushButton::clicked, this, [this] { save(After::Chooser); });
    connect(Commande3[5], &QPushButton::clicked, this, [this] { leaveWithoutSaving(); });
    // Button and list numbers differ here: button 3 places into list 1, the mandatory words, and
    // button 1 into list 2, the optional ones.
    connect(Commande3[3], &QPushButton::clicked, this, [this] { placeChosen(1); });
    connect(Commande3[1], &QPushButton::clicked, this, [this] { placeChosen(2); });
    connect(Commande3[10], &QPushButton::clicked, this, [this] { moveChosen(1); });
    connect(Commande3[11], &QPushButton::clicked, this, [this] { moveChosen(2); });
    connect(Commande3[2], &QPushButton::clicked, this, [this] { removeChosen(1); });
    connect(Commande3[6], &QPushButton::clicked, this, [this] { removeChosen(2); });
    connect(Commande3[7], &QPushButton::clicked, this, [this] { search(); });
    connect(Commande3[8], &QPushButton::clicked, this, [this] { print(); });

    if (MainWindow* m = MainWindow::instance()) {
        m->enableReport(false);
        m->enableQuit(true);
        m->enableManagement(false);
        m->enableGuide(false);
        m->enableHelp(false);
    }
    // Neither face shows until the words are listed, since a level opened before that would have
    // no ranks to refer to.
    showEditor(false);
    for (int j = 1; j <= kLevelCount; ++j) {
        levelLabel[size_t(j)]->hide();
        Texte1[size_t(j)]->hide();
        chooseButton[size_t(j)]->hide();
    }
    place();
    // The long work waits until the screen is up. The wait cursor is taken off before the chooser
    // appears, each override needing its own restore.
    afterEvent(this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        buildWordList();
        QApplication::restoreOverrideCursor();
        showChooser();
    });
}

// Fills the left list in the catalogue's sorted order. That list must never be sorted or filtered
// on its own: placeChosen and search take its row numbers as ranks.
void LevelEditor::buildWordList() {
    m_words = WordCatalogue(banks().SentenceBankText);
    QStringList texts;
    texts.reserve(m_words.size());
    for (const BankWord& w : m_words.sorted()) texts << fromCp1252(w.word);
    List1[0]->clear();
    List1[0]->addItems(texts);
}

// Follows m_level, so it names a real level only once chooseLevel has accepted one.
QString LevelEditor::levelPath() const {
    return paths().AppFolder + QString::fromLatin1(levelFileName(m_level));
}

// Reads every level file again, so titles and counts are those on disk, and a title typed but not
// saved is replaced. A level without a file shows an empty title and 0 words.
void LevelEditor::showChooser() {
    showEditor(false);
    for (int j = 1; j <= kLevelCount; ++j) {
        const QString path = paths().AppFolder + QString::fromLatin1(levelFileName(j));
        int count = 0;
        QByteArray title;
        if (const auto bytes = readWholeFile(path)) {
            // The title stands at the head of the file, in a field of fixed length whose blanks
            // are trimmed here; the word count comes from the file's size alone.
            title = trimBlanks(bytes->left(kLevelTitle));
            count = levelRecordCount(bytes->size());
        }
        levelLabel[size_t(j)]->setText(fromCp1252(chooserLabel(j, count)));
        Texte1[size_t(j)]->setText(fromCp1252(title));
        levelLabel[size_t(j)]->show();
        Texte1[size_t(j)]->show();
        chooseButton[size_t(j)]->show();
    }
    // The literal is cut after \xe9 because the next letter, e, is also a hexadecimal digit and
    // would be read as part of the escape.
    Etiquette6[4]->setText(fromCp1252("Choisir le niveau que vous d\xe9sirez cr\xe9" "er ou modifier.\n"
                                      "Le nombre entre parenth\xe8ses indique combien chaque niveau contient de mots."));
    Etiquette6[4]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Etiquette6[4]->setGeometry(rectPx(8, 2, 440, 36));
    Commande3[5]->setGeometry(rectPx(462, 8, 168, 23));
    if (MainWindow* m = MainWindow::instance()) m->setTitle("LEXIPLUME -- Modifier le contenu des niveaux");
    chooseButton[1]->setFocus();
}

// Button 5 and label 4 are skipped because both faces use them. Turning the editor on moves them
// back to their editor places; turning it off leaves their placing to showChooser.
void LevelEditor::showEditor(bool on) {
    for (int i = 0; i < 12; ++i)
        if (i != 5) Commande3[size_t(i)]->setVisible(on);
    for (int i = 0; i < 6; ++i)
        if (i != 4) Etiquette6[size_t(i)]->setVisible(on);
    for (QListWidget* l : List1) l->setVisible(on);
    Texte1[0]->setVisible(on);
    if (on) {
        Commande3[5]->setGeometry(rectTw(4040, 5880, 2500, 345));
        Etiquette6[4]->setGeometry(rectTw(120, 60, 9360, 300));
        Etiquette6[4]->setAlignment(Qt::AlignCenter);
    }
}

// Both refusals come before anything changes, so a refused title leaves the chooser and m_level as
// they were.
bool LevelEditor::chooseLevel(int j) {
    TextBox* box = Texte1[size_t(j)];
    const QString typed = box->text().trimmed();
    if (typed.isEmpty()) {
        const QByteArray crlf = kCrLf;
        warning("Avant de choisir un niveau, il faut indiquer son titre." + crlf + crlf +
                "Le titre peut \xeatre l'\xe2ge, le niveau scolaire, la client\xe8le vis\xe9" "e, etc.");
        // The screen may have been closed while the message was up, so its widgets are touched
        // only if it is still open.
        if (!isOpen()) return false;
        // The empty box gets a title that will pass: for level 7 it becomes "Titre 7", and
        // choosing the level again opens it.
        box->setText(QStringLiteral("Titre %1").arg(j));
        box->setFocus();
        return false;
    }
    // The level file holds its title in Windows-1252: a character it cannot hold is refused here,
    // not turned into "?" on saving.
    if (const QString bad = firstUnwritable(typed); !bad.isEmpty()) {
        warning(unwritableText(QStringLiteral("Le titre du niveau %1").arg(j), bad));
        if (isOpen()) box->setFocus();
        return false;
    }
    // From here on the path, the saving and the printing go by this level. Its title box is hidden
    // below but keeps its text, which save() reads.
    m_level = j;
    for (int k = 1; k <= kLevelCount; ++k) {
        levelLabel[size_t(k)]->hide();
        Texte1[size_t(k)]->hide();
        chooseButton[size_t(k)]->hide();
    }
    showEditor(true);
    if (MainWindow* m = MainWindow::instance())
        m->setTitle("Modifier la liste de mots du NIVEAU " + QByteArray::number(j));
    Texte1[0]->clear();
    Commande3[8]->setText(QStringLiteral("&Imprimer les mots du niveau %1").arg(j));
    loadLevel();
    return true;
}

// Serves the opening of a level and the reload after a save; both end with lists that count as
// unchanged.
void LevelEditor::loadLevel() {
    List1[1]->clear();
    List1[2]->clear();
    // The left list is kept from one level to the next, so rows still chosen for the last level
    // must not be placed in this one.
    List1[0]->clearSelection();
    // A missing file gives empty lists; it is made at the next save.
    const LevelLists lists = openLevelLists(m_words, readWholeFile(levelPath()).value_or(QByteArray()));
    for (int i = 1; i <= 2; ++i) {
        const std::vector<int>& ranks = i == 1 ? lists.mandatory : lists.optional;
        // Rows are added as they come: insertSorted's search counts on openLevelLists giving the
        // ranks in ascending order.
        for (int r : ranks) {
            auto* item = new QListWidgetItem(fromCp1252(m_words.at(r).word));
            item->setData(kRankRole, r);
            List1[size_t(i)]->addItem(item);
        }
    }
    // The copy is read back from the widgets, the same way hasUnsavedWork reads them later, so the
    // two compare like for like.
    m_openedLists[0] = ranksOf(List1[1]);
    m_openedLists[1] = ranksOf(List1[2]);
    Etiquette6[0]->setText(QStringLiteral("Liste des %1 mots disponibles").arg(m_words.size()));
    Etiquette6[4]->setText(fromCp1252("Choisissez des mots dans la liste de gauche, puis indiquez o\xf9 vous d\xe9sirez "
                                      "les placer."));
    totals();
    Texte1[0]->setFocus();
}

void LevelEditor::totals() {
    Etiquette6[1]->setText(QStringLiteral("Mots obligatoires (%1)").arg(List1[1]->count()));
    Etiquette6[2]->setText(QStringLiteral("Mots facultatifs (%1)").arg(List1[2]->count()));
}

void LevelEditor::insertSorted(QListWidget* list, int rank) {
    // After the rows of the same rank, as a sorted list box adds a row.
    int lo = 0, hi = list->count();
    // Halves the range until lo is the first row of a greater rank, or the end of the list. Rank 8
    // into 3, 8, 8, 12: mid 2 holds 8, so lo = 3; mid 3 holds 12, so hi = 3; the word goes in at
    // row 3. An empty list gives row 0.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (list->item(mid)->data(kRankRole).toInt() <= rank) lo = mid + 1;
        else hi = mid;
    }
    auto* item = new QListWidgetItem(fromCp1252(m_words.at(rank).word));
    item->setData(kRankRole, rank);
    list->insertItem(lo, item);
}

// For lists 1 and 2 only: rows of the left list have no rank stored and would all read as 0.
std::vector<int> LevelEditor::ranksOf(QListWidget* list) const {
    std::vector<int> ranks;
    ranks.reserve(size_t(list->count()));
    for (int i = 0; i < list->count(); ++i) ranks.push_back(list->item(i)->data(kRankRole).toInt());
    return ranks;
}

// Copies words: the left list keeps them all, so a word can still be placed in the other list.
void LevelEditor::placeChosen(int to) {
    for (int row = 0; row < List1[0]->count(); ++row) {
        QListWidgetItem* item = List1[0]->item(row);
        if (!item->isSelected()) continue;
        insertSorted(List1[size_t(to)], row);
        // Unchosen once placed, or the next press would place the word again along with the new
        // choice.
        item->setSelected(false);
    }
    totals();
    Texte1[0]->setFocus();
}

void LevelEditor::moveChosen(int from) {
    QListWidget* source = List1[size_t(from)];
    QListWidget* target = List1[size_t(from == 1 ? 2 : 1)];
    // The row advances only past a word that stays. Taking row 2 brings the old row 3 up to 2, and
    // stepping on would skip it.
    for (int row = 0; row < source->count();) {
        if (!source->item(row)->isSelected()) {
            ++row;
            continue;
        }
        // takeItem() hands the item over to the caller. Its rank is read before it is deleted, and
        // insertSorted makes a fresh, unchosen row in the target.
        QListWidgetItem* item = source->takeItem(row);
        insertSorted(target, item->data(kRankRole).toInt());
        delete item;
    }
    totals();
    Texte1[0]->setFocus();
}

void LevelEditor::removeChosen(int from) {
    QListWidget* source = List1[size_t(from)];
    for (int row = 0; row < source->count();) {
        // The item taken out belongs to no list any more, so it is deleted here. The word remains
        // in the left list and, until a save, in the file.
        if (source->item(row)->isSelected()) delete source->takeItem(row);
        else ++row;
    }
    totals();
    Texte1[0]->setFocus();
}

void LevelEditor::search() {
    const QString typed = Texte1[0]->text().trimmed();
    if (typed.isEmpty()) return;
    // A word with a character outside Windows-1252 counts as not found without a search, since its
    // conversion could match a different word.
    const int rank = isCp1252(typed) ? m_words.findWord(toCp1252(typed)) : -1;
    if (rank < 0) {
        warning(fromCp1252("Le mot \xab ") + typed + fromCp1252(" \xbb ne figure pas dans la liste de gauche."));
        if (isOpen()) Texte1[0]->setFocus();
        return;
    }
    // The rank found is also the row. It joins the rows already chosen, so several searches can
    // gather words for one placing.
    List1[0]->item(rank)->setSelected(true);
    List1[0]->scrollToItem(List1[0]->item(rank));
    Texte1[0]->clear();
}

// Saves the lists as they stand on screen. After a failure they are left untouched and the editor
// stays, so the save can be tried again.
bool LevelEditor::save(After after) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QByteArray title = toCp1252(Texte1[size_t(m_level)]->text().trimmed());
    const LevelContent content = mergeLevelLists(m_words, title, ranksOf(List1[1]), ranksOf(List1[2]));
    // Written whole beside the old file and put in its place: a crash or a full disk never leaves
    // a level half written or gone.
    const bool saved = writeLevelFile(paths().AppFolder, m_level, content);
    // Restored before the possible warning, which would otherwise wait for an answer under the
    // busy cursor.
    QApplication::restoreOverrideCursor();
    m_saveFailed = !saved;
    if (!saved) {
        warning(fromCp1252("Impossible d'enregistrer" + kCrLf) + levelPath());
        if (isOpen()) Texte1[0]->setFocus();
        return false;
    }
    // Reload reads the new file back and so renews the copy of the lists; Chooser shows the new
    // title and count; Leave has nothing left to lose.
    switch (after) {
    case After::Reload: loadLevel(); break;
    case After::Chooser: showChooser(); break;
    case After::Leave: leaveWithoutSaving(); break;
    }
    return true;
}

// A failed save counts even if the lists match their copy. Otherwise ranks and their order are
// compared: a word moved to the other list and back returns to its sorted place and counts as no
// change.
bool LevelEditor::hasUnsavedWork() const {
    if (m_saveFailed) return true;
    // Only the editor's lists hold work; the chooser shows none.
    return List1[1]->isVisibleTo(this) &&
           (ranksOf(List1[1]) != m_openedLists[0] || ranksOf(List1[2]) != m_openedLists[1]);
}

void LevelEditor::leaveWithoutSaving() {
    accessState().ManagementMode = 0;
    openIdentificationCard();
    tileScreens();
    unload();
}

// Prints the lists as they are on screen, saved or not.
void LevelEditor::print() {
    PrintJob job(QStringLiteral("Liste des mots du niveau %1").arg(m_level));
    if (job.begin()) {
        std::vector<QByteArray> lists[2];
        for (int i = 0; i < 2; ++i)
            for (int row = 0; row < List1[size_t(i + 1)]->count(); ++row)
                lists[i].push_back(toCp1252(List1[size_t(i + 1)]->item(row)->text()));
        TwipsPainter& p = job.page();
        // The words one point under the search box's design size, the title three over them.
        const double words = std::round(kSearchPoints - 1);
        int page = 0;
        for (const PrintedLine& line : levelPrintLines(m_level, lists[0], lists[1], job.pageWidth(), job.pageHeight())) {
            // The job's first page counts as page 0, so no page is started for it. The lines must
            // come grouped by page, for each change of number starts a new one.
            if (line.page != page) {
                job.newPage();
                page = line.page;
            }
            // Chosen anew for each line, because a heading changes the painter's font just below.
            job.setPrinterFont(line.kind == PrintedLine::Title ? words + 3 : words, false);
            if (line.kind == PrintedLine::Heading) {
                QFont f = p.painter().font();
                f.setUnderline(true);
                p.painter().setFont(f);
            }
            p.text(line.x, line.y, line.text);
        }
        job.finish();
    }
    if (isOpen()) Texte1[0]->setFocus();
}

// Gives Enter its meaning by the widget that has the focus: search in the search box, choice of
// the level on a title or its button, a press on an editor button. Returning true stops the key
// there; other events go on to Screen.
bool LevelEditor::eventFilter(QObject* watched, QEvent* event) {
    if (isEnter(event)) {
        if (watched == Texte1[0]) {
            search();
            return true;
        }
        for (int j = 1; j <= kLevelCount; ++j)
            if (watched == Texte1[size_t(j)] || watched == chooseButton[size_t(j)]) {
                chooseLevel(j);
                return true;
            }
        for (QPushButton* b : Commande3)
            if (watched == b) {
                b->click();
                return true;
            }
    }
    return Screen::eventFilter(watched, event);
}

} // namespace lexi::ui
