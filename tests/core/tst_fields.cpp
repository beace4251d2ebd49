// The field reader under every text file of the program.
#include "core/data/fields.h"

#include <QtTest>
#include <type_traits>

using namespace lexi;

// The reader keeps a reference to the bytes it reads: made from a temporary, it would read freed
// memory from its first field on. Only bytes that outlive it are accepted.
static_assert(!std::is_constructible_v<FieldReader, QByteArray>, "a reader of a temporary would dangle");
static_assert(std::is_constructible_v<FieldReader, const QByteArray&>, "a reader reads bytes that outlive it");

class TestFields : public QObject {
    Q_OBJECT
private slots:
    void numbers_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("read");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QByteArray>("next");
        QTest::newRow("as written, CR LF") << QByteArray(" 3 \r\nsuite") << true << qint64(3) << QByteArray("suite");
        QTest::newRow("negative, comma") << QByteArray("-1 ,suite") << true << qint64(-1) << QByteArray("suite");
        QTest::newRow("lone CR") << QByteArray(" 0 \rsuite") << true << qint64(0) << QByteArray("suite");
        QTest::newRow("largest 32-bit") << QByteArray(" 2147483647 ") << true << qint64(2147483647) << QByteArray();
        QTest::newRow("beyond 32 bits") << QByteArray(" 2147483648 \r\n") << false << qint64(0) << QByteArray();
        QTest::newRow("a word") << QByteArray(" trois \r\n") << false << qint64(0) << QByteArray();
        QTest::newRow("a number and a word") << QByteArray(" 3 x\r\n") << false << qint64(0) << QByteArray();
        QTest::newRow("empty field") << QByteArray("\r\n") << false << qint64(0) << QByteArray();
    }
    void numbers() {
        QFETCH(QByteArray, file);
        QFETCH(bool, read);
        QFETCH(qint64, value);
        QFETCH(QByteArray, next);
        FieldReader r(file);
        qint64 n = 0;
        QCOMPARE(r.readNumber(n), read);
        if (!read) return;
        QCOMPARE(n, value);
        QByteArray text;
        if (next.isEmpty()) QVERIFY(r.atEnd());
        else QVERIFY(r.readText(text) && text == next);
    }
};

QTEST_GUILESS_MAIN(TestFields)
#include "tst_fields.moc"
