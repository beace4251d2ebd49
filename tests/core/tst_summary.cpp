/*
 * Checks small calculations behind the daily summary, the title screen and the activity codes,
 * mostly from tables of inputs and expected results. The summary and the mastered count both rest
 * on a table of one code byte per word, where a code above 100 means mastered and a lower one set
 * by a test means only met. French texts come back as Windows-1252 bytes and are decoded before
 * comparing, so those tests also depend on the codec checked at the end.
 */
#include "testutil.h"

#include "core/setup/activitycodes.h"
#include "core/shell/summary.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

class TestSummary : public QObject {
    Q_OBJECT
private slots:
    void dailySummary_data() {
        QTest::addColumn<int>("lessons");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("met");
        QTest::addColumn<int>("mastered");
        QTest::addColumn<QString>("text");
        QTest::newRow("the example") << 2 << 20 << 15 << 134 << 96
                                     << QString::fromUtf8("Aujourd'hui, tu as terminé 2 leçons.\r\n"
                                                          "Tu as écrit 20 mots.\r\n"
                                                          "Tu as réussi à écrire 15 de ces mots sans aide.\r\n\r\n"
                                                          "Depuis le début, tu as écrit 134 mots différents et tu "
                                                          "maîtrises 96 de ces mots.");
        // With no word right, that sentence is left out, and with a single word met the closing
        // paragraph is too; the text then ends without a line break.
        QTest::newRow("singulars") << 1 << 1 << 0 << 1 << 1
                                   << QString::fromUtf8("Aujourd'hui, tu as terminé 1 leçon.\r\nTu as écrit 1 mot.");
        // Without written words both sentences about them go, but three line ends remain before
        // the closing paragraph, against two in the full example.
        QTest::newRow("no word written") << 1 << 0 << 0 << 5 << 2
                                         << QString::fromUtf8("Aujourd'hui, tu as terminé 1 leçon.\r\n\r\n\r\n"
                                                              "Depuis le début, tu as écrit 5 mots différents et "
                                                              "tu maîtrises 2 de ces mots.");
        // No finished lesson gives an empty text, whatever the other counts are.
        QTest::newRow("no lesson") << 0 << 9 << 9 << 9 << 9 << QString();
    }
    void dailySummary() {
        QFETCH(int, lessons);
        QFETCH(int, written);
        QFETCH(int, right);
        QFETCH(int, met);
        QFETCH(int, mastered);
        QFETCH(QString, text);
        Globals g;
        g.LessonsToday = qint16(lessons);
        g.WordsWrittenToday = qint16(written);
        g.WordsRightToday = qint16(right);
        g.WordProgress = freshWordProgress();
        // The words met are spread over every seventh place, so the whole table has to be scanned:
        // 134 words reach index 931. The first ones get 200, mastered, and the rest 'b', code 98,
        // met only.
        for (int i = 0; i < met; ++i) g.WordProgress[i * 7] = i < mastered ? char(200) : 'b';
        QCOMPARE(fromCp1252(dailySummaryText(g, g.WordProgress)), text);
    }

    void masteredTotal() {
        QCOMPARE(masteredTotalCaption(0), QByteArray());
        // The forty blanks are part of the caption.
        QCOMPARE(fromCp1252(masteredTotalCaption(1)), QString(40, ' ') + QString::fromUtf8("Total : 1 mot maîtrisé"));
        QCOMPARE(fromCp1252(masteredTotalCaption(12)),
                 QString(40, ' ') + QString::fromUtf8("Total : 12 mots maîtrisés"));
        QByteArray wp = freshWordProgress();
        // 100 is the last code that is not mastered: these three words are all met, but two are
        // mastered.
        wp[0] = 'd'; // code 100: not acquired
        wp[1] = char(101);
        wp[2] = char(200);
        QCOMPARE(countMastered(wp), 2);
        QCOMPARE(countMet(wp), 3);
    }

    void titleDelay_data() {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<int>("interval");
        // The rows follow 5500 ms less the time elapsed, with 4000 as the ceiling: 0.5 s leaves
        // 5000, cut to 4000. A remainder below 2 ms, negative ones included, gives 50.
        QTest::newRow("quick load") << 0.5 << 4000;
        QTest::newRow("4 s") << 4.0 << 1500;
        QTest::newRow("6 s") << 6.0 << 50;
        QTest::newRow("5.499 s") << 5.499 << 50; // 1 ms is below 2
        QTest::newRow("5.498 s") << 5.498 << 2;
    }
    void titleDelay() {
        QFETCH(double, elapsed);
        QFETCH(int, interval);
        QCOMPARE(titleDelayMs(elapsed), interval);
    }

    void activityCodes_data() {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<bool>("ok");
        QTest::newRow("duplicates") << QByteArray("ABAC") << QByteArray("ABC") << true;
        // A 0 replaces the whole list, wherever it stands.
        QTest::newRow("zero anywhere") << QByteArray("AB0C") << QByteArray("0") << true;
        QTest::newRow("empty") << QByteArray() << QByteArray() << false;
        QTest::newRow("order kept") << QByteArray("JIH") << QByteArray("JIH") << true;
    }
    void activityCodes() {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        QFETCH(bool, ok);
        // The codes are rewritten in place, so this call must come before the comparison of in.
        QCOMPARE(normalizeActivityCodes(in), ok);
        QCOMPARE(in, out);
    }

    void codecRoundTripsEveryByte() {
        QByteArray all;
        for (int b = 0; b < 256; ++b) all += char(b);
        // Windows-1252 leaves five byte values undefined; they must survive the round trip as
        // well.
        QCOMPARE(toCp1252(fromCp1252(all)), all);
        QCOMPARE(fromCp1252("\x9c\x80\x92"), QString::fromUtf8("œ€’"));
        QCOMPARE(toCp1252(QString::fromUtf8("cœur ☺")), QByteArray("c\x9cur ?"));
        // é and É are 32 apart, but œ and Œ only 16, so one fixed offset would not do.
        QCOMPARE(cp1252Upper(cp("éléphant œuf")), cp("ÉLÉPHANT ŒUF"));
    }
};

QTEST_GUILESS_MAIN(TestSummary)
#include "tst_summary.moc"
