/*
 * Edits the sentence bank held in memory, where a word's sentence is found by the word in
 * parentheses and its position gives the record number. search, chooseRow and chooseAnother first
 * pass the current sentence through checkAndStore, and go no further if it is refused; save goes
 * through chooseAnother and then writes the whole bank to disk. The rows, their counts per word
 * and the list widget change together and stay in compareWords order, which the binary searches
 * need. A copy of the bank, renewed only by a successful save, is what the screen restores when it
 * closes.
 */
#include "ui/management/sentenceeditor.h"

#include "core/codec.h"
#include "core/data/files.h"
#include "core/data/sentencebank.h"
#include "core/management/listprint.h"
#include "core/management/sentencecheck.h"
#include "core/management/wordorder.h"
#include "core/state/accessstate.h"
#include "core/state/banks.h"
#include "core/state/paths.h"
#include "core/state/screenstate.h"
#include "core/state/sizes.h"
#include "ui/common/controls.h"
#include "ui/common/dialogs.h"
#include "ui/common/pace.h"
#include "ui/common/picturebank.h"
#include "ui/common/picturebox.h"
#include "ui/common/printing.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace lexi::ui {

namespace {
// The word box's design size: what the printed list follows, whatever the box's size on screen.
constexpr double kWordPoints = 10;

// The type is tested before the cast, since only a key event may be read as a QKeyEvent. Qt gives
// the main Enter key and the keypad one different codes, so both are accepted.
bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

SentenceEditor::SentenceEditor(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("SentenceEditor"));
    screenState().ActiveScreen = 12;
    // Taken before anything can be edited. QByteArray shares its data until one side is written,
    // so this copy costs little until the first sentence is stored.
    m_savedBank = banks().SentenceBankText;
    setDesignSizeTwips(9600, 6645);
    setBackground(QColor(128, 255, 255));
    setFont(designFont(8.25));

    Etiquette6[0] = textLabel(this, "Lecture des mots", Qt::black, 8.25);
    Etiquette6[0]->setGeometry(rectTw(120, 120, 3000, 330));
    Etiquette6[1] = textLabel(this, "Mot :", Qt::black, 8.25);
    Etiquette6[1]->setGeometry(rectTw(4700, 90, 700, 330));
    Texte1[0] = new TextBox(this);
    Texte1[0]->setObjectName(QStringLiteral("Texte1_0"));
    Texte1[0]->setGeometry(rectTw(5400, 60, 2340, 360));
    Texte1[0]->setMaxLength(15);
    Texte1[0]->setFont(designFont(kWordPoints, false));
    Texte1[0]->installEventFilter(this);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(rectTw(120, 480, 9372, 4350));
    List1->setFont(designFont(8.25, false));
    List1->setFlow(QListView::TopToBottom);
    List1->setWrapping(true);
    List1->setResizeMode(QListView::Adjust);
    List1->setUniformItemSizes(true);
    // Eight columns: each cell takes an eighth of the width less 4 pixels, rounded down, so the
    // eight together never exceed the list. With wrapping and a top to bottom flow, words run down
    // one column before starting the next.
    List1->setGridSize(QSize((List1->width() - 4) / 8, QFontMetrics(List1->font()).height() + 2));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette lp = List1->palette();
    lp.setColor(QPalette::Base, QColor(192, 192, 192));
    lp.setColor(QPalette::Text, Qt::black);
    List1->setPalette(lp);
    // itemClicked comes only from the mouse, so selecting a row from search or chooseRow does not
    // call chooseRow again.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { chooseRow(List1->row(item)); });

    Texte1[1] = new TextBox(this);
    Texte1[1]->setObjectName(QStringLiteral("Texte1_1"));
    Texte1[1]->setGeometry(rectTw(120, 5040, 7695, 615));
    // One character becomes one Windows-1252 byte, so a sentence within this limit fits in its
    // record.
    Texte1[1]->setMaxLength(kSentenceRecord);
    Texte1[1]->setFont(designFont(kWordPoints, false));
    Texte1[1]->installEventFilter(this);

    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(rectTw(7920, 5040, 1545, 1425));
    Picture1->setBackgroundColor(Qt::white);
    Picture1->setBorder(true);
    Picture1->hide();

    const CommandButtonPlace buttons[] = {
        {3, "&Choisir un autre mot", 120, 5700, 1800},
        {0, "E&nregistrer", 1980, 5700, 1320},
        {4, "&Enregistrer et quitter", 3360, 5700, 2100},
        {5, "&Quitter sans enregistrer", 5520, 5700, 2295},
        {2, "&Imprimer tous les mots", 120, 6105, 2400},
        {1, "&Chercher", 7800, 60, 1400},
    };
    // The index in the table, not the position, picks the slot: the first entry has index 3 and
    // becomes Commande3[3], which is connected to chooseAnother below.
    for (const CommandButtonPlace& b : buttons)
        Commande3[size_t(b.index)] = commandButton(this, b, this);
    connect(Commande3[0], &QPushButton::clicked, this, [this] { save(false); });
    connect(Commande3[1], &QPushButton::clicked, this, [this] { search(); });
    connect(Commande3[2], &QPushButton::clicked, this, [this] { print(); });
    connect(Commande3[3], &QPushButton::clicked, this, [this] { chooseAnother(); });
    connect(Commande3[4], &QPushButton::clicked, this, [this] { save(true); });
    connect(Commande3[5], &QPushButton::clicked, this, [this] { quitWithoutSaving(); });

    if (MainWindow* m = MainWindow::instance()) {
        m->enableReport(false);
        m->enableQuit(true);
        m->enableManagement(false);
        m->enableGuide(false);
        // The literal is cut after \xe9 because a hexadecimal escape takes in every hex digit that
        // follows, and the next letter, e, is one.
        m->setTitle("Modifier ou cr\xe9" "er des phrases");
    }
    // However the screen closes, the sentences it did not save go with it: a word number given to
    // a new word now would belong to another word after a restart.
    connect(this, &Screen::closing, this, [this] { banks().SentenceBankText = m_savedBank; });
    place();
    // The list is filled only after the current event, so the constructor returns without waiting
    // for the bank to be scanned and sorted.
    afterEvent(this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        fillList();
        QApplication::restoreOverrideCursor();
        Texte1[0]->setFocus();
    });
}

// Rebuilds the rows, the counts and the widget from the bank in one pass over the sorted words.
// Row i of List1 must remain m_rows[i], because clicks and searches pass row numbers between the
// two.
void SentenceEditor::fillList() {
    const std::vector<BankWord> words = sortedWords(scanBankWords(banks().SentenceBankText));
    m_rows.clear();
    m_listed.clear();
    QStringList texts;
    texts.reserve(int(words.size()));
    for (const BankWord& w : words) {
        m_rows.push_back(w.word);
        ++m_listed[w.word];
        texts << fromCp1252(w.word);
    }
    List1->clear();
    List1->addItems(texts);
    showCount();
}

void SentenceEditor::showCount() { Etiquette6[0]->setText(QStringLiteral(" %1 mots").arg(m_rows.size())); }

// Binary search for the first row not below the word. The equality test is needed because that row
// may hold a different, later word.
int SentenceEditor::rowOf(const QByteArray& word) const {
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), word,
                                     [](const QByteArray& a, const QByteArray& b) { return compareWords(a, b) < 0; });
    return it != m_rows.end() && *it == word ? int(it - m_rows.begin()) : -1;
}

void SentenceEditor::insertRow(const QByteArray& word) {
    // The new row goes after any that compare equal, which keeps the order; the same index then
    // serves for the widget.
    const auto it = std::upper_bound(m_rows.begin(), m_rows.end(), word,
                                     [](const QByteArray& a, const QByteArray& b) { return compareWords(a, b) < 0; });
    const int row = int(it - m_rows.begin());
    m_rows.insert(it, word);
    ++m_listed[word];
    List1->insertItem(row, fromCp1252(word));
}

void SentenceEditor::removeRow(int row) {
    // Copied before the erase, which would leave a reference pointing at another word or past the
    // end.
    const QByteArray word = m_rows[size_t(row)];
    m_rows.erase(m_rows.begin() + row);
    // A word held by two rows goes from 2 to 1 and still counts as listed; only the removal of its
    // last row drops it.
    if (--m_listed[word] <= 0) m_listed.remove(word);
    // takeItem hands ownership of the item to the caller, so it must be deleted here.
    delete List1->takeItem(row);
}

void SentenceEditor::noWordCurrent() {
    m_current.clear();
    m_record = -1;
    m_newWord = false;
    m_shownSentence.clear();
    Texte1[1]->clear();
    Picture1->hide();
}

void SentenceEditor::showWord() {
    const QByteArray& bank = banks().SentenceBankText;
    // Default for a word the bank does not contain: the record after those of the listed words.
    // With 10 rows, numbered from 0, the new sentence gets record 10. It must be read before
    // insertRow adds the row.
    m_record = int(m_rows.size());
    QByteArray sentence;
    const qsizetype p = bank.indexOf("(" + m_current + ")");
    if (p >= 0) {
        // Whole division turns the position of the parenthesis, wherever it falls in the record,
        // into the record's number: an offset of 2 * kSentenceRecord + 5 gives 2.
        m_record = int(p / kSentenceRecord);
        sentence = trimBlanks(sentenceOf(bank, m_record));
    }
    m_shownSentence = sentence;
    Texte1[1]->setText(fromCp1252(sentence));
    qint16 number = 0;
    QByteArray word = m_current;
    const PictureSlot slot = findWordPicture(number, word);
    if (slot.bank != 0) {
        const QImage image = PictureBank::instance().image(slot.bank, slot.index, Picture1->size());
        Picture1->setImage(image);
        Picture1->show();
    } else {
        Picture1->hide();
    }
    Texte1[1]->setFocus();
}

bool SentenceEditor::checkAndStore() {
    // With no word being edited there is nothing to check, so saving or searching can go ahead.
    if (m_current.isEmpty() && !m_newWord) return true;
    const QString typed = Texte1[1]->text().trimmed();
    // Records are Windows-1252 bytes: a character the bank cannot hold is refused, never written
    // as "?".
    if (const QString bad = firstUnwritable(typed); !bad.isEmpty()) {
        warning(unwritableText(QStringLiteral("La phrase"), bad));
        if (isOpen()) Texte1[1]->setFocus();
        return false;
    }
    const QByteArray sentence = trimBlanks(toCp1252(Texte1[1]->text()));
    const SentenceCheck check = checkSentence(
        sentence, m_current, m_newWord, [this](const QByteArray& w) { return m_listed.contains(w); }, kCrLf);
    // The new word is dropped and nothing is stored, yet the action continues. m_current still
    // holds the word here; the callers then clear or replace it.
    if (check.verdict == SentenceVerdict::Abandoned) {
        m_newWord = false;
        return true;
    }
    if (check.verdict != SentenceVerdict::Accepted) {
        warning(check.message);
        if (isOpen()) Texte1[1]->setFocus();
        return false;
    }
    if (m_newWord) {
        insertRow(check.word);
    } else if (check.word != m_current) {
        // The sentence now names another word: the word itself changes, its record stays.
        if (const int row = rowOf(m_current); row >= 0) removeRow(row);
        insertRow(check.word);
    }
    showCount();
    // An untouched sentence is not rewritten. Otherwise the bank is first padded with blank
    // records until the target exists: record 3 needs at least 4 * kSentenceRecord bytes.
    if (sentence != m_shownSentence) {
        QByteArray& bank = banks().SentenceBankText;
        while (bank.size() < qsizetype(m_record + 1) * kSentenceRecord) bank += QByteArray(kSentenceRecord, ' ');
        replaceSentence(bank, m_record, sentence);
    }
    // The stored sentence becomes the new reference, so checking again without a change writes
    // nothing and hasUnsavedWork compares with the right text.
    m_current = check.word;
    m_newWord = false;
    m_shownSentence = sentence;
    return true;
}

void SentenceEditor::search() {
    if (!checkAndStore()) return;
    List1->clearSelection();
    m_newWord = false;
    const QString typed = Texte1[0]->text().trimmed();
    if (const QString bad = firstUnwritable(typed); !bad.isEmpty()) {
        noWordCurrent();
        warning(unwritableText(QStringLiteral("Le mot"), bad));
        if (isOpen()) Texte1[0]->setFocus();
        return;
    }
    noWordCurrent();
    m_current = toCp1252(typed);
    if (m_current.isEmpty()) return;
    if (const int row = rowOf(m_current); row >= 0) {
        List1->setCurrentRow(row);
        List1->item(row)->setSelected(true);
        List1->scrollToItem(List1->item(row));
        showWord();
        return;
    }
    const QByteArray crlf = kCrLf;
    const bool yes = askYesNo("Aucune phrase ne d\xe9" "crit le mot \xab " + m_current + " \xbb." + crlf + crlf +
                              "Si vous d\xe9sirez introduire ce mot dans la banque, l'\xe9" "crire entre parenth\xe8ses "
                              "dans une phrase." + crlf + crlf + "Exemple : Le gros (chien) dort devant sa niche." + crlf +
                              crlf + "Voulez-vous r\xe9" "diger une phrase pour ce nouveau mot?",
                              BoxAnswer::Yes); // typing a new word and Enter means writing its sentence
    // The screen may have been closed while the question was displayed, so its controls are not
    // touched before this test.
    if (!isOpen()) return;
    if (!yes) {
        noWordCurrent();
        Texte1[0]->setFocus();
        return;
    }
    if (m_rows.size() >= size_t(kWordCount)) {
        noWordCurrent();
        warning("La liste peut contenir au maximum 6000 mots.");
        if (isOpen()) Texte1[0]->setFocus();
        return;
    }
    // Set before showWord, so that the next checkAndStore inserts a row instead of treating the
    // word as an existing one.
    m_newWord = true;
    showWord();
}

void SentenceEditor::chooseRow(int row) {
    if (row < 0 || row >= int(m_rows.size())) return;
    // Copied because checkAndStore may insert or remove rows. After a rename, the clicked word can
    // sit at another index, so its row is looked up again below.
    const QByteArray word = m_rows[size_t(row)];
    if (!checkAndStore()) {
        // The clicked row is not taken: the selection stays on the word being written.
        List1->clearSelection();
        if (const int r = rowOf(m_current); r >= 0) List1->item(r)->setSelected(true);
        return;
    }
    m_current = word;
    m_newWord = false;
    const int r = rowOf(word);
    if (r >= 0) List1->item(r)->setSelected(true);
    showWord();
}

bool SentenceEditor::chooseAnother() {
    if (!checkAndStore()) return false;
    noWordCurrent();
    Texte1[0]->clear();
    List1->clearSelection();
    Texte1[0]->setFocus();
    return true;
}

bool SentenceEditor::save(bool leaving) {
    // Stores the sentence being written first, so that the file includes it; a refused sentence
    // stops the save before the disk is touched.
    if (!chooseAnother()) return false;
    const QString path = paths().AppFolder + QStringLiteral("phrases.mot");
    // The bank the program needs to start: written whole beside the old one and put in its place.
    m_saveFailed = !writeFileAtomic(path, banks().SentenceBankText);
    if (m_saveFailed) {
        warning(fromCp1252("Impossible d'enregistrer" + kCrLf) + path);
        if (isOpen()) Texte1[0]->setFocus();
        return false;
    }
    // Reached only when the write succeeded. It must come before leave, since the closing handler
    // puts m_savedBank back into memory.
    m_savedBank = banks().SentenceBankText;
    if (leaving) leave();
    return true;
}

void SentenceEditor::quitWithoutSaving() {
    banks().SentenceBankText = m_savedBank; // the sentences stored during the visit go
    leave();
}

bool SentenceEditor::hasUnsavedWork() const {
    if (m_saveFailed || banks().SentenceBankText != m_savedBank) return true;
    const bool editing = !m_current.isEmpty() || m_newWord;
    // Both sides are trimmed, so blanks added at the ends do not count as a change, nor does a new
    // word whose sentence is still empty.
    return editing && trimBlanks(toCp1252(Texte1[1]->text())) != m_shownSentence;
}

void SentenceEditor::leave() {
    accessState().ManagementMode = 0;
    openIdentificationCard();
    tileScreens();
    unload();
}

void SentenceEditor::print() {
    PrintJob job(QStringLiteral("Liste de tous les mots"));
    if (job.begin()) {
        TwipsPainter& p = job.page();
        // The words one point under the word box's design size, the title three over them.
        const double words = std::round(kWordPoints - 1);
        int page = 0;
        for (const PrintedLine& line : allWordsPrintLines(m_rows, job.pageWidth(), job.pageHeight())) {
            if (line.page != page) {
                job.newPage();
                page = line.page;
            }
            // The word size is 10 - 1 = 9 points, which makes the title 12. The font is chosen for
            // each line, as titles and words alternate across pages.
            job.setPrinterFont(line.kind == PrintedLine::Title ? words + 3 : words, false);
            p.text(line.x, line.y, line.text);
        }
        job.finish();
    }
    if (isOpen()) Texte1[0]->setFocus();
}

bool SentenceEditor::eventFilter(QObject* watched, QEvent* event) {
    if (isEnter(event)) {
        if (watched == Texte1[0]) {
            search();
            return true;
        }
        if (watched == Texte1[1]) {
            chooseAnother();
            return true;
        }
        for (QPushButton* b : Commande3)
            if (watched == b) {
                b->click();
                return true;
            }
    } else if (event->type() == QEvent::MouseButtonPress && watched == Texte1[0] && !m_current.isEmpty()) {
        // A click in the word box takes another word, as "&Choisir un autre mot" does.
        if (!chooseAnother()) return true;
    }
    // A click in the word box whose sentence was accepted still arrives here, so it is handled as
    // an ordinary click too; a refused one was consumed above.
    return Screen::eventFilter(watched, event);
}

} // namespace lexi::ui
