// Rules of the set-up screens that need no window: the size of a group folder, the level boxes
// and the range a new pupil registers with, and the count that decides the level view.
#include "testutil.h"

#include "core/data/pupilfile.h"
#include "core/lesson/scheduler.h"
#include "core/management/registration.h"
#include "core/setup/identification.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

// Qt Test runs a slot ending in _data first, then its namesake once for each row added there. A
// row holds an input and the result expected for it. The tests that need a group folder make a
// temporary one, which is deleted when the test function returns, so no row sees the files of
// another.
class TestSetupRules : public QObject {
    Q_OBJECT
private slots:
    // A name pasted or dropped into a card's box is held to what the keys let through, and a
    // refusal says what is wrong with it, for the pupil on his card and for the teacher on the
    // registration card.
    void pastedNames_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("value"); // empty when refused
        QTest::addColumn<QString>("pupil");    // the bubble of the pupil's last name
        QTest::addColumn<QString>("teacher");  // the registration card's box of the first name
        const QString u; // accepted: no refusal
        // An accepted name comes back without its outer blanks, in capitals and as Windows-1252
        // bytes, so a caller has to use the returned value and not the typed text.
        QTest::newRow("small letters") << QString::fromUtf8(" marie-hélène ") << cp("MARIE-HÉLÈNE") << u << u;
        QTest::newRow("comma") << QStringLiteral("Durand, fils") << QByteArray()
                               << QString::fromUtf8("Enlève « , » de ton nom.")
                               << QString::fromUtf8("Le prénom contient un caractère qui ne peut pas être enregistré : « , ».");
        // The emoji has no Windows-1252 byte, and the messages are Windows-1252 text, so they can
        // only show "?" for it. It takes two QChars, yet a single "?" is expected.
        QTest::newRow("emoji") << QString::fromUtf8("Léa😀") << QByteArray()
                               << QString::fromUtf8("Enlève « ? » de ton nom.")
                               << QString::fromUtf8("Le prénom contient un caractère qui ne peut pas être enregistré : « ? ».");
        // This letter does exist in Windows-1252, so the set of letters allowed in a name is
        // narrower than the encoding. The message quotes it as typed, not in capitals.
        QTest::newRow("letter French names do not use") << QString::fromUtf8("Noël") << QByteArray()
                                                        << QString::fromUtf8("Enlève « ë » de ton nom.")
                                                        << QString::fromUtf8("Le prénom contient un caractère qui ne peut pas être enregistré : « ë ».");
        // A tab would be invisible between the quotation marks, so it is shown as "?" too.
        QTest::newRow("tab") << QStringLiteral("ANNE\tMARIE") << QByteArray()
                             << QString::fromUtf8("Enlève « ? » de ton nom.")
                             << QString::fromUtf8("Le prénom contient un caractère qui ne peut pas être enregistré : « ? ».");
        // Two characters are refused here, and the message names the leftmost.
        QTest::newRow("first fault named") << QStringLiteral("A;B,C") << QByteArray()
                                           << QString::fromUtf8("Enlève « ; » de ton nom.")
                                           << QString::fromUtf8("Le prénom contient un caractère qui ne peut pas être enregistré : « ; ».");
        // The limit is inclusive: 24 characters pass and 25 do not.
        QTest::newRow("24 characters") << QString(24, QLatin1Char('a')) << QByteArray(24, 'A') << u << u;
        QTest::newRow("25 characters") << QString(25, QLatin1Char('a')) << QByteArray()
                                       << QString::fromUtf8("Ton nom est trop long (24 caractères au plus).")
                                       << QString::fromUtf8("Le prénom de l'élève ne peut pas compter plus de 24 caractères.");
        // Length is judged after trimming: " a " is three characters but leaves one letter, which
        // gets the request to write a name.
        QTest::newRow("one letter") << QStringLiteral(" a ") << QByteArray() << QString::fromUtf8("Écris ton nom.")
                                    << QString::fromUtf8("Écrire le prénom de l'élève.");
    }
    void pastedNames() {
        QFETCH(QString, text);
        QFETCH(QByteArray, value);
        QFETCH(QString, pupil);
        QFETCH(QString, teacher);
        const NameCheck check = checkNameText(text);
        // An empty value can stand for a refusal because an accepted name is not empty.
        QCOMPARE(check.accepted(), !value.isEmpty());
        // Accepted rows stop here; their message columns are null and are not compared.
        if (check.accepted()) {
            QCOMPARE(check.value, value);
            return;
        }
        // The refusal functions are given the typed text, not the NameCheck, and return
        // Windows-1252 bytes, which are decoded for the comparison.
        QCOMPARE(fromCp1252(cardFieldRefusal(LastNameField, text)), pupil);
        QCOMPARE(fromCp1252(registrationBoxRefusal(FirstNameBox, text)), teacher);
        // The same refusal, named for the other box.
        QString forLastName = teacher;
        // QString::replace is case-sensitive, so both spellings are needed: "Le prénom contient"
        // opens one message, while "Écrire le prénom" has the words inside the sentence.
        forLastName.replace(QString::fromUtf8("Le prénom"), QStringLiteral("Le nom"))
            .replace(QString::fromUtf8("le prénom"), QStringLiteral("le nom"));
        QCOMPARE(fromCp1252(registrationBoxRefusal(LastNameBox, text)), forLastName);
    }

    // Only files named as pupil files are pupils: a folder, the desktop's own files or a temporary
    // copy left by a killed save do not take a place among the forty.
    void groupPupils_data() {
        QTest::addColumn<int>("pupils");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<int>("counted");
        QTest::newRow("empty") << 0 << QStringList{} << 0;
        QTest::newRow("pupils and a folder") << 3 << QStringList{QStringLiteral("dir:SOUS1.ABC")} << 3;
        QTest::newRow("names beginning with a dot") << 2 << QStringList{".cache1", ".directory", ".A1.B2C"} << 2;
        QTest::newRow("the desktop's files") << 2 << QStringList{"desktop.ini", "Thumbs.db", "notes.txt", "LISEZMOI"}
                                             << 2;
        QTest::newRow("forty") << 40 << QStringList{".directory"} << 40;
        // 41 is enough to tell that a group exceeds forty, so a result of 41 means "41 or more"
        // and not an exact count.
        QTest::newRow("the count stops at 41") << 60 << QStringList{} << 41;
        // P0.ABC to P38.ABC are real pupils here. If their three temporary copies counted as well,
        // the group would seem to be past forty.
        QTest::newRow("leftovers of killed saves")
            << 39 << QStringList{"P0.ABC.a1B2c3", "P1.ABC.zzzzzz", "P2.ABC.Q9x8W7"} << 39;
    }
    void groupPupils() {
        QFETCH(int, pupils);
        QFETCH(QStringList, others);
        QFETCH(int, counted);
        QTemporaryDir dir;
        // One byte of content is enough, since a file counts as a pupil by its name and is not
        // checked for valid data.
        for (int i = 0; i < pupils; ++i) QVERIFY(writeBytes(dir.filePath(QStringLiteral("P%1.ABC").arg(i)), "x"));
        for (const QString& name : others) {
            // The "dir:" mark belongs to the table alone and is cut off before the folder is made.
            // SOUS1.ABC is shaped like a pupil file's name, so being a folder is what keeps it
            // out.
            if (name.startsWith(QLatin1String("dir:"))) QVERIFY(QDir(dir.path()).mkdir(name.mid(4)));
            else QVERIFY(writeBytes(dir.filePath(name), "x"));
        }
        QCOMPARE(countGroupPupils(dir.path()), counted);
    }

    // A name may be neither a pupil file nor a leftover, but no row expects both: the two tests
    // must not claim the same file, as one kind is listed and the other may be deleted.
    void theFormOfAPupilFileName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pupil");
        QTest::addColumn<bool>("leftover");
        QTest::newRow("Marie Dubé") << QStringLiteral("MARCYDUB.CAJ") << true << false;
        QTest::newRow("two-letter names") << QStringLiteral("ALA7ROY.CQF") << true << false;
        QTest::newRow("names with nothing retained") << QStringLiteral("AAAA.AAA") << true << false;
        QTest::newRow("small letters, which the program never writes") << QStringLiteral("marcydub.caj") << false
                                                                         << false;
        // A leftover is a whole pupil file name followed by a dot and six characters. The "old" of
        // the next row has three, so that copy is not taken for one.
        QTest::newRow("its temporary copy") << QStringLiteral("MARCYDUB.CAJ.Xy3kP0") << false << true;
        QTest::newRow("a copy kept by hand") << QStringLiteral("MARCYDUB.CAJ.old") << false << false;
        // Eight characters before the dot, as in MARCYDUB, are accepted; a ninth is not.
        QTest::newRow("nine characters before the dot") << QStringLiteral("ABCDEFGHI.ABC") << false << false;
        // Digits are allowed before the dot, as in ALA7ROY, but not as the last character of the
        // name.
        QTest::newRow("a digit last") << QStringLiteral("MARCYDUB.CA1") << false << false;
        QTest::newRow("a text file") << QStringLiteral("notes.txt") << false << false;
        // The six-character ending is not enough: what stands before it must itself be a pupil
        // file name.
        QTest::newRow("a text file's temporary copy") << QStringLiteral("notes.txt.Xy3kP0") << false << false;
    }
    void theFormOfAPupilFileName() {
        QFETCH(QString, name);
        QFETCH(bool, pupil);
        QFETCH(bool, leftover);
        QCOMPARE(isPupilFileName(name), pupil);
        QCOMPARE(isPupilFileLeftover(name), leftover);
        // Every name the program makes has the form.
        QVERIFY(isPupilFileName(QString::fromLatin1(studentFileName(cp("Zoé"), cp("Ëlle")))));
        // Names made only of hyphens or apostrophes have no letter to offer, and the file name
        // must still have the form, or the pupil would be missing from the listing.
        QVERIFY(isPupilFileName(QString::fromLatin1(studentFileName("--", "''"))));
    }

    // Listing a group removes the temporary copies left more than ten minutes ago, and only them:
    // a younger one may be another computer's save under way on a shared folder.
    void listingAGroupRemovesOldLeftovers() {
        QTemporaryDir dir;
        // One instant serves for all the files, so their ages do not drift while they are being
        // made.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        auto make = [&](const QString& name, int minutesAgo) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            // The byte must reach the disk before the time is set: left in the buffer, it would be
            // written on closing and bring the modification time back to the present.
            f.flush();
            QVERIFY(f.setFileTime(now.addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime));
        };
        // Age matters for leftovers alone: this pupil file is ten hours old and stays.
        make(QStringLiteral("MARCYDUB.CAJ"), 600);
        // 11 and 9 minutes lie on either side of the ten-minute limit.
        make(QStringLiteral("MARCYDUB.CAJ.a1B2c3"), 11);
        make(QStringLiteral("MARCYDUB.CAJ.d4E5f6"), 9);
        // This copy goes although its pupil file, ALA7ROY.CQF, is not in the folder.
        make(QStringLiteral("ALA7ROY.CQF.g7H8i9"), 24 * 60);
        make(QStringLiteral("notes.txt.j1K2l3"), 60);
        make(QStringLiteral("MARCYDUB.CAJ.old"), 60);
        // The removal is a side effect of this call, so the folder can be inspected only after it.
        QCOMPARE(groupPupilFiles(dir.path()), QStringList{QStringLiteral("MARCYDUB.CAJ")});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"MARCYDUB.CAJ", "MARCYDUB.CAJ.d4E5f6", "MARCYDUB.CAJ.old", "notes.txt.j1K2l3"}));
    }

    void missingGroupFolderCountsAsEmpty() {
        QTemporaryDir dir;
        // The folder is not created: a missing one gives 0, not an error.
        QCOMPARE(countGroupPupils(dir.filePath(QStringLiteral("mots#07"))), 0);
    }

    void levelBoxes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("accepted");
        // Levels run from 0 to 36, both included; a leading zero is harmless, but an empty box is
        // refused.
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
        // With 5 and 3 the upper bound is replaced by the lower one, giving 5 to 5; the two are
        // not swapped.
        QTest::newRow("reversed: the first level alone") << QByteArray("5") << QByteArray("3") << 5 << 5;
        // A lower bound of 0 overrides the upper box: the 12 is dropped and both ends become 0.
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
        // Twelve records of five bytes make 60 bytes; the fourth byte of each holds the word's
        // code, hence the indexes 3, 8 and 13 below.
        for (int w = 0; w < 12; ++w) list += lessonRecord(w, 3, false);
        QCOMPARE(unacquiredRecords(list), 12);
        // Codes above 100 mean acquired. 200 is negative where char is signed, so the code has to
        // be read as unsigned, or this word would count as unacquired.
        list[3] = char(200);  // acquired
        list[8] = 'd';        // code 100: asked, not acquired
        list[13] = char(101); // acquired
        QCOMPARE(unacquiredRecords(list), 10);
        // The two added bytes make 62, which is still twelve whole records.
        QCOMPARE(unacquiredRecords(list + "12"), 10); // a cut record is no record
        QCOMPARE(unacquiredRecords({}), 0);
    }
};

QTEST_MAIN(TestSetupRules)
#include "tst_setuprules.moc"
