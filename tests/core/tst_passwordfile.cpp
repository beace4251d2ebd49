#include "testutil.h"

#include "core/data/passwordfile.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

class TestPasswordFile : public QObject {
    Q_OBJECT
private slots:
    void noFileFreesEveryEntry() {
        ProgramFolder dir;
        QCOMPARE(loadPasswordFile(G().PasswordFilePath, G()).failure, ReadFailure::CannotOpen);
        QCOMPARE(G().AccessRights, QByteArray(15, '0'));
        QVERIFY(!G().hasPassword1());
        QVERIFY(!G().hasPassword2());
    }

    void writtenPasswordsCheckBackAndAreNotInClear() {
        ProgramFolder dir;
        const QByteArray h1 = hashPassword("ECOLE2026");
        const QByteArray h2 = hashPassword("GESTION");
        QVERIFY(writePasswordFile(G().PasswordFilePath, "012000000000000", h1, h2));
        const QByteArray bytes = readBytes(dir.path("motpasse"));
        QVERIFY(!bytes.contains("ECOLE2026"));
        QVERIFY(!bytes.contains("GESTION"));
        QVERIFY(!bytes.contains(','));
        QCOMPARE(bytes.count("\r\n"), 3);

        QVERIFY(loadPasswordFile(G().PasswordFilePath, G()).ok());
        QCOMPARE(G().AccessRights, QByteArray("012000000000000"));
        QVERIFY(verifyPassword("ECOLE2026", G().FirstPasswordHash));
        QVERIFY(verifyPassword("GESTION", G().SecondPasswordHash));
        QVERIFY(!verifyPassword("GESTION", G().FirstPasswordHash));
        QVERIFY(!verifyPassword("ecole2026", G().FirstPasswordHash));
        QVERIFY(!verifyPassword("", G().FirstPasswordHash));
    }

    void eachHashHasItsOwnSalt() {
        const QByteArray a = hashPassword("ABC"), b = hashPassword("ABC");
        QVERIFY(a != b);
        QVERIFY(verifyPassword("ABC", a) && verifyPassword("ABC", b));
        QVERIFY(hashPassword("ABC").startsWith("pbkdf2-sha256$600000$"));
    }

    void anEmptySecondLineMeansNoTeacherPassword() {
        ProgramFolder dir;
        const QByteArray h2 = hashPassword("CHEF");
        QVERIFY(writeBytes(dir.path("motpasse"), "0022222\r\n\r\n" + h2 + "\r\n"));
        loadPasswordFile(G().PasswordFilePath, G());
        QVERIFY(!G().hasPassword1());
        QVERIFY(verifyPassword("CHEF", G().SecondPasswordHash));
        QCOMPARE(accessRightAt(G().AccessRights, 3), 2);
        QCOMPARE(accessRightAt(G().AccessRights, 8), 0); // missing position counts as everybody
    }

    // The count of rounds is read from the file: only a range around the count the program
    // writes is taken. Outside it the right password does not match, and the check costs nothing.
    // The range follows the count the caller says the program writes (a small one for the fuzz
    // target, so that it checks thousands of lines a second).
    void roundsOutsideTheRangeNeverMatch_data() {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<bool>("matches");
        QTest::newRow("one round") << kPasswordIterations << 1 << false;
        QTest::newRow("just below the range") << kPasswordIterations << kMinPasswordIterations - 1 << false;
        QTest::newRow("the lower bound") << kPasswordIterations << kMinPasswordIterations << true;
        QTest::newRow("the upper bound") << kPasswordIterations << kMaxPasswordIterations << true;
        QTest::newRow("just above the range") << kPasswordIterations << kMaxPasswordIterations + 1 << false;
        QTest::newRow("small cost: its own count") << 1000 << 1000 << true;
        QTest::newRow("small cost: just below half") << 1000 << 499 << false;
        QTest::newRow("small cost: half") << 1000 << 500 << true;
        QTest::newRow("small cost: twice") << 1000 << 2000 << true;
        QTest::newRow("small cost: just above twice") << 1000 << 2001 << false;
        QTest::newRow("small cost: the program's count") << 1000 << kPasswordIterations << false;
    }
    void roundsOutsideTheRangeNeverMatch() {
        QFETCH(int, written);
        QFETCH(int, rounds);
        QFETCH(bool, matches);
        const QByteArray stored = hashPassword("CHEF", rounds);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(verifyPassword("CHEF", stored, written), matches);
        const qint64 ms = clock.elapsed();
        qInfo("%d rounds: %lld ms", rounds, ms);
        if (!matches) QVERIFY(ms < 50);
    }

    // A count that would keep the screen's thread for minutes is refused at once.
    void theLargestCountReturnsAtOnce() {
        const QByteArray stored = "pbkdf2-sha256$2147483647$00112233445566778899aabbccddeeff$" + QByteArray(64, 'a');
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!verifyPassword("CHEF", stored));
        QVERIFY(clock.elapsed() < 50);
    }

    // A line that is not a well-formed hash is no password: the editor says so, and the menus that
    // follow which passwords exist do not ask for one that nobody can give.
    void aDamagedLineCountsAsNoPassword() {
        ProgramFolder dir;
        QVERIFY(writeBytes(dir.path("motpasse"), "1100000\r\nECOLE\r\npbkdf2-sha256$600000$zz$00\r\n"));
        loadPasswordFile(G().PasswordFilePath, G());
        QCOMPARE(G().AccessRights, QByteArray("1100000"));
        QVERIFY(!G().hasPassword1());
        QVERIFY(!G().hasPassword2());
        QVERIFY(isPasswordHash(hashPassword("A")));
    }

    void unrecognisedStoredLinesMatchNothing() {
        QVERIFY(!verifyPassword("ABC", "ABC"));
        QVERIFY(!verifyPassword("ABC", "pbkdf2-sha256$x$00$00"));
        QCOMPARE(accessRightAt("0x1", 2), 0);
    }
};

QTEST_GUILESS_MAIN(TestPasswordFile)
#include "tst_passwordfile.moc"
