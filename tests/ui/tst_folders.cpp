// Folders of any name: the program runs from a folder whose name Windows-1252 cannot write (an
// installed copy lives in the user's home, "/home/łukasz/…"), keeps its pupils there, and the
// settings editor refuses a pupil folder that its settings file could not hold.
#include "setupfixture.h"

#include "ui/management/settingseditor.h"

#include <QRadioButton>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {
const QString kNotCp1252 = QString::fromUtf8("Le nom de ce dossier contient des caractères que le logiciel ne peut pas "
                                             "enregistrer.");

SettingsEditor* openSettings(ProgramHarness& h) {
    h.main()->gestion[5]->trigger(); // no password file: the entry opens at once
    SettingsEditor* p = nullptr;
    if (!h.runUntil([&] { return (p = h.screen<SettingsEditor>()) && !p->Texte1[1]->text().isEmpty(); })) return nullptr;
    return p;
}
} // namespace

class TestFolders : public QObject {
    Q_OBJECT
private slots:
    // First run in "/…/łukasz/lexiplume": the proposed pupil folder is the program's own, the pupil
    // registers himself, and after a restart he signs in again from his file.
    void aHomeWindows1252CannotNameServesFromFirstRunToSignIn() {
        SetupHarness h(QString::fromUtf8("łukasz/lexiplume"));
        h.writeBanks(setupSentences());
        h.writeLevel(3, "Trois", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        QVERIFY(h.folder.folder().contains(QString::fromUtf8("/łukasz/")));
        QVERIFY(h.start());
        QVERIFY(h.runUntil([&] { return h.title->Commande1->isVisible(); }));
        QTest::mouseClick(h.title->Commande1, Qt::LeftButton);
        SettingsEditor* p = nullptr;
        QVERIFY(h.runUntil([&] { return (p = h.screen<SettingsEditor>()) && !p->Texte1[1]->text().isEmpty(); }));
        QCOMPARE(p->Texte1[1]->text(), h.folder.folder());
        QTest::mouseClick(p->Commande1[0], Qt::LeftButton);
        QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() != nullptr; }));
        QVERIFY(h.boxes.isEmpty());
        QVERIFY(readBytes(h.path(QStringLiteral("defaut"))).startsWith("./\r-1 \r\n"));
        QCOMPARE(readBytes(h.path(QStringLiteral("defaut1"))), readBytes(h.path(QStringLiteral("defaut"))));

        IdentificationCard* card = h.screen<IdentificationCard>();
        h.main()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.main()));
        QVERIFY(h.typeSelfRegistration(card, QStringLiteral("7"), QStringLiteral("marie"), QString::fromUtf8("dubé"),
                                       QStringLiteral("3"), QStringLiteral("3")));
        QTest::mouseClick(card->Commande4[0], Qt::LeftButton);
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
        const QString file = h.path(QStringLiteral("mots#07/MARCYDUB.CAJ"));
        QCOMPARE(G().StudentFilePath, file);
        QVERIFY(QFile::exists(file));

        h.main()->quitter[0]->trigger();
        QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() && !h.screen<LessonScreen>(); }));
        QCOMPARE(G().StudentFilePath, QString());
        card = h.screen<IdentificationCard>();
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QString::fromUtf8("dubé"));
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
        QVERIFY(G().PupilSignedIn);
        QCOMPARE(int(G().LevelFrom), 3);
        QVERIFY(h.boxes.isEmpty());
    }

    // A program folder named "dataŁ": the pupil folder inside it may have any name Windows-1252
    // can write; one it cannot, inside or outside, is refused with the reason and nothing changes.
    void pupilFolderChoice_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("accented, inside") << QString::fromUtf8("dataŁ/élèves") << true << cp("élèves/");
        QTest::newRow("two levels inside") << QStringLiteral("dataŁ/classe/cm1") << true << QByteArray("classe/cm1/");
        QTest::newRow("a name Windows-1252 has not, inside") << QString::fromUtf8("dataŁ/łódź") << false
                                                             << QByteArray();
        QTest::newRow("outside, in a home it cannot name") << QString::fromUtf8("łukasz/eleves") << false
                                                           << QByteArray();
        // Read back, the blank would be skipped: the pupils would be looked for elsewhere.
        QTest::newRow("a blank before its name, inside") << QString::fromUtf8("dataŁ/ élèves") << false
                                                         << QByteArray();
    }
    void pupilFolderChoice() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QByteArray, stored);
        SetupHarness h(QString::fromUtf8("dataŁ"));
        QVERIFY(h.startAtCard());
        QCOMPARE(G().StudentFolder, h.folder.folder() + "eleves/");
        SettingsEditor* p = openSettings(h);
        QVERIFY(p);
        const QByteArray before = readBytes(h.path(QStringLiteral("defaut")));
        const QString folder = h.folder.outside(typed);
        p->Texte1[1]->setText(folder);
        h.answers = {BoxAnswer::Yes}; // the folder question, when it comes
        QCOMPARE(p->save(), accepted);
        if (!accepted) {
            QCOMPARE(h.boxes.size(), 1);
            QVERIFY(h.boxes[0].text.startsWith(kNotCp1252));
            QVERIFY(h.boxes[0].text.endsWith(h.folder.folder())); // where a folder of any name may go
            QCOMPARE(h.boxes[0].icon, BoxIcon::Warning);
            QCOMPARE(QApplication::focusWidget(), p->Texte1[1]);
            QVERIFY(!QDir(folder).exists());
            QCOMPARE(readBytes(h.path(QStringLiteral("defaut"))), before);
            QCOMPARE(G().StudentFolder, h.folder.folder() + "eleves/");
            return;
        }
        QVERIFY(QDir(folder).exists());
        QCOMPARE(G().StudentFolder, folder + "/");
        QVERIFY(readBytes(h.path(QStringLiteral("defaut"))).startsWith(stored + "\r-1 \r\n"));

        // A pupil of the new folder is found there and written back there.
        IdentificationCard* card = nullptr;
        QVERIFY(h.runUntil([&] { return (card = h.screen<IdentificationCard>()) != nullptr; }));
        h.writeLevel(3, "Trois", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        Globals pupil = pupilRecord("MARIE", "DUBE", "AB", 3, 3);
        pupil.LessonList = lessonListOf(0, 9, 3);
        QVERIFY(QDir().mkpath(folder + "/mots#07"));
        QVERIFY(writeBytes(folder + "/mots#07/" + QString::fromLatin1(studentFileName("MARIE", "DUBE")),
                           pupilFileBytes(pupil)));
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"));
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
        QCOMPARE(G().StudentFilePath, folder + "/mots#07/MARCYDUB.CAJ");
        G().LessonWordsDone = 3;
        h.main()->quitter[1]->trigger();
        Globals saved;
        QVERIFY(parsePupilFile(readBytes(G().StudentFilePath), saved, false).ok());
        QCOMPARE(int(saved.LessonWordsDone), 3);
    }

    // Settings that cannot be written are not taken for saved: the manager is told which file,
    // under its real name, and the editor stays open.
    void settingsThatCannotBeWrittenSaySo() {
        SetupHarness h(QString::fromUtf8("dataŁ"));
        QVERIFY(h.startAtCard());
        SettingsEditor* p = openSettings(h);
        QVERIFY(p);
        QVERIFY(QFile::remove(h.path(QStringLiteral("defaut1"))));
        QVERIFY(QDir(h.path()).mkdir(QStringLiteral("defaut1"))); // a folder where the backup goes
        p->Option1[5]->setChecked(true);
        QVERIFY(!p->save());
        QCOMPARE(h.boxTexts(), QStringList{QStringLiteral("Impossible d'enregistrer\r\n") + h.folder.folder() + "defaut1"});
        QCOMPARE(h.boxes[0].icon, BoxIcon::Warning);
        QCOMPARE(h.screen<SettingsEditor>(), p);
        QVERIFY(!h.screen<IdentificationCard>());
    }
};

QTEST_MAIN(TestFolders)
#include "tst_folders.moc"
