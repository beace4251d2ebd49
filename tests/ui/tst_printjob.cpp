/*
 * Drives PrintJob and the file-naming helpers against a redirected documents folder and reads the
 * results back from disk. A job goes through begin(), drawing on page(), optional newPage() calls
 * and finish(); savedPath() then tells where the PDF is. ReportHarness supplies the folder and
 * records the message boxes, so a test can compare both the files left behind and what the person
 * was told. The cases cover page breaks, numbered names, names cleaned of refused characters, and
 * folders that are missing or cannot be made.
 */
#include "reportfixture.h"

#include <QPainter>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

// The print job every printing screen uses, on a machine without a printer: PDFs in the documents
// folder under names that say what they are, never a blank last page, never an earlier file lost.
class TestPrintJob : public QObject {
    Q_OBJECT
private slots:
    void neverEndsOnABlankPage_data() {
        QTest::addColumn<QStringList>("script"); // "text" draws a line, "page" asks for a new page
        QTest::addColumn<QStringList>("pages");  // the first word of each page
        QTest::newRow("a new page, then the end")
            << QStringList{"one", "page"} << QStringList{"one"};
        // Two requests in a row give a single page break: "one", "page", "page", "two" must come
        // out as two pages, with no empty sheet between them.
        QTest::newRow("two new pages asked before anything is drawn")
            << QStringList{"one", "page", "page", "two"} << QStringList{"one", "two"};
        QTest::newRow("a page that is drawn on")
            << QStringList{"one", "page", "two", "page"} << QStringList{"one", "two"};
    }
    // Replays the script on a real job, then reads the words back from the saved PDF, so a blank
    // page would show up as an extra entry in the list.
    void neverEndsOnABlankPage() {
        QFETCH(QStringList, script);
        QFETCH(QStringList, pages);
        ReportHarness h;
        PrintJob job(QStringLiteral("Bilan"), "05");
        QVERIFY(job.begin());
        for (const QString& step : script) {
            if (step == QLatin1String("page")) job.newPage();
            else job.page().text(1000, 1000, step.toLatin1());
        }
        QVERIFY(job.finish());
        const QStringList text = pdfPages(job.savedPath());
        // The sizes are compared first because a failed QCOMPARE leaves the function, which keeps
        // text[i] in range in the loop below.
        QCOMPARE(text.size(), pages.size());
        for (int i = 0; i < pages.size(); ++i) QCOMPARE(folded(text[i]), pages[i]);
    }

    void namesSayWhatTheDocumentIs() {
        ReportHarness h;
        // Cleared so that the indexes and the count used below cover just the boxes of these five
        // documents.
        h.boxes.clear();
        for (int i = 0; i < 3; ++i) {
            PrintJob job(QStringLiteral("Bilan"), "05");
            QVERIFY(job.begin());
            job.page().text(1000, 1000, "x");
            QVERIFY(job.finish());
        }
        PrintJob guide(QStringLiteral("Guide"));
        QVERIFY(guide.begin());
        guide.page().text(1000, 1000, "x");
        QVERIFY(guide.finish());
        QVERIFY(saveDocument(QStringLiteral("Export"), "05", QStringLiteral("csv"), "a;b\r\n"));
        // The list is in name order, and a space sorts before a dot: "14 (2).pdf" and "14 (3).pdf"
        // therefore come ahead of "14.pdf", although the plain name was given out first.
        QCOMPARE(h.documents(), (QStringList{QStringLiteral("LEXIPLUME - Bilan - groupe 05 - 2026-12-14 (2).pdf"),
                                             QStringLiteral("LEXIPLUME - Bilan - groupe 05 - 2026-12-14 (3).pdf"),
                                             QStringLiteral("LEXIPLUME - Bilan - groupe 05 - 2026-12-14.pdf"),
                                             QStringLiteral("LEXIPLUME - Export - groupe 05 - 2026-12-14.csv"),
                                             QStringLiteral("LEXIPLUME - Guide - 2026-12-14.pdf")}));
        // Each one said where it went; the first is still the first.
        QCOMPARE(h.boxes.size(), 5);
        // Index 2 is the third "Bilan" job, so its box must name the file with "(3)", the name
        // really used and not the one first wanted.
        QCOMPARE(h.boxes[2].text, QString::fromUtf8("Le document a été enregistré dans le fichier :\n") +
                                      QDir::toNativeSeparators(
                                          h.document(QStringLiteral("LEXIPLUME - Bilan - groupe 05 - 2026-12-14 (3).pdf"))));
        QCOMPARE(h.boxes[0].icon, BoxIcon::Information);
        // Compared as raw bytes, so a line ending changed on the way to disk would fail here.
        QCOMPARE(readBytes(h.document(QStringLiteral("LEXIPLUME - Export - groupe 05 - 2026-12-14.csv"))),
                 QByteArray("a;b\r\n"));
    }

    // A pupil's name in a document's name: "NOM Prénom", and nothing a file name cannot hold,
    // whatever a damaged file gave as his names.
    void pupilsInDocumentNames_data() {
        QTest::addColumn<QByteArray>("last");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QString>("shown");
        QTest::newRow("as registered") << cp("DUBÉ") << cp("MARIE") << QString::fromUtf8("DUBÉ Marie");
        // A hyphen and a space both start a new capital in the first name, while the last name
        // stays in capitals.
        QTest::newRow("words of a first name") << QByteArray("O'NEIL") << QByteArray("JEAN-LUC ANDRE")
                                               << QStringLiteral("O'NEIL Jean-Luc Andre");
        QTest::newRow("small letters") << cp("martin") << cp("léa") << QString::fromUtf8("MARTIN Léa");
        // Each slash becomes an underscore and the leading dots go: "../../ETC" turns into
        // ".._.._ETC", then "_.._ETC". In "A/B" the slash starts no new word, so the B ends up
        // small.
        QTest::newRow("a path") << QByteArray("../../ETC") << QByteArray("A/B") << QStringLiteral("_.._ETC A_b");
        // The six refused characters after Z each give their own underscore; runs are not merged
        // into one.
        QTest::newRow("a leading dot and refused characters")
            << QByteArray(".CACHE") << QByteArray("X:Y*Z?\"<>|\\") << QStringLiteral("CACHE X_y_z______");
        QTest::newRow("control characters") << QByteArray("A\tB\x01") << QByteArray("C") << QStringLiteral("A_B_ C");
        // The whole name stops at 60 characters: 50 N, one space, then P and 8 small p.
        QTest::newRow("too long") << QByteArray(50, 'N') << QByteArray(50, 'P')
                                  << QString(50, QLatin1Char('N')) + QStringLiteral(" P") + QString(8, QLatin1Char('p'));
        // When both parts vanish the result is empty, without the space that normally joins them.
        QTest::newRow("nothing left") << QByteArray("..") << QByteArray(" ") << QString();
    }
    void pupilsInDocumentNames() {
        QFETCH(QByteArray, last);
        QFETCH(QByteArray, first);
        QFETCH(QString, shown);
        QCOMPARE(pupilForDocumentName(last, first), shown);
    }

    void aMissingDocumentsFolderIsMade() {
        ReportHarness h;
        // Two levels deep, so making the folder has to make its parent as well.
        const QString folder = h.docs.filePath(QStringLiteral("Mes documents/LEXIPLUME"));
        setPrintRedirect(PrintRedirect{QString(), folder});
        PrintJob job(QStringLiteral("Guide"));
        QVERIFY(job.begin());
        job.page().text(1000, 1000, "x");
        QVERIFY(job.finish());
        QCOMPARE(job.savedPath(), QDir(folder).filePath(QStringLiteral("LEXIPLUME - Guide - 2026-12-14.pdf")));
        QVERIFY(QFileInfo::exists(job.savedPath()));
    }

    void noFolderToWriteIn() {
        ReportHarness h;
        // Under a file: the folder can be neither made nor written, even by root.
        QVERIFY(writeBytes(h.docs.filePath(QStringLiteral("plain")), "x"));
        setPrintRedirect(PrintRedirect{QString(), h.docs.filePath(QStringLiteral("plain/Documents"))});
        h.boxes.clear();
        PrintJob job(QStringLiteral("Bilan"), "05");
        // A refused begin() ends the job here: nothing is drawn and finish() is not called.
        QVERIFY(!job.begin());
        QVERIFY(!saveDocument(QStringLiteral("Export"), "05", QStringLiteral("csv"), "a;b\r\n"));
        // One box for each failed call, in the order of the calls, with its own wording for
        // printing and for saving.
        QCOMPARE(h.boxTexts(),
                 (QStringList{QString::fromUtf8("Impossible d'imprimer : aucune imprimante n'est installée et le "
                                                "dossier des documents n'est pas accessible."),
                              QString::fromUtf8("Impossible d'enregistrer le document : le dossier des documents "
                                                "n'est pas accessible.")}));
        QCOMPARE(h.boxes[0].icon, BoxIcon::Warning);
        // The plain file is still the sole entry, so neither attempt left a folder or a partial
        // document behind.
        QCOMPARE(h.documents(), QStringList{QStringLiteral("plain")});
    }
};

QTEST_MAIN(TestPrintJob)
#include "tst_printjob.moc"
