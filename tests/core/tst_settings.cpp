#include "testutil.h"

#include "core/data/files.h"
#include "core/state/settings.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void defaultsAreWrittenByteForByte() {
        Globals g;
        setDefaultSettings(g);
        g.StudentFolder = "/ecole/eleves/";
        const QByteArray expected = "/ecole/eleves/\r-1 \r\n"
                                    " 0 \r 2 \r 0 \r\n"
                                    " 0 \r 0 \r\n"
                                    "-1 \rABCDEFGHIJ\r\n"
                                    "\r\r\r 0 \r 0 \r 0 \r\n";
        QCOMPARE(settingsBytes(g), expected);
    }

    void everyValueSurvivesARoundTrip_data() {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("activities");
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("helpLimit");
        QTest::newRow("defaults") << QByteArray("/home/eleves/") << QByteArray("ABCDEFGHIJ") << 0 << 2;
        QTest::newRow("flags set, pupil chooses") << QByteArray("/srv/\xe9l\xe8ves/") << QByteArray("0") << -1 << 3;
        QTest::newRow("folder with blanks") << QByteArray("/mnt/Mes documents/") << QByteArray("BDF") << -1 << 0;
    }
    void everyValueSurvivesARoundTrip() {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, activities);
        QFETCH(int, flag);
        QFETCH(int, helpLimit);
        Globals a;
        a.StudentFolder = folder;
        a.DefaultActivities = activities;
        a.LevelsMenuOpen = a.SelfRegistrationOff = a.LongWordDisplay = a.OptionalWordsDefault =
            a.OptionalWordsChoice = a.NoCircumflex = qint16(flag);
        a.HelpLimitChoice = qint16(helpLimit);
        a.MasteryCriterion = 1;
        const QByteArray bytes = settingsBytes(a);
        Globals b;
        QVERIFY(parseSettings(bytes, b));
        QCOMPARE(b.StudentFolder, folder);
        QCOMPARE(b.DefaultActivities, activities);
        QCOMPARE(int(b.NoCircumflex), flag);
        QCOMPARE(int(b.SelfRegistrationOff), flag);
        QCOMPARE(int(b.HelpLimitChoice), helpLimit);
        QCOMPARE(int(b.MasteryCriterion), 1);
        QCOMPARE(settingsBytes(b), bytes);
    }

    void aDamagedFileIsReadAsFarAsItGoes() {
        Globals g;
        setDefaultSettings(g);
        // The third number is not a number: the folder and the first two values are kept.
        QVERIFY(!parseSettings("/x/\r 0 \r\n 0 \r 3 \rzz\r\n", g));
        QCOMPARE(g.StudentFolder, QByteArray("/x/"));
        QCOMPARE(int(g.LevelsMenuOpen), 0);
        QCOMPARE(int(g.HelpLimitChoice), 3);
        QCOMPARE(int(g.MasteryCriterion), 0);
        QCOMPARE(g.DefaultActivities, QByteArray("ABCDEFGHIJ"));
    }

    void aCommaCutsTheFolderWhenReadBack() {
        Globals g;
        setDefaultSettings(g);
        g.StudentFolder = "/a,b/";
        Globals back;
        QVERIFY(!parseSettings(settingsBytes(g), back)); // "b/" is then read where a number stands
        QCOMPARE(back.StudentFolder, QByteArray("/a"));
    }

    void startupRestoresTheMainFileFromTheBackup() {
        ProgramFolder dir;
        Globals saved;
        setDefaultSettings(saved);
        saved.StudentFolder = "/eleves/";
        saved.HelpLimitChoice = 0;
        saved.DefaultActivities = "AF";
        QVERIFY(writeBytes(dir.path("defaut1"), settingsBytes(saved)));
        loadSettingsAtStartup();
        QCOMPARE(int(G().StatusCode), 0);
        QCOMPARE(G().StudentFolder, QByteArray("/eleves/"));
        QCOMPARE(G().DefaultActivities, QByteArray("AF"));
        QCOMPARE(readBytes(dir.path("defaut")), settingsBytes(saved));
    }

    void noFileLeadsToTheFirstRunWithDefaults() {
        ProgramFolder dir;
        G().HelpLimitChoice = 0;
        loadSettingsAtStartup();
        QCOMPARE(int(G().StatusCode), 1);
        QVERIFY(G().StudentFolder.isEmpty());
        QCOMPARE(int(G().HelpLimitChoice), 2);
        QCOMPARE(int(G().LevelsMenuOpen), -1);
        QCOMPARE(int(G().OptionalWordsChoice), -1);
        QVERIFY(!QFile::exists(dir.path("defaut")));
    }

    void aFailedWriteReportsStatusOne() {
        ProgramFolder dir;
        WriteSettingsFile(dir.folder() + "no-such-folder/defaut");
        QCOMPARE(int(G().StatusCode), 1);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
