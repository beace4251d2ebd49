// Data files damaged in place (random bytes of the same size: a bad copy, a failing stick) are
// refused at start-up with "Le fichier «path» est absent ou défectueux.", while every file the
// editors write, an empty level and a bank of 6000 words among them, and the bundled data start.
#include "uifixture.h"

#include "core/data/wordbank.h"
#include "ui/common/textbox.h"
#include "ui/management/leveleditor.h"
#include "ui/management/sentenceeditor.h"
#include "ui/setup/identificationcard.h"

#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

// The four files that initTestCase leaves behind. A row that is not bundled must name one of these
// as damaged, because no other file is copied for it.
const QStringList kDataFiles = {QStringLiteral("listemot.mot"), QStringLiteral("phrases.mot"),
                                QStringLiteral("Niveau1.mot"), QStringLiteral("Niveau2.mot")};

// "baaa", "caaa"…: words of letters only, one for each number.
QByteArray wordOf(int n) {
    // Writes n in base 26, lowest digit first, with 'a' as zero: 0 gives "aaaa", 1 "baaa", 26
    // "abaa" and 5998 "swia". Four letters keep the words distinct up to 26^4 = 456976, far above
    // the bank's size.
    QByteArray w;
    for (int k = 0; k < 4; ++k, n /= 26) w += char('a' + n % 26);
    return w;
}

bool copyFiles(const QString& from, const QString& to, const QStringList& names) {
    for (const QString& name : names) {
        // QFile::copy does not overwrite, so an existing target has to go first. The result of
        // remove is ignored because the target may simply not be there.
        QFile::remove(QDir(to).filePath(name));
        // Stops at the first failure; the files copied before it stay in place.
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name))) return false;
    }
    return true;
}

} // namespace

// Qt Test runs initTestCase once before the data rows, and a failure there skips them. Each row
// then works on its own copy, so bytes damaged in one row never reach m_written or the next row.
class TestDamagedData : public QObject {
    Q_OBJECT
    QTemporaryDir m_written; // the data files as the editors wrote them

private slots:
    // A bank of 5999 sentences that the sentence editor takes to 6000 and saves; level 1 with
    // mandatory and optional words and level 2 with none, saved by the level editor.
    void initTestCase() {
        ProgramHarness h;
        QByteArray bank;
        std::vector<std::pair<QByteArray, int>> pictures;
        for (int n = 0; n < kWordCount - 1; ++n) {
            bank += padRecord("Je lis le mot (" + wordOf(n) + ") dans le livre.");
            // The first 300 words are paired with 1 to 300: "aaaa" with 1, "nlaa" with 300. The
            // rest get no entry.
            if (n < 300) pictures.emplace_back(wordOf(n), n + 1);
        }
        QVERIFY(writeBytes(h.path(QStringLiteral("phrases.mot")), bank));
        QVERIFY(writeBytes(h.path(QStringLiteral("listemot.mot")), wordBankBytes(pictures)));
        h.writeSettings();
        QVERIFY(h.start());
        QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() != nullptr; }));

        h.main()->gestion[7]->trigger();
        SentenceEditor* s = nullptr;
        // Waits for the list to be filled as well as for the screen; the assignment inside the
        // condition leaves s set for the lines below.
        QVERIFY(h.runUntil([&] { return (s = h.screen<SentenceEditor>()) && s->List1->count() == kWordCount - 1; }));
        // Queued before the save, so that the answer is ready when the question comes up.
        h.answers.push_back(BoxAnswer::Yes);
        typeText(s->Texte1[0], QStringLiteral("dernier"));
        QTest::keyClick(s->Texte1[0], Qt::Key_Return);
        typeText(s->Texte1[1], QStringLiteral("Voici le (dernier) mot de la banque."));
        QVERIFY(s->save(true));
        QCOMPARE(readBytes(h.path(QStringLiteral("phrases.mot"))).size(), qsizetype(kWordCount) * kSentenceRecord);

        h.main()->gestion[6]->trigger();
        LevelEditor* e = nullptr;
        QVERIFY(h.runUntil([&] { return (e = h.screen<LevelEditor>()) && e->chooseButton[1]->isVisible(); }));
        e->Texte1[1]->setText(QStringLiteral("Premier niveau"));
        QVERIFY(e->chooseLevel(1));
        // Takes in both ends of the full bank, row 0 and row 5999, the word just added.
        for (int row : {0, 5, 17, 5998, 5999}) e->List1[0]->item(row)->setSelected(true);
        e->placeChosen(1);
        for (int row : {1, 2}) e->List1[0]->item(row)->setSelected(true);
        e->placeChosen(2);
        QVERIFY(e->save(LevelEditor::After::Chooser));
        e->Texte1[2]->setText(QStringLiteral("Vide"));
        QVERIFY(e->chooseLevel(2));
        QVERIFY(e->save(LevelEditor::After::Leave));
        // Five words placed by the first call and two by the second, 5 bytes each after the first
        // 25: 60 bytes. The empty level below is those 25 bytes alone.
        QCOMPARE(readBytes(h.path(QStringLiteral("Niveau1.mot"))).size(), qsizetype(25 + 7 * 5));
        QCOMPARE(readBytes(h.path(QStringLiteral("Niveau2.mot"))).size(), qsizetype(25));
        QCOMPARE(h.boxes.size(), 1); // the new word's question, answered Yes
        QVERIFY(copyFiles(h.path(), m_written.path(), kDataFiles));
    }

    void startsOrSaysWhichFile_data() {
        QTest::addColumn<bool>("bundled");
        QTest::addColumn<QString>("damaged"); // "" for none
        QTest::newRow("as the editors wrote them") << false << QString();
        QTest::newRow("the bundled data") << true << QString();
        QTest::newRow("picture table damaged") << false << QStringLiteral("listemot.mot");
        QTest::newRow("sentences damaged") << false << QStringLiteral("phrases.mot");
        QTest::newRow("a level damaged") << false << QStringLiteral("Niveau1.mot");
        QTest::newRow("bundled sentences damaged") << true << QStringLiteral("phrases.mot");
        QTest::newRow("a bundled level damaged") << true << QStringLiteral("Niveau12.mot");
    }
    void startsOrSaysWhichFile() {
        QFETCH(bool, bundled);
        QFETCH(QString, damaged);
        ProgramHarness h;
        if (bundled) {
            // LEXI_SHARE_DIR must be set for the bundled rows; the check on phrases.mot fails if
            // the folder is not found.
            const QString defaults = QString::fromLocal8Bit(qgetenv("LEXI_SHARE_DIR")) + QStringLiteral("/defaults");
            const QStringList names = QDir(defaults).entryList({QStringLiteral("*.mot")}, QDir::Files);
            QVERIFY(names.contains(QStringLiteral("phrases.mot")));
            QVERIFY(copyFiles(defaults, h.path(), names));
        } else {
            QVERIFY(copyFiles(m_written.path(), h.path(), kDataFiles));
        }
        h.writeSettings();
        const QString path = h.path(damaged);
        if (!damaged.isEmpty()) {
            QByteArray bytes = readBytes(path);
            QVERIFY(!bytes.isEmpty());
            // The fixed seed gives the same bytes on every run, so a failure can be repeated. The
            // size stays the same, so only the content can give the damage away.
            QRandomGenerator random(19);
            for (char& c : bytes) c = char(random.bounded(256));
            QVERIFY(writeBytes(path, bytes));
        }
        const bool started = h.start();
        if (damaged.isEmpty()) {
            QVERIFY(started);
            QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() != nullptr; }));
            // Looked at only once the card is up, so a warning shown on the way there is caught
            // too.
            QVERIFY(h.boxTexts().isEmpty());
            return;
        }
        QVERIFY(!started);
        // Comparing the whole list also proves that there was just one box and that it names the
        // damaged file by its full path.
        QCOMPARE(h.boxTexts(), QStringList{QString::fromUtf8("Le fichier «%1» est absent ou défectueux.").arg(path)});
        QCOMPARE(h.boxes[0].icon, BoxIcon::Warning);
        QCOMPARE(h.ended, 1);
        QVERIFY(!h.main());
    }
};

QTEST_MAIN(TestDamagedData)
#include "tst_damageddata.moc"
