// Rules of the set-up screens that need no window: the size of a group folder, the level boxes
// and the range a new pupil registers with, and the count that decides the level view.
#include "testutil.h"

#include "core/lesson/scheduler.h"
#include "core/setup/identification.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

class TestSetupRules : public QObject {
    Q_OBJECT
private slots:
    void groupEntries_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("folders");
        QTest::addColumn<int>("dotted");
        QTest::addColumn<int>("counted");
        QTest::newRow("empty") << 0 << 0 << 0 << 0;
        QTest::newRow("files and a folder") << 3 << 1 << 0 << 4;
        QTest::newRow("names beginning with a dot") << 2 << 0 << 3 << 2;
        QTest::newRow("forty") << 40 << 0 << 1 << 40;
        QTest::newRow("the count stops at 41") << 60 << 0 << 0 << 41;
    }
    void groupEntries() {
        QFETCH(int, files);
        QFETCH(int, folders);
        QFETCH(int, dotted);
        QFETCH(int, counted);
        QTemporaryDir dir;
        for (int i = 0; i < files; ++i) QVERIFY(writeBytes(dir.filePath(QStringLiteral("P%1.ABC").arg(i)), "x"));
        for (int i = 0; i < folders; ++i) QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sous%1").arg(i)));
        for (int i = 0; i < dotted; ++i) QVERIFY(writeBytes(dir.filePath(QStringLiteral(".cache%1").arg(i)), "x"));
        QCOMPARE(countGroupEntries(toCp1252(dir.path())), counted);
    }

    void missingGroupFolderCountsAsEmpty() {
        QTemporaryDir dir;
        QCOMPARE(countGroupEntries(toCp1252(dir.filePath(QStringLiteral("mots#07")))), 0);
    }

    void levelBoxes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0") << QByteArray("0") << true;
        QTest::newRow("36") << QByteArray("36") << true;
        QTest::newRow("07") << QByteArray("07") << true;
        QTest::newRow("37") << QByteArray("37") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void levelBoxes() {
        QFETCH(QByteArray, text);
        QFETCH(bool, accepted);
        QCOMPARE(levelBoxAccepted(text), accepted);
    }

    void newPupilRange_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("levelFrom");
        QTest::addColumn<int>("levelTo");
        QTest::newRow("in order") << QByteArray("3") << QByteArray("8") << 3 << 8;
        QTest::newRow("one level") << QByteArray("4") << QByteArray("4") << 4 << 4;
        QTest::newRow("reversed: the first level alone") << QByteArray("5") << QByteArray("3") << 5 << 5;
        QTest::newRow("from 0: he picks his levels") << QByteArray("0") << QByteArray("12") << 0 << 0;
    }
    void newPupilRange() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, levelFrom);
        QFETCH(int, levelTo);
        const LevelRange r = newPupilLevelRange(from, to);
        QCOMPARE(r.from, levelFrom);
        QCOMPARE(r.to, levelTo);
    }

    void unacquiredRecordsDecideTheLevelView() {
        QByteArray list;
        for (int w = 0; w < 12; ++w) list += lessonRecord(w, 3, false);
        QCOMPARE(unacquiredRecords(list), 12);
        list[3] = char(200);  // acquired
        list[8] = 'd';        // code 100: asked, not acquired
        list[13] = char(101); // acquired
        QCOMPARE(unacquiredRecords(list), 10);
        QCOMPARE(unacquiredRecords(list + "12"), 10); // a cut record is no record
        QCOMPARE(unacquiredRecords({}), 0);
    }
};

QTEST_MAIN(TestSetupRules)
#include "tst_setuprules.moc"
