// The access-rights editor's rules: which saves are refused, what each password line becomes,
// and the rights string written.
#include "testutil.h"

#include "core/data/passwordfile.h"
#include "core/management/accessedit.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

// QTest::addColumn and QFETCH carry the expected refusal inside a QVariant, which needs the enum
// registered as a metatype. The macro specialises a Qt template, so it stands outside every
// namespace and names the enum in full.
Q_DECLARE_METATYPE(lexi::AccessRefusal)

namespace {
// Made once: each hash takes a noticeable time on purpose.
const QByteArray& storedTeacher() {
    // The static is filled on the first call and lives until the program ends, so the returned
    // reference stays valid and every test sees the same bytes. The comparison of a kept manager
    // line with storedManager() relies on that.
    static const QByteArray h = hashPassword("ECOLE");
    return h;
}
const QByteArray& storedManager() {
    static const QByteArray h = hashPassword("CHEF");
    return h;
}
} // namespace

class TestAccessEdit : public QObject {
    Q_OBJECT
private slots:
    // In the rows column a 1 makes a row ask for the teacher's password and a 2 for the manager's,
    // while 0 asks for neither. The password columns then decide whether that need is met by a
    // stored hash or by typed text, and a removal cancels both.
    void refusals_data() {
        QTest::addColumn<QByteArray>("rows"); // seven digits
        QTest::addColumn<bool>("teacherStored");
        QTest::addColumn<bool>("managerStored");
        QTest::addColumn<QByteArray>("teacherTyped");
        QTest::addColumn<bool>("teacherRemoved");
        QTest::addColumn<QByteArray>("managerTyped");
        QTest::addColumn<bool>("managerRemoved");
        QTest::addColumn<AccessRefusal>("refusal");
        QTest::newRow("all free, no password") << QByteArray("0000000") << false << false << QByteArray() << false
                                               << QByteArray() << false << AccessRefusal::None;
        QTest::newRow("teacher row, no teacher password")
            << QByteArray("1000000") << false << false << QByteArray() << false << QByteArray() << false
            << AccessRefusal::TeacherNeeded;
        QTest::newRow("teacher row, kept password") << QByteArray("1000000") << true << false << QByteArray() << false
                                                    << QByteArray() << false << AccessRefusal::None;
        QTest::newRow("teacher row, password removed")
            << QByteArray("1000000") << true << false << QByteArray() << true << QByteArray() << false
            << AccessRefusal::TeacherNeeded;
        // NOUVEAU would be an acceptable password, so the refusal shows that the removal flag wins
        // over typed text.
        QTest::newRow("removed with a password typed too")
            << QByteArray("0100000") << true << false << QByteArray("NOUVEAU") << true << QByteArray() << false
            << AccessRefusal::TeacherNeeded;
        QTest::newRow("teacher row, password typed") << QByteArray("0100000") << false << false << QByteArray("classe3")
                                                     << false << QByteArray() << false << AccessRefusal::None;
        // Having the teacher's password, stored and typed again, does not meet the need of a row
        // set to 2.
        QTest::newRow("manager row with only a teacher password")
            << QByteArray("0000002") << true << false << QByteArray("ECOLE") << false << QByteArray() << false
            << AccessRefusal::ManagerNeeded;
        // The manager's row comes first in the digits and the teacher's last, yet the teacher is
        // reported: the order follows the passwords, not the rows.
        QTest::newRow("both missing: the teacher first")
            << QByteArray("2000001") << false << false << QByteArray() << false << QByteArray() << false
            << AccessRefusal::TeacherNeeded;
        QTest::newRow("manager row, manager password removed")
            << QByteArray("0000020") << true << true << QByteArray() << false << QByteArray() << true
            << AccessRefusal::ManagerNeeded;
        QTest::newRow("a password may go when no row needs it")
            << QByteArray("0000000") << true << true << QByteArray() << true << QByteArray() << true << AccessRefusal::None;
        // No row needs a password here, so a badly typed one is refused for its own sake.
        QTest::newRow("accented letter") << QByteArray("0000000") << false << false << cp("ÉCOLE") << false
                                         << QByteArray() << false << AccessRefusal::BadTeacherPassword;
        // Every character is a plain capital, which leaves the length as the only ground for
        // refusal.
        QTest::newRow("thirteen characters") << QByteArray("0000000") << false << false << QByteArray()
                                             << false << QByteArray("ABCDEFGHIJKLM") << false
                                             << AccessRefusal::BadManagerPassword;
        QTest::newRow("blank inside") << QByteArray("0000000") << false << false << QByteArray("AB CD") << false
                                      << QByteArray() << false << AccessRefusal::BadTeacherPassword;
        QTest::newRow("blanks around are trimmed") << QByteArray("0000000") << false << false << QByteArray("  AB12 ")
                                                   << false << QByteArray() << false << AccessRefusal::None;
    }
    void refusals() {
        QFETCH(QByteArray, rows);
        QFETCH(bool, teacherStored);
        QFETCH(bool, managerStored);
        QFETCH(QByteArray, teacherTyped);
        QFETCH(bool, teacherRemoved);
        QFETCH(QByteArray, managerTyped);
        QFETCH(bool, managerRemoved);
        QFETCH(AccessRefusal, refusal);
        AccessEdit e;
        e.storedRights = QByteArray(15, '0');
        // Each digit becomes a number, so "2000001" gives 2,0,0,0,0,0,1. The text must hold at
        // least kAccessRows characters, or the index runs past its end.
        for (int k = 0; k < kAccessRows; ++k) e.rows[size_t(k)] = rows[k] - '0';
        // A stored line counts only when it is a well-formed hash.
        e.teacherHash = teacherStored ? storedTeacher() : QByteArray("ECOLE");
        // The teacher's missing case is clear text and the manager's is an empty line, so both
        // forms of "no password" go through the check.
        e.managerHash = managerStored ? storedManager() : QByteArray();
        e.teacher = {teacherRemoved, teacherTyped};
        e.manager = {managerRemoved, managerTyped};
        QCOMPARE(checkAccessEdit(e), refusal);
    }

    // One edit object goes through two saves: the first sets the teacher and keeps the manager,
    // the second keeps a damaged teacher line and removes the manager.
    void linesWrittenForSetKeepAndRemove() {
        AccessEdit e;
        e.storedRights = "0000000";
        e.teacherHash = storedTeacher();
        e.managerHash = storedManager();
        e.teacher = {false, "  nouveau7 "};
        e.manager = {false, {}};
        AccessResult r = applyAccessEdit(e);
        QVERIFY(r.ok);
        QVERIFY(e.teacher.typed.isEmpty()); // not kept in clear
        // The typed "  nouveau7 " was trimmed and put in capitals before hashing, so it is the
        // capital form that verifies.
        QVERIFY(verifyPassword("NOUVEAU7", r.teacherHash));
        QVERIFY(!verifyPassword("ECOLE", r.teacherHash));
        QCOMPARE(r.managerHash, storedManager());

        e.teacherHash = "pbkdf2-sha256$1$00$00"; // damaged: no password
        e.teacher = {false, {}};
        // The typed text must be ignored when removal is asked for; a hash of IGNORE here would
        // mean the flag was read too late.
        e.manager = {true, "IGNORE"};
        r = applyAccessEdit(e);
        QCOMPARE(r.teacherHash, QByteArray());
        QCOMPARE(r.managerHash, QByteArray());
    }

    void rightsString_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("three characters are padded") << QByteArray("212") << QByteArray("1021200");
        QTest::newRow("empty") << QByteArray() << QByteArray("1021200");
        QTest::newRow("extra characters kept") << QByteArray("000000000000059") << QByteArray("102120000000059");
    }
    void rightsString() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, written);
        // The seven choices overwrite the first seven characters and the rest is copied. With 15
        // stored characters, "1021200" is followed by the old last eight, "00000059".
        QCOMPARE(rightsWithRows(stored, {1, 0, 2, 1, 2, 0, 0}), written);
    }

    void rowsShowWhatTheMenusDo() {
        // Rows count from 1, so row 2 of "012" is its middle character, the 1.
        QCOMPARE(rowChoiceOf("012", 2), 1);
        QCOMPARE(rowChoiceOf("012", 5), 0); // missing: everybody
        QCOMPARE(rowChoiceOf("7x", 1), 2);  // only the manager gets through
        QCOMPARE(rowChoiceOf("7x", 2), 0);
    }
};

QTEST_GUILESS_MAIN(TestAccessEdit)
#include "tst_accessedit.moc"
