// The sentence editor driven as a teacher does: a sentence replaced and a word added (the bank
// compared record by record), a word renamed, a refused sentence, quitting without saving, the
// 6000-word limit, a save that cannot be written, printing.
#include "reportfixture.h"

#include "ui/management/sentenceeditor.h"

#include <QListWidget>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

// Four records in bank order, numbered from 0: chien 0, arbre 1, chat 2, zèbre 3. The word
// described stands in parentheses. The order is deliberately not alphabetical, so a test can tell
// a record number from a row of the sorted list.
QList<QByteArray> bankSentences() {
    return {"Le (chien) du voisin jappe souvent.", "Un (arbre) pousse dans le jardin.", "Le (chat) dort au soleil du matin.",
            cp("Une (zèbre) galope dans la savane.")};
}

// The banks and settings are written before start(), so the program begins with them on disk.
// Gives false when the start fails or the identification card never appears.
bool startWith(ReportHarness& h, const QList<QByteArray>& sentences) {
    h.writeBanks(sentences);
    h.writeSettings();
    if (!h.start()) return false;
    return h.runUntil([&] { return h.screen<IdentificationCard>() != nullptr; });
}

// Polls until the list is filled and the word box has the focus, since the tests type and read
// rows straight away. The pointer is fetched anew at each poll and stays null if the screen never
// opens.
SentenceEditor* openEditor(ReportHarness& h) {
    h.main()->gestion[7]->trigger();
    SentenceEditor* e = nullptr;
    h.runUntil([&] {
        e = h.screen<SentenceEditor>();
        return e && e->List1->count() > 0 && e->Texte1[0]->hasFocus();
    });
    return e;
}

// Return launches the search. If a sentence is being edited it is checked first, and a refusal
// leaves the editor on that word, so a caller can't take it for granted that the new word was
// reached.
void lookUp(SentenceEditor* e, const QString& word) {
    e->Texte1[0]->clear();
    typeText(e->Texte1[0], word);
    QTest::keyClick(e->Texte1[0], Qt::Key_Return);
}

// Only fills the box: nothing is checked or stored until the next search, chooseAnother() or
// button click.
void writeSentence(SentenceEditor* e, const QString& s) {
    e->Texte1[1]->setText(s);
}

QStringList rows(QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
    return t;
}

} // namespace

// Qt Test runs each private slot as a test. Each one builds its own harness and bank, so none
// relies on what another left; a failed QVERIFY or QCOMPARE leaves the slot at once.
class TestSentenceEditor : public QObject {
    Q_OBJECT
private slots:
    void replaceAddAndSave() {
        ReportHarness h;
        QVERIFY(startWith(h, bankSentences()));
        const QByteArray before = readBytes(h.path(QStringLiteral("phrases.mot")));
        SentenceEditor* e = openEditor(h);
        QVERIFY(e);
        QCOMPARE(h.main()->windowTitle(), QString::fromUtf8("Modifier ou créer des phrases"));
        QCOMPARE(rows(e->List1), (QStringList{"arbre", "chat", "chien", QString::fromUtf8("zèbre")}));
        QCOMPARE(e->Etiquette6[0]->text(), QStringLiteral(" 4 mots"));

        // A sentence replaced.
        lookUp(e, QStringLiteral("chat"));
        // The record number, not the row: chat is third in the bank (2 from zero) but second in
        // the sorted list.
        QCOMPARE(e->record(), 2);
        QCOMPARE(e->Texte1[1]->text(), QStringLiteral("Le (chat) dort au soleil du matin."));
        QCOMPARE(QApplication::focusWidget(), e->Texte1[1]);
        writeSentence(e, QStringLiteral("Le (chat) ronronne sur le canap\u00e9."));
        QTest::keyClick(e->Texte1[1], Qt::Key_Return); // another word
        QCOMPARE(e->currentWord(), QByteArray());

        // A new word, after the last record.
        h.answers.push_back(BoxAnswer::Yes);
        // The Yes had to be queued beforehand, because the question is asked and answered inside
        // this call.
        lookUp(e, QStringLiteral("Cheval"));
        QVERIFY(h.boxes.last().text.startsWith(QString::fromUtf8("Aucune phrase ne décrit le mot « Cheval ».")));
        QVERIFY(e->writingNewWord());
        // A new word takes the number after the last record: four records hold 0 to 3, so it gets
        // 4.
        QCOMPARE(e->record(), 4);
        writeSentence(e, QStringLiteral("Le (Cheval) mange du foin."));
        // This button writes the file and leaves the editor open, so the list can still be read
        // below.
        QTest::mouseClick(e->Commande3[0], Qt::LeftButton);
        // Sorting ignores case: by plain character order, the capital would put Cheval first.
        QCOMPARE(rows(e->List1), (QStringList{"arbre", "chat", "Cheval", "chien", QString::fromUtf8("zèbre")}));
        QCOMPARE(e->Etiquette6[0]->text(), QStringLiteral(" 5 mots"));

        const QByteArray after = readBytes(h.path(QStringLiteral("phrases.mot")));
        // One record takes 80 bytes, so the file grows by exactly that for the added word; the
        // replaced sentence is overwritten in its own place.
        QCOMPARE(after.size(), before.size() + 80);
        for (int w = 0; w < 4; ++w)
            if (w != 2) QCOMPARE(sentenceOf(after, w), sentenceOf(before, w)); // no record moved
        QCOMPARE(sentenceOf(after, 2), padRecord(cp("Le (chat) ronronne sur le canapé.")));
        QCOMPARE(sentenceOf(after, 4), padRecord("Le (Cheval) mange du foin."));
        QCOMPARE(G().SentenceBankText, after);
    }

    void renamingKeepsTheRecord() {
        ReportHarness h;
        QVERIFY(startWith(h, bankSentences()));
        SentenceEditor* e = openEditor(h);
        QVERIFY(e);
        e->chooseRow(0); // arbre
        QCOMPARE(e->currentWord(), QByteArray("arbre"));
        // Naming a word that has its own sentence is refused.
        writeSentence(e, QStringLiteral("Un (chien) pousse dans le jardin."));
        // A false return means the sentence was refused and arbre is still the word being edited,
        // which lets the next lines correct it.
        QVERIFY(!e->chooseAnother());
        QCOMPARE(h.boxTexts().last(), QString::fromUtf8("Il existe déjà une phrase qui décrit le mot « chien »."));
        writeSentence(e, QStringLiteral("Un (arbuste) pousse dans le jardin."));
        QVERIFY(e->chooseAnother());
        QCOMPARE(rows(e->List1), (QStringList{"arbuste", "chat", "chien", QString::fromUtf8("zèbre")}));
        // The renamed word keeps record 1, where arbre was, so whatever refers to a word by its
        // number still finds it.
        QCOMPARE(sentenceOf(G().SentenceBankText, 1), padRecord("Un (arbuste) pousse dans le jardin."));
    }

    void refusedSentencesAndCharacters() {
        ReportHarness h;
        QVERIFY(startWith(h, bankSentences()));
        SentenceEditor* e = openEditor(h);
        QVERIFY(e);
        const QByteArray bank = G().SentenceBankText;
        lookUp(e, QStringLiteral("chien"));
        // 17 characters, parentheses and full stop included, so under the minimum of 20.
        writeSentence(e, QStringLiteral("Le (chien) jappe."));
        lookUp(e, QStringLiteral("chat")); // the check comes first and stops the search
        QCOMPARE(h.boxTexts().last(), QString::fromUtf8("La phrase est trop courte.\r\n\r\nUne phrase doit compter au moins 20 caractères."));
        QCOMPARE(e->currentWord(), QByteArray("chien"));
        QCOMPARE(QApplication::focusWidget(), e->Texte1[1]);
        // The dog's head takes two UTF-16 units in a QString; the message must quote the pair
        // whole, not half of it.
        writeSentence(e, QString::fromUtf8("Le (chien) du voisin jappe 🐶 souvent."));
        QVERIFY(!e->chooseAnother());
        QVERIFY(h.boxTexts().last().startsWith(QString::fromUtf8("La phrase contient le caractère « 🐶 »")));
        QCOMPARE(G().SentenceBankText, bank);
        // An empty sentence for a new word adds nothing.
        lookUp(e, QStringLiteral("cheval")); // refused while the chien sentence is wrong
        QCOMPARE(e->currentWord(), QByteArray("chien"));
        // The original sentence again, so that accepting it leaves the bank equal to the copy
        // taken at the start.
        writeSentence(e, QStringLiteral("Le (chien) du voisin jappe souvent."));
        h.answers.push_back(BoxAnswer::Yes);
        lookUp(e, QStringLiteral("cheval"));
        QVERIFY(e->writingNewWord());
        // Leaving an empty new word is accepted, unlike a faulty sentence: it returns true, and
        // the list keeps its 4 words.
        QVERIFY(e->chooseAnother());
        QCOMPARE(e->List1->count(), 4);
        QCOMPARE(G().SentenceBankText, bank);
    }

    // Quitting without saving puts the bank back: a level saved meanwhile cannot use a word number
    // that a restart would give to another word.
    void quittingWithoutSavingPutsTheBankBack() {
        ReportHarness h;
        QVERIFY(startWith(h, bankSentences()));
        const QByteArray bank = G().SentenceBankText;
        SentenceEditor* e = openEditor(h);
        QVERIFY(e);
        h.answers.push_back(BoxAnswer::Yes);
        lookUp(e, QStringLiteral("cheval"));
        writeSentence(e, QStringLiteral("Le (cheval) mange du foin."));
        QVERIFY(e->chooseAnother());
        // chooseAnother() already adds the record to the bank in memory, before any save; this is
        // what quitting has to undo.
        QCOMPARE(G().SentenceBankText.size(), bank.size() + 80);
        QTest::mouseClick(e->Commande3[5], Qt::LeftButton);
        QVERIFY(h.runUntil([&] { return !h.screen<SentenceEditor>() && h.screen<IdentificationCard>(); }));
        QCOMPARE(G().SentenceBankText, bank);
        QCOMPARE(readBytes(h.path(QStringLiteral("phrases.mot"))), bank);
    }

    void noMoreThan6000Words() {
        ReportHarness h;
        QList<QByteArray> sentences;
        for (int i = 0; i < 6000; ++i) {
            QByteArray w = "mot";
            // Writes i in base 26, lowest digit first, to make every word different: 0 gives
            // "mota", 26 gives "motab", 5999 gives "mottwi". The size test forces one letter for i
            // = 0, where k > 0 alone would add none.
            for (int k = i; k > 0 || w.size() == 3; k /= 26) w += char('a' + k % 26);
            sentences << "Voici le (" + w + ") de la liste.";
        }
        QVERIFY(startWith(h, sentences));
        SentenceEditor* e = openEditor(h);
        QVERIFY(e);
        QCOMPARE(e->List1->count(), 6000);
        h.answers.push_back(BoxAnswer::Yes);
        // With a Yes waiting, a declined question cannot be what stops the word; the last box must
        // be the limit.
        lookUp(e, QStringLiteral("cheval"));
        QCOMPARE(h.boxTexts().last(), QStringLiteral("La liste peut contenir au maximum 6000 mots."));
        QVERIFY(!e->writingNewWord());
        QCOMPARE(e->currentWord(), QByteArray());
        QCOMPARE(QApplication::focusWidget(), e->Texte1[0]);
    }

    void aFailedSaveIsSaidAndKeepsTheWork() {
        ReportHarness h;
        QVERIFY(startWith(h, bankSentences()));
        const QByteArray before = readBytes(h.path(QStringLiteral("phrases.mot")));
        SentenceEditor* e = openEditor(h);
        QVERIFY(e);
        lookUp(e, QStringLiteral("chat"));
        writeSentence(e, QStringLiteral("Le (chat) ronronne sur le tapis."));
        const QString folder = G().AppFolder;
        QVERIFY(writeBytes(h.path(QStringLiteral("plain")), "x"));
        // The folder now lies beneath an ordinary file, so phrases.mot cannot be created there
        // whatever the user's rights.
        G().AppFolder = h.path(QStringLiteral("plain")) + QLatin1Char('/');
        QTest::mouseClick(e->Commande3[4], Qt::LeftButton);
        QCOMPARE(h.boxTexts(), QStringList{QStringLiteral("Impossible d'enregistrer\r\n") + G().AppFolder +
                                           QStringLiteral("phrases.mot")});
        // This button closes the editor after a successful save, as the second click below shows;
        // after a failure it must stay open.
        QVERIFY(h.screen<SentenceEditor>() == e);
        G().AppFolder = folder;
        QCOMPARE(readBytes(h.path(QStringLiteral("phrases.mot"))), before);
        // The sentence reached the bank in memory although the file was not written, so a second
        // click is enough to save it.
        QCOMPARE(sentenceOf(G().SentenceBankText, 2), padRecord("Le (chat) ronronne sur le tapis."));
        QTest::mouseClick(e->Commande3[4], Qt::LeftButton);
        QVERIFY(h.runUntil([&] { return !h.screen<SentenceEditor>(); }));
        QCOMPARE(sentenceOf(readBytes(h.path(QStringLiteral("phrases.mot"))), 2),
                 padRecord("Le (chat) ronronne sur le tapis."));
    }

    void printsAllWords() {
        ReportHarness h;
        QVERIFY(startWith(h, bankSentences()));
        SentenceEditor* e = openEditor(h);
        QVERIFY(e);
        QTest::mouseClick(e->Commande3[2], Qt::LeftButton);
        const QString name = QStringLiteral("LEXIPLUME - Liste de tous les mots - 2026-12-14.pdf");
        QCOMPARE(h.documents(), QStringList{name});
        const QStringList pages = pdfPages(h.document(name));
        QCOMPARE(pages.size(), 1);
        // The words come out in the order of the sorted list, not that of the records, which begin
        // with chien.
        QCOMPARE(folded(pages[0]), QString::fromUtf8("Liste de tous les mots du logiciel LEXIPLUME arbre chat chien zèbre"));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSentenceEditor)
#include "tst_sentenceeditor.moc"
