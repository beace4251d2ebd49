// The level word-list editor driven as a teacher does: the chooser's titles and counts, a level
// edited and saved (its bytes compared), the refusals, a save that cannot be written, printing.
#include "reportfixture.h"

#include "ui/management/leveleditor.h"

#include <QListWidget>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

// Bank order: chien 0, Arbre 1, zèbre 2, abri 3, chat 4, éclair 5, bateau 6. Editor order: abri,
// Arbre, bateau, chat, chien, éclair, zèbre.
const char* const kWords[] = {"chien", "Arbre", "zèbre", "abri", "chat", "éclair", "bateau"};

bool startWithBank(ReportHarness& h) {
    QList<QByteArray> sentences;
    for (const char* w : kWords) sentences << "Voici une phrase avec (" + cp(w) + ") dedans.";
    h.writeBanks(sentences);
    h.writeSettings();
    if (!h.start()) return false;
    return h.runUntil([&] { return h.screen<IdentificationCard>() != nullptr; });
}

LevelEditor* openEditor(ReportHarness& h) {
    h.main()->gestion[6]->trigger();
    LevelEditor* e = nullptr;
    h.runUntil([&] {
        e = h.screen<LevelEditor>();
        return e && e->chooseButton[1]->isVisible();
    });
    return e;
}

QStringList rows(QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
    return t;
}

void select(QListWidget* l, const QStringList& words) {
    l->clearSelection();
    for (int i = 0; i < l->count(); ++i)
        if (words.contains(l->item(i)->text())) l->item(i)->setSelected(true);
}

QByteArray levelFile(const QByteArray& title, const QByteArray& records) {
    return title.leftJustified(25, ' ') + records;
}

} // namespace

class TestLevelEditor : public QObject {
    Q_OBJECT
private slots:
    void chooserShowsTitlesAndCounts() {
        ReportHarness h;
        QVERIFY(startWithBank(h));
        QVERIFY(writeBytes(h.path(QStringLiteral("Niveau1.mot")), levelFile("Animaux", "0    4    1   *")));
        QVERIFY(writeBytes(h.path(QStringLiteral("Niveau2.mot")), levelFile("Court", "0   "))); // 29 bytes
        QFile::remove(h.path(QStringLiteral("Niveau3.mot")));
        LevelEditor* e = openEditor(h);
        QVERIFY(e);
        QCOMPARE(e->levelLabel[1]->text(), QStringLiteral("Niveau 1 (3) ........."));
        QCOMPARE(e->levelLabel[2]->text(), QStringLiteral("Niveau 2 (0) ........."));
        QCOMPARE(e->levelLabel[3]->text(), QStringLiteral("Niveau 3 (0) ........."));
        QCOMPARE(e->Texte1[1]->text(), QStringLiteral("Animaux"));
        QCOMPARE(e->Texte1[3]->text(), QString());
        QVERIFY(!e->List1[0]->isVisible());

        // A level without a title is not opened: it gets "Titre 3" and the focus.
        QTest::mouseClick(e->chooseButton[3], Qt::LeftButton);
        QCOMPARE(h.boxTexts(), QStringList{QString::fromUtf8("Avant de choisir un niveau, il faut indiquer son titre.\r\n\r\n"
                                                             "Le titre peut être l'âge, le niveau scolaire, la clientèle visée, etc.")});
        QCOMPARE(e->Texte1[3]->text(), QStringLiteral("Titre 3"));
        QCOMPARE(QApplication::focusWidget(), e->Texte1[3]);
        QVERIFY(e->level() == 0);

        // A title the level file cannot hold is refused, not saved as "?".
        h.boxes.clear();
        e->Texte1[3]->setText(QString::fromUtf8("Niveau ☃"));
        QTest::keyClick(e->Texte1[3], Qt::Key_Return);
        QCOMPARE(h.boxes.size(), 1);
        QVERIFY(h.boxes[0].text.startsWith(QString::fromUtf8("Le titre du niveau 3 contient le caractère « ☃ »")));
        QVERIFY(e->level() == 0);

        // A level that has no file opens empty; saved empty, its file is its title alone.
        e->Texte1[3]->setText(QStringLiteral("Titre 3"));
        QTest::mouseClick(e->chooseButton[3], Qt::LeftButton);
        QCOMPARE(e->level(), 3);
        QCOMPARE(e->List1[1]->count() + e->List1[2]->count(), 0);
        QTest::mouseClick(e->Commande3[9], Qt::LeftButton);
        QCOMPARE(readBytes(h.path(QStringLiteral("Niveau3.mot"))), QByteArray("Titre 3").leftJustified(25, ' '));
        QCOMPARE(e->levelLabel[3]->text(), QStringLiteral("Niveau 3 (0) ........."));
    }

    void editSaveAndReload() {
        ReportHarness h;
        QVERIFY(startWithBank(h));
        // chien mandatory, chat optional, a record past the words (dropped).
        QVERIFY(writeBytes(h.path(QStringLiteral("Niveau1.mot")), levelFile("Animaux", "0    4   *9    ")));
        LevelEditor* e = openEditor(h);
        QVERIFY(e);
        e->Texte1[1]->setText(QString::fromUtf8("Animaux de la ferme et zoo!")); // cut to 25 on saving
        QTest::keyClick(e->Texte1[1], Qt::Key_Return);
        QVERIFY(e->List1[0]->isVisible());
        QCOMPARE(h.main()->windowTitle(), QStringLiteral("Modifier la liste de mots du NIVEAU 1"));
        QCOMPARE(rows(e->List1[0]), (QStringList{"abri", "Arbre", "bateau", "chat", "chien", QString::fromUtf8("éclair"),
                                                 QString::fromUtf8("zèbre")}));
        QCOMPARE(rows(e->List1[1]), QStringList{"chien"});
        QCOMPARE(rows(e->List1[2]), QStringList{"chat"});
        QCOMPARE(e->Etiquette6[0]->text(), QStringLiteral("Liste des 7 mots disponibles"));
        QCOMPARE(e->Commande3[8]->text(), QStringLiteral("&Imprimer les mots du niveau 1"));

        // Search adds to the selection; an unknown word is said.
        typeText(e->Texte1[0], QString::fromUtf8("zèbre"));
        QTest::keyClick(e->Texte1[0], Qt::Key_Return);
        QCOMPARE(e->Texte1[0]->text(), QString());
        typeText(e->Texte1[0], QStringLiteral("Arbre"));
        QTest::mouseClick(e->Commande3[7], Qt::LeftButton);
        typeText(e->Texte1[0], QStringLiteral("arbre"));
        QTest::keyClick(e->Texte1[0], Qt::Key_Return);
        QCOMPARE(h.boxTexts(), QStringList{QString::fromUtf8("Le mot « arbre » ne figure pas dans la liste de gauche.")});
        QCOMPARE(e->List1[0]->selectedItems().size(), 2);
        QTest::mouseClick(e->Commande3[3], Qt::LeftButton); // to the mandatory list
        QVERIFY(e->List1[0]->selectedItems().isEmpty());
        QCOMPARE(rows(e->List1[1]), (QStringList{"Arbre", "chien", QString::fromUtf8("zèbre")}));
        QCOMPARE(e->Etiquette6[1]->text(), QStringLiteral("Mots obligatoires (3)"));

        // chien to the optional list; abri and chat (already there) placed as optional; chat also
        // mandatory: saved once, as mandatory; zèbre removed.
        select(e->List1[1], {"chien"});
        QTest::mouseClick(e->Commande3[10], Qt::LeftButton);
        select(e->List1[0], {"abri", "chat"});
        QTest::mouseClick(e->Commande3[1], Qt::LeftButton);
        select(e->List1[0], {"chat"});
        QTest::mouseClick(e->Commande3[3], Qt::LeftButton);
        select(e->List1[1], {QString::fromUtf8("zèbre")});
        QTest::mouseClick(e->Commande3[2], Qt::LeftButton);
        QCOMPARE(rows(e->List1[1]), (QStringList{"Arbre", "chat"}));
        QCOMPARE(rows(e->List1[2]), (QStringList{"abri", "chat", "chat", "chien"}));
        QCOMPARE(e->Etiquette6[2]->text(), QStringLiteral("Mots facultatifs (4)"));

        QTest::mouseClick(e->Commande3[0], Qt::LeftButton);
        const QByteArray expected = levelFile("Animaux de la ferme et zo", "1    4    3   *0   *");
        QCOMPARE(readBytes(h.path(QStringLiteral("Niveau1.mot"))), expected);
        // Reloaded from the file: duplicates resolved.
        QCOMPARE(rows(e->List1[2]), (QStringList{"abri", "chien"}));

        // Opened and saved unchanged: the same bytes.
        QTest::mouseClick(e->Commande3[9], Qt::LeftButton);
        QVERIFY(e->chooseButton[1]->isVisible());
        QCOMPARE(e->levelLabel[1]->text(), QStringLiteral("Niveau 1 (4) ........."));
        QTest::mouseClick(e->chooseButton[1], Qt::LeftButton);
        QTest::mouseClick(e->Commande3[4], Qt::LeftButton);
        QVERIFY(h.runUntil([&] { return !h.screen<LevelEditor>() && h.screen<IdentificationCard>(); }));
        QCOMPARE(readBytes(h.path(QStringLiteral("Niveau1.mot"))), expected);
    }

    // The level cannot be written: the teacher is told and the lists stay as they were made.
    void aFailedSaveIsSaidAndKeepsTheWork() {
        ReportHarness h;
        QVERIFY(startWithBank(h));
        const QByteArray before = levelFile("Animaux", "0    ");
        QVERIFY(writeBytes(h.path(QStringLiteral("Niveau1.mot")), before));
        LevelEditor* e = openEditor(h);
        QVERIFY(e);
        QTest::mouseClick(e->chooseButton[1], Qt::LeftButton);
        select(e->List1[0], {"chat"});
        QTest::mouseClick(e->Commande3[3], Qt::LeftButton);
        // The program's folder is now a plain file's place: nothing can be written under it.
        const QString folder = G().AppFolder;
        QVERIFY(writeBytes(h.path(QStringLiteral("plain")), "x"));
        G().AppFolder = h.path(QStringLiteral("plain")) + QLatin1Char('/');
        QTest::mouseClick(e->Commande3[4], Qt::LeftButton);
        QCOMPARE(h.boxTexts(), QStringList{QStringLiteral("Impossible d'enregistrer\r\n") + G().AppFolder +
                                           QStringLiteral("Niveau1.mot")});
        QVERIFY(h.screen<LevelEditor>() == e);
        QCOMPARE(rows(e->List1[1]), (QStringList{"chat", "chien"}));
        G().AppFolder = folder;
        QCOMPARE(readBytes(h.path(QStringLiteral("Niveau1.mot"))), before);
        QTest::mouseClick(e->Commande3[0], Qt::LeftButton);
        QCOMPARE(readBytes(h.path(QStringLiteral("Niveau1.mot"))), levelFile("Animaux", "4    0    "));
    }

    void printsTheLevel() {
        ReportHarness h;
        QVERIFY(startWithBank(h));
        QVERIFY(writeBytes(h.path(QStringLiteral("Niveau12.mot")), levelFile("Animaux", "0    5    1   *")));
        LevelEditor* e = openEditor(h);
        QVERIFY(e);
        QTest::mouseClick(e->chooseButton[12], Qt::LeftButton);
        QTest::mouseClick(e->Commande3[8], Qt::LeftButton);
        const QString name = QStringLiteral("LEXIPLUME - Liste des mots du niveau 12 - 2026-12-14.pdf");
        QCOMPARE(h.documents(), QStringList{name});
        const QStringList pages = pdfPages(h.document(name));
        QCOMPARE(pages.size(), 1);
        const QString text = folded(pages[0]);
        QVERIFY2(text.startsWith(QString::fromUtf8("Liste des mots du niveau 12 Mots Mots obligatoires facultatifs chien Arbre éclair")),
                 qPrintable(text));
        // The design sizes: 12-point title, 9-point words, whatever the screen's magnification.
        QVERIFY(G().ScaleFactor != 1.0f); // the box on screen is not at its design size
        int measured = 0;
        for (const PdfWord& w : pdfWords(h.document(name))) {
            const double height = w.yMax - w.yMin;
            if (w.text == QLatin1String("Liste") || w.text == QLatin1String("chien")) {
                const double points = w.text == QLatin1String("Liste") ? 12 : 9;
                QVERIFY2(qAbs(height - points * 1.15) < 1.2, qPrintable(QString::number(height)));
                ++measured;
            }
        }
        QCOMPARE(measured, 2);
        QCOMPARE(QApplication::focusWidget(), e->Texte1[0]);
    }
};

QTEST_MAIN(TestLevelEditor)
#include "tst_leveleditor.moc"
