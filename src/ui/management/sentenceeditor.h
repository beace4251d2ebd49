#pragma once
// The sentence editor: every word of the bank in a list, a word looked up or clicked shows its
// sentence and picture, a corrected sentence (which may rename the word) or the sentence of a new
// word is checked and stored in the bank in memory, and the bank is saved whole. Leaving without
// saving puts the bank back as it was last saved or opened, so that no word number used meanwhile
// can point at a sentence the file does not hold.
#include "ui/common/screen.h"

#include <QByteArray>
#include <QHash>
#include <array>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace lexi::ui {

class PictureBox;
class TextBox;

class SentenceEditor : public Screen {
    Q_OBJECT
public:
    explicit SentenceEditor(QWidget* parent);

    QListWidget* List1 = nullptr;
    std::array<QLabel*, 2> Etiquette6{}; // the count, "Mot :"
    std::array<TextBox*, 2> Texte1{};    // the word, the sentence
    PictureBox* Picture1 = nullptr;
    // "E&nregistrer", "&Chercher", "&Imprimer tous les mots", "&Choisir un autre mot",
    // "&Enregistrer et quitter", "&Quitter sans enregistrer"
    std::array<QPushButton*, 6> Commande3{};

    void search();
    void chooseRow(int row);
    // "&Choisir un autre mot"; false when the sentence was refused.
    bool chooseAnother();
    // "E&nregistrer" and "&Enregistrer et quitter"; false when the screen stays open.
    bool save(bool leave);
    void quitWithoutSaving();
    void print();
    // A failed save, sentences stored since the last save, or a sentence changed in its box.
    bool hasUnsavedWork() const override;

    QByteArray currentWord() const { return m_current; }
    // Record of the current word (0-based), -1 when none is current.
    int record() const { return m_record; }
    bool writingNewWord() const { return m_newWord; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList();
    void showWord();
    // Checks the sentence box and stores it in the bank; true when nothing stops the action.
    bool checkAndStore();
    void noWordCurrent();
    int rowOf(const QByteArray& word) const; // -1 when not listed
    void insertRow(const QByteArray& word);
    void removeRow(int row);
    void showCount();
    void leave();

    std::vector<QByteArray> m_rows; // the words of List1, in its order
    QHash<QByteArray, int> m_listed; // how many rows hold each word
    QByteArray m_current;
    int m_record = -1;
    bool m_newWord = false;
    QByteArray m_shownSentence;
    QByteArray m_savedBank; // the bank as last opened or saved
    bool m_saveFailed = false; // the last save could not write the bank
};

} // namespace lexi::ui
