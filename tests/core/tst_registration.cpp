// The registration rules without a window: what the card's boxes accept however the text got
// there, which groups exist, how a group is listed and sorted, what a deletion removes, and how a
// new pupil is registered and a registration changed.
#include "testutil.h"

#include "core/data/levelfile.h"
#include "core/data/pupilfile.h"
#include "core/lesson/scheduler.h"
#include "core/management/registration.h"

#include <QDateTime>
#include <QtTest>

using namespace lexi;
using namespace lexitest;

// QTest::addColumn and QFETCH carry cells through QVariant, so the type needs this declaration
// before wholeBoxValues can use it as a column.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

// A pupil file as the program writes it.
QByteArray pupilBytes(const QByteArray& first, const QByteArray& last) {
    // The activities and levels go in after setNewPupilRecord, so the file holds "AB" and level 1
    // whatever that call leaves in those fields. The default values of card() are the same, which
    // lets a test change the names alone.
    Globals p;
    p.FirstName = first;
    p.LastName = last;
    setNewPupilRecord(p, p);
    p.PupilActivities = "AB";
    p.LevelFrom = 1;
    p.LevelTo = 1;
    return pupilFileBytes(p);
}

// The i-th of many pupils, each with a file name of his own.
QByteArray nthFirstName(int i) { return "P" + QByteArray(1, char('A' + i / 26)) + char('A' + i % 26); }

// Returns the path of the file written, or an empty string when writing failed, so callers test
// isEmpty() before relying on it. The folder must end with a slash because the file name is
// appended directly.
QString pupilIn(const QString& folder, const QByteArray& first, const QByteArray& last) {
    const QString path = folder + QString::fromLatin1(studentFileName(first, last));
    return writeBytes(path, pupilBytes(first, last)) ? path : QString();
}

// A program folder with its pupils' folder "eleves/", group 7 open, and levels 1 (12 words and 3
// optional ones) and 2 (4 words).
class RegistrationFolder : public ProgramFolder {
public:
    // Points the shared record G() at the temporary folder, so it has to run before a test calls
    // anything that takes its folders from G(). Both folder paths end with a slash. The word
    // numbers of the two levels do not overlap (0 to 11 and 20 to 22 against 30 to 33), so a
    // record found in a lesson list can be traced to its level and kind.
    RegistrationFolder() {
        Globals& g = G();
        g.StudentFolder = path(QStringLiteral("eleves")) + QLatin1Char('/');
        g.GroupFolder = groupFolderOf(g.StudentFolder, 7);
        QDir().mkpath(g.GroupFolder);
        LevelContent one;
        one.title = "Un";
        for (int w = 0; w < 12; ++w) one.mandatory.push_back(w);
        one.optional = {20, 21, 22};
        writeLevelFile(folder(), 1, one);
        LevelContent two;
        two.title = "Deux";
        two.mandatory = {30, 31, 32, 33};
        writeLevelFile(folder(), 2, two);
    }
};

// The levels stay text, as typed in the boxes. The default range, level 1 alone, has twelve words,
// which is enough for a pupil to be saved; level 2 alone with its four is refused on registration.
CardValues card(const QByteArray& first, const QByteArray& last, const QByteArray& from = "1",
                const QByteArray& to = "1") {
    CardValues c;
    c.firstName = first;
    c.lastName = last;
    c.activities = "AB";
    c.levelFrom = from;
    c.levelTo = to;
    return c;
}

// The lesson-list records of a list, in order, as text for readable comparisons.
QList<QByteArray> records(const QByteArray& list) {
    // A record is five bytes long. A tail shorter than that is dropped: 95 bytes give 19 records,
    // 12 bytes give 2.
    QList<QByteArray> r;
    for (int p = 0; p + 5 <= list.size(); p += 5) r << list.mid(p, 5);
    return r;
}

// The expected side of a comparison between blocks of a lesson list. The order of the words within
// a block is not part of what is tested, so both sides are sorted by bytes before they are
// compared.
QList<QByteArray> sortedRecordsOf(int level, std::vector<int> words, bool optional) {
    QList<QByteArray> r;
    for (int w : words) r << lessonRecord(w, level, optional);
    std::sort(r.begin(), r.end());
    return r;
}

// A lesson in progress in the shared record: four words done, slots filled, one help.
void lessonInProgress(Globals& g) {
    // Slot k points at byte 5 * k, the start of the k-th five-byte record, so the last slot points
    // at 45. The lesson list of the same record therefore needs at least 50 bytes for the ten
    // positions to be valid.
    g.LessonWordsDone = 4;
    g.HelpedSlots = "2";
    for (int k = 0; k < 10; ++k) {
        g.SlotRecordPos[k] = 5 * k;
        g.SlotSentence[k] = "Le (mot) est l\xe0.";
        g.SlotWord[k] = "mot";
        g.SlotWordAsStored[k] = "mot";
    }
}

// Answers the Retry/Cancel box of a failed pupil-file write, counting the questions.
struct RetryAnswers {
    int asked = 0;
    // The hook captures this, so the object has to stay where it was built for as long as the hook
    // is installed. The same answer is given each time: with true, a write that keeps failing
    // would be tried again and again, so the test here passes false.
    explicit RetryAnswers(bool retry) {
        hooks().askRetry = [this, retry](const QByteArray&) {
            ++asked;
            return retry;
        };
    }
    // Without this, the hook would outlive the object and a later failed write would count into
    // memory that is gone.
    ~RetryAnswers() { hooks().askRetry = nullptr; }
};

} // namespace

// Each test that touches files builds its own RegistrationFolder, which sets the folders in G()
// afresh, so the tests do not depend on one another's pupils. Results are mostly read back from
// disk into a separate Globals, because G() would also look right if nothing had reached the file.
class TestRegistration : public QObject {
    Q_OBJECT
private slots:
    // The boxEmpty column matters for the blank: it is refused as the first character of a name
    // and kept once something stands before it. Accented letters are accepted by a list rather
    // than by class: é and ç become capitals, ë is refused.
    void keyFilter_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<bool>("boxEmpty");
        QTest::addColumn<QByteArray>("kept"); // empty: refused
        QTest::newRow("group digit") << int(GroupBox) << QByteArray("7") << true << QByteArray("7");
        QTest::newRow("group letter") << int(GroupBox) << QByteArray("a") << true << QByteArray();
        QTest::newRow("activity upper-cased") << int(ActivitiesBox) << QByteArray("b") << false << QByteArray("B");
        QTest::newRow("activity zero") << int(ActivitiesBox) << QByteArray("0") << true << QByteArray("0");
        QTest::newRow("activity K") << int(ActivitiesBox) << QByteArray("k") << false << QByteArray();
        QTest::newRow("level digit") << int(LevelToBox) << QByteArray("3") << false << QByteArray("3");
        QTest::newRow("level minus") << int(LevelFromBox) << QByteArray("-") << true << QByteArray();
        QTest::newRow("name é to É") << int(FirstNameBox) << cp("é") << false << cp("É");
        QTest::newRow("name ç to Ç") << int(LastNameBox) << cp("ç") << false << cp("Ç");
        QTest::newRow("name ë refused") << int(FirstNameBox) << cp("ë") << false << QByteArray();
        QTest::newRow("name comma refused") << int(LastNameBox) << QByteArray(",") << false << QByteArray();
        QTest::newRow("name first blank") << int(FirstNameBox) << QByteArray(" ") << true << QByteArray();
        QTest::newRow("name inner blank") << int(FirstNameBox) << QByteArray(" ") << false << QByteArray(" ");
        QTest::newRow("name apostrophe") << int(LastNameBox) << QByteArray("'") << false << QByteArray("'");
        QTest::newRow("name digit") << int(LastNameBox) << QByteArray("2") << false << QByteArray("2");
        QTest::newRow("enter swallowed") << int(FirstNameBox) << QByteArray("\r") << false << QByteArray();
    }
    void keyFilter() {
        QFETCH(int, box);
        QFETCH(QByteArray, typed);
        QFETCH(bool, boxEmpty);
        QFETCH(QByteArray, kept);
        // Only the first byte is passed on, so each row has to be a single byte in the program's
        // code page, accented letters included. A refusal, which is an empty optional, is turned
        // into an empty array to match the kept column.
        const auto c = registrationKey(typed[0], box, boxEmpty);
        QCOMPARE(c ? QByteArray(1, *c) : QByteArray(), kept);
    }

    // A value that arrived by paste or the context menu is held to the same rules as typed keys.
    void wholeBoxValues_data() {
        // An empty optional means the box is refused, which is different from an accepted text.
        // Accepted values come back in the form to be stored: trimmed and, for names and
        // activities, upper-cased.
        QTest::addColumn<int>("box");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<std::optional<QByteArray>>("value");
        const std::optional<QByteArray> refused;
        QTest::newRow("group") << int(GroupBox) << QByteArray(" 7 ") << std::optional<QByteArray>("7");
        // The value stays text and keeps its leading zero; it is not turned into the number 7.
        QTest::newRow("group two digits") << int(GroupBox) << QByteArray("07") << std::optional<QByteArray>("07");
        QTest::newRow("group empty") << int(GroupBox) << QByteArray() << refused;
        QTest::newRow("group three digits") << int(GroupBox) << QByteArray("100") << refused;
        QTest::newRow("group negative") << int(GroupBox) << QByteArray("-1") << refused;
        QTest::newRow("group path") << int(GroupBox) << QByteArray("..") << refused;
        QTest::newRow("first name") << int(FirstNameBox) << cp("marie-hélène") << std::optional<QByteArray>(cp("MARIE-HÉLÈNE"));
        QTest::newRow("one letter") << int(FirstNameBox) << QByteArray("A") << refused;
        // The length is judged after trimming: "A " comes down to one letter and is refused just
        // as "A" is.
        QTest::newRow("one letter and a blank") << int(FirstNameBox) << QByteArray("A ") << refused;
        QTest::newRow("comma") << int(LastNameBox) << QByteArray("DU,BOIS") << refused;
        QTest::newRow("slash") << int(LastNameBox) << QByteArray("../X") << refused;
        QTest::newRow("inner blank, digit, apostrophe") << int(LastNameBox) << QByteArray("O'NEIL 2")
                                                        << std::optional<QByteArray>("O'NEIL 2");
        QTest::newRow("too long") << int(LastNameBox) << QByteArray(25, 'A') << refused;
        // The second "a" is dropped once the letters are capitals, so "abca" becomes "ABC".
        QTest::newRow("activities") << int(ActivitiesBox) << QByteArray("abca") << std::optional<QByteArray>("ABC");
        // A zero overrides the letters around it: "A0B" is accepted as "0" alone, not refused as a
        // mixture.
        QTest::newRow("activities zero") << int(ActivitiesBox) << QByteArray("A0B") << std::optional<QByteArray>("0");
        QTest::newRow("activities K") << int(ActivitiesBox) << QByteArray("AK") << refused;
        QTest::newRow("activities empty") << int(ActivitiesBox) << QByteArray("  ") << refused;
        QTest::newRow("level 36") << int(LevelFromBox) << QByteArray("36") << std::optional<QByteArray>("36");
        QTest::newRow("level 0") << int(LevelToBox) << QByteArray("0") << std::optional<QByteArray>("0");
        QTest::newRow("level 37") << int(LevelToBox) << QByteArray("37") << refused;
        QTest::newRow("level empty") << int(LevelFromBox) << QByteArray() << refused;
        QTest::newRow("level -1") << int(LevelFromBox) << QByteArray("-1") << refused;
    }
    void wholeBoxValues() {
        QFETCH(int, box);
        QFETCH(QByteArray, text);
        QFETCH(std::optional<QByteArray>, value);
        QCOMPARE(checkRegistrationBox(box, text), value);
    }

    void textsOfTheScreen_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("level refused") << registrationBoxRefusal(LevelToBox)
                                       << QString::fromUtf8("Écrire un nombre entre 0 et 36.");
        QTest::newRow("activities refused")
            << registrationBoxRefusal(ActivitiesBox)
            << QString::fromUtf8("Il faut écrire « 0 » ou indiquer au moins la lettre d'une des activités.");
        // The first argument completes the article "un": "e inscription" gives "une inscription",
        // while " nom" needs its own leading blank to give "un nom". The second is the pronoun and
        // the third the ending of "choisi". The last is a closing paragraph.
        QTest::newRow("selection help, registrations")
            << selectionHelpText("e inscription", "la", "e", "On peut effectuer plusieurs choix.")
            << QString::fromUtf8("Pour choisir une inscription, la pointer avec la souris ou la placer dans la fenêtre "
                                 "et appuyer sur la barre d'espacement.\r\n\r\nPour annuler une inscription déjà "
                                 "choisie, la sélectionner une seconde fois.\r\n\r\nOn peut effectuer plusieurs choix.");
        // With an empty closing paragraph the blank line before it goes too, so the text ends at
        // "seconde fois."
        QTest::newRow("selection help, a name")
            << selectionHelpText(" nom", "le", "", "")
            << QString::fromUtf8("Pour choisir un nom, le pointer avec la souris ou le placer dans la fenêtre et "
                                 "appuyer sur la barre d'espacement.\r\n\r\nPour annuler un nom déjà choisi, le "
                                 "sélectionner une seconde fois.");
        QTest::newRow("same name") << sameNameText()
                                   << QString::fromUtf8("Dans ce groupe, un autre élève\r\na le même prénom et le même "
                                                        "nom.\r\n\r\nAjouter un nombre au prénom ou au nom\r\npour "
                                                        "distinguer ces deux élèves.");
        QTest::newRow("empty group") << emptyGroupText(7)
                                     << QString::fromUtf8("Le groupe 7 est vide.\r\n\r\nChoisir un autre groupe.");
        QTest::newRow("twelve pupils") << pupilCountCaption(12) << QString::fromUtf8("Noms des 12 élèves");
        // For a single pupil the number is left out and the blanks on both sides of it stay, hence
        // the two spaces in the expected caption.
        QTest::newRow("one pupil") << pupilCountCaption(1) << QString::fromUtf8("Noms des  élèves");
        QTest::newRow("thirteenth card") << cardNumberCaption(13) << QStringLiteral("Fiche d'inscription #13");
    }
    void textsOfTheScreen() {
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        // The functions return code page 1252 bytes, so they are decoded before the comparison.
        // The \r\n pairs are part of the expected texts.
        QCOMPARE(fromCp1252(text), expected);
    }

    // Character codes decide: accented capitals after "Z", "Zz" after "ZOÉ"; paths follow names.
    void modifyListSortsByByteValues() {
        // Each path is the hex form of its own name, so an entry whose path did not move along
        // with its name shows up in the loop below.
        QList<GroupEntry> e;
        const QList<QByteArray> names = {cp("ÉMILE BO"), "ZZ AL", cp("ZOÉ AL"), "ADAM CI", "BOB"};
        for (const QByteArray& n : names) e << GroupEntry{QString::fromLatin1(n.toHex()), n, false};
        // The count limits the sort to the first four entries. BOB would come second in a full
        // sort and must still be last. "É" is byte 0xC9, so it follows "Z" (0x5A) only if bytes
        // are compared as unsigned values.
        sortPupilList(e, 4); // the fifth stays where it is
        QList<QByteArray> sorted;
        for (const GroupEntry& x : e) {
            sorted << x.name;
            QCOMPARE(x.path, QString::fromLatin1(x.name.toHex()));
        }
        QCOMPARE(sorted, (QList<QByteArray>{"ADAM CI", cp("ZOÉ AL"), "ZZ AL", cp("ÉMILE BO"), "BOB"}));
    }

    void registerListIsAlphabetical() {
        // Unlike sortPupilList, this order treats an accented letter as its plain one: Ç sorts as
        // C, and "ÉMILE B" falls between "EMILE A" and "EMMA C" instead of after "ZOE".
        QList<QByteArray> names = {"FRED A", cp("ÉMILE B"), "EMMA C", "EMILE A", cp("ÇA D"), "ZOE"};
        std::stable_sort(names.begin(), names.end(), alphabeticallyBefore);
        QCOMPARE(names, (QList<QByteArray>{cp("ÇA D"), "EMILE A", cp("ÉMILE B"), "EMMA C", "FRED A", "ZOE"}));
    }

    // Empty group folders go; folders that hold anything are groups; a file is no group.
    void theGridShowsTheGroupsThatHoldSomething() {
        RegistrationFolder f;
        const QString s = G().StudentFolder;
        QVERIFY(QDir().mkpath(groupFolderOf(s, 3)));
        QVERIFY(!pupilIn(groupFolderOf(s, 3), "MARIE", "DUBE").isEmpty());
        QVERIFY(QDir().mkpath(groupFolderOf(s, 12) + "sous-dossier"));
        QVERIFY(writeBytes(s + "mots#20", "not a folder"));
        QVERIFY(QDir().mkpath(groupFolderOf(s, 99)));
        // A hidden file alone is enough to make the folder count as a group. If hidden entries
        // were overlooked, group 99 would be taken for empty and missing from the list.
        QVERIFY(writeBytes(groupFolderOf(s, 99) + ".cache", "x"));
        // Group 7 is empty.
        QCOMPARE(existingGroups(s), (QList<int>{3, 12, 99}));
        // Listing the groups has a side effect on disk: the empty folder that the fixture made for
        // group 7 is removed by existingGroups itself.
        QVERIFY(!QFileInfo::exists(groupFolderOf(s, 7)));
        QVERIFY(QFileInfo(s + "mots#20").isFile());
    }

    // Only pupil files are listed; one whose names cannot be read shows as what it is, never under
    // a name read before it.
    void aGroupListsItsPupilFiles() {
        RegistrationFolder f;
        const Globals& g = G();
        const QString folder = g.GroupFolder;
        QVERIFY(!pupilIn(folder, "MARIE", cp("DUBÉ")).isEmpty());
        // The blanks around the names are in the file but not in the listing, which shows "ROY
        // AL".
        QVERIFY(!pupilIn(folder, "  AL", "ROY  ").isEmpty());
        QVERIFY(writeBytes(folder + "ZZZAABBB.CCD", {}));                  // empty: damaged
        QVERIFY(writeBytes(folder + "YYYAABBB.CCD", "\r\n\r\n 0 \r\n"));     // no names: damaged
        // This file and the hidden one below hold complete pupil records, so only their file names
        // can keep them out of the list.
        QVERIFY(writeBytes(folder + "notes.txt", pupilBytes("NOT", "PUPIL")));
        QVERIFY(writeBytes(folder + ".MARCYDUB.CAJ", pupilBytes("HID", "DEN")));
        // A pupil file name with a further suffix, as a write that was broken off can leave
        // behind. It must not be listed as a second pupil, and listGroup deletes it.
        const QString leftover = folder + "MARCYDUB.CAJ.a1B2c3";
        QVERIFY(writeBytes(leftover, pupilBytes("OLD", "COPY")));
        QFile lf(leftover);
        QVERIFY(lf.open(QIODevice::ReadWrite));
        // The file is dated an hour back before the listing that has to remove it. Nothing here
        // tells what happens to a more recent one, which could belong to a write still going on.
        QVERIFY(lf.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
        lf.close();

        const GroupListing l = listGroup(g.StudentFolder, folder);
        QVERIFY(l.reachable);
        QList<QByteArray> names;
        QList<bool> damaged;
        for (const GroupEntry& e : l.entries) {
            names << e.name;
            damaged << e.damaged;
            QVERIFY(e.path.startsWith(folder));
        }
        // Entries show the last name first but are not sorted by it: "ROY AL" stands before "DUBÉ
        // MARIE". A damaged file is shown under its file name with a remark, so it can still be
        // chosen.
        QCOMPARE(names, (QList<QByteArray>{"ROY AL", cp("DUBÉ MARIE"), cp("YYYAABBB.CCD (fichier abîmé)"),
                                           cp("ZZZAABBB.CCD (fichier abîmé)")}));
        QCOMPARE(damaged, (QList<bool>{false, false, true, true}));
        QVERIFY(!QFileInfo::exists(leftover));
    }

    // Reachable tells an empty group from one that could not be looked at. Without it, a lost
    // connection would look like a group without pupils.
    void groupsThatCannotBeListed() {
        RegistrationFolder f;
        const Globals& g = G();
        // A group that does not exist is reachable and empty.
        GroupListing l = listGroup(g.StudentFolder, groupFolderOf(g.StudentFolder, 8));
        QVERIFY(l.reachable);
        QVERIFY(l.entries.isEmpty());
        // A file where the group folder should be.
        QVERIFY(writeBytes(g.StudentFolder + "mots#09", "x"));
        QVERIFY(!listGroup(g.StudentFolder, groupFolderOf(g.StudentFolder, 9)).reachable);
        // The whole pupils' folder gone (a share that is not mounted).
        const QString gone = f.path(QStringLiteral("partage")) + "/";
        // Here the parent folder is missing as well, and that makes the difference from group 8
        // above: a missing group in an existing pupils' folder is merely empty.
        QVERIFY(!listGroup(gone, groupFolderOf(gone, 7)).reachable);
    }

    void aListHoldsFiftyOnePupilsAtMost() {
        RegistrationFolder f;
        const QString folder = G().GroupFolder;
        for (int i = 0; i < 60; ++i) QVERIFY(!pupilIn(folder, nthFirstName(i), "NOM").isEmpty());
        // File names are derived from pupils' names, and two equal ones would overwrite each
        // other. This count proves that the sixty names gave sixty files, so the 51 below comes
        // from the limit of the list.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 60);
        QCOMPARE(listGroup(G().StudentFolder, folder).entries.size(), 51);
    }

    // A path is a path: "*.*" deletes the file of that name and no other.
    void deletingAFileNeverGlobs() {
        RegistrationFolder f;
        const QString folder = G().GroupFolder;
        // "AB.CDE" would match "*.*" if the path were used as a pattern, so its survival is the
        // actual check. The test needs a file system that allows an asterisk in a file name.
        QVERIFY(writeBytes(folder + "*.*", "x"));
        QVERIFY(writeBytes(folder + "AB.CDE", "y"));
        QVERIFY(deletePupilFile(folder + "*.*"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("AB.CDE")});
        // A file already gone is deleted; a folder in its place is not.
        QVERIFY(deletePupilFile(folder + "GONE.ABC"));
        QVERIFY(QDir().mkpath(folder + "DIR.ABC/x"));
        // The folder holds a subfolder, so it could not be removed as an empty directory either.
        // The false result tells the caller that something still occupies the path.
        QVERIFY(!deletePupilFile(folder + "DIR.ABC"));
    }

    void deletingGroups() {
        RegistrationFolder f;
        const QString s = G().StudentFolder;
        // Group 0 is a group like the others here. The hidden file in each folder must go too, or
        // the folder could not be removed once its pupils are deleted.
        for (int group : {0, 7, 42}) {
            QVERIFY(QDir().mkpath(groupFolderOf(s, group)));
            QVERIFY(!pupilIn(groupFolderOf(s, group), "MARIE", "DUBE").isEmpty());
            QVERIFY(writeBytes(groupFolderOf(s, group) + ".hidden", "x"));
        }
        QVERIFY(deleteFolderFiles(groupFolderOf(s, 7)));
        QVERIFY(QDir(groupFolderOf(s, 7)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        // Every group goes, and nothing else of the pupils' folder.
        QVERIFY(QDir().mkpath(s + "archives"));
        // The file is named like a pupil's, so it would be lost if the deletion went by file names
        // throughout the tree instead of by group folders.
        QVERIFY(writeBytes(s + "archives/MARCYDUB.CAJ", "keep"));
        QVERIFY(deleteAllGroups(s));
        QCOMPARE(QDir(s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("archives")});
        QCOMPARE(readBytes(s + "archives/MARCYDUB.CAJ"), QByteArray("keep"));
    }

    void registeringAPupil() {
        RegistrationFolder f;
        Globals& g = G();
        g.HiddenPictureIndex = 3; // kept from memory, as for a pupil who registers himself
        CardValues c = card("MARIE", cp("DUBÉ"), "2", "1"); // a reversed range: level 2 alone
        c.longDisplay = true;
        // The refusal comes before anything is written: the group folder is still empty
        // afterwards.
        QCOMPARE(registerPupil(c), CardSave::TooFewWords); // level 2 holds four words
        QVERIFY(QDir(g.GroupFolder).isEmpty());

        c.levelTo = "2";
        c.levelFrom = "1";
        c.optionalWords = true;
        QCOMPARE(registerPupil(c), CardSave::Saved);
        const QString file = g.GroupFolder + "MARCYDUB.CAJ";
        QCOMPARE(g.StudentFilePath, file);
        Globals read;
        // Read into a fresh record, so the values checked below come from the file and not from
        // what registerPupil left in G().
        QVERIFY(parsePupilFile(readBytes(file), read, false).ok());
        QCOMPARE(read.FirstName, QByteArray("MARIE"));
        QCOMPARE(read.LastName, cp("DUBÉ"));
        QCOMPARE(read.PupilActivities, QByteArray("AB"));
        QCOMPARE(read.LevelFrom, qint16(1));
        QCOMPARE(read.LevelTo, qint16(2));
        QVERIFY(read.PupilLongDisplay);
        QVERIFY(read.PupilOptionalWords);
        QCOMPARE(read.HiddenPictureIndex, qint16(3));
        QCOMPARE(read.WordProgress, freshWordProgress());
        // Level 1's words, its optional words after them, then level 2's.
        const QList<QByteArray> r = records(read.LessonList);
        // Twelve words and three optional ones from level 1, then four from level 2: 12 + 3 + 4 =
        // 19.
        QCOMPARE(r.size(), 19);
        QList<QByteArray> part = r.mid(0, 12);
        std::sort(part.begin(), part.end());
        QCOMPARE(part, sortedRecordsOf(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false));
        part = r.mid(12, 3);
        std::sort(part.begin(), part.end());
        QCOMPARE(part, sortedRecordsOf(1, {20, 21, 22}, true));
        part = r.mid(15);
        std::sort(part.begin(), part.end());
        QCOMPARE(part, sortedRecordsOf(2, {30, 31, 32, 33}, false));

        // The same names again: refused, the file untouched.
        const QByteArray before = readBytes(file);
        // The levels differ from those of the first card, so a write that took place in spite of
        // the refusal would change the bytes compared below.
        QCOMPARE(registerPupil(card("MARIE", cp("DUBÉ"), "0", "0")), CardSave::SameName);
        QCOMPARE(readBytes(file), before);
    }

    void aFullGroupTakesNobodyMore() {
        RegistrationFolder f;
        const QString folder = G().GroupFolder;
        for (int i = 0; i < 40; ++i) QVERIFY(!pupilIn(folder, nthFirstName(i), "NOM").isEmpty());
        // Forty files are already a full group for registration, although listGroup can return up
        // to 51 entries. The two limits are separate, and a group filled by other means can be
        // listed beyond forty.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 40);
        QCOMPARE(registerPupil(card("MARIE", "DUBE", "0", "0")), CardSave::GroupFull);
        QVERIFY(!QFileInfo::exists(folder + "MARCYDUB.CAJ"));
    }

    // A change that could not be written is still to be made: the shared record is the stored one
    // again, so the next try finds the same change.
    void aChangeNotWrittenStaysToBeMade() {
        RegistrationFolder f;
        Globals& g = G();
        const QString file = pupilIn(g.GroupFolder, "MARIE", "DUBE");
        QVERIFY(readPupilForEditing(file).ok());
        // The usual order for a change: readPupilForEditing fills G(), takePupilRecord gives the
        // stored state, and modifyPupil compares the card with that state. The same stored value
        // serves for both tries below.
        const EditedPupil stored = takePupilRecord(g);
        const QString aside = f.path(QStringLiteral("aside"));
        QVERIFY(QDir().rename(g.GroupFolder, aside));
        // A plain file now occupies the folder's path, written without its trailing slash, so
        // nothing can be created under it and the write has to fail.
        QVERIFY(writeBytes(g.GroupFolder.chopped(1), "a file where the folder was"));
        CardValues c = card("MARIE", "DUBE");
        c.activities = "CD";
        {
            // The inner block removes the hook before the second try. One question is expected,
            // because Cancel ends the attempt at once.
            RetryAnswers cancel(false);
            const ModifyResult r = modifyPupil(stored, c);
            QCOMPARE(r.outcome, CardSave::NotWritten);
            QCOMPARE(cancel.asked, 1);
        }
        // The card asked for "CD". If that stayed in G() after the failure, the change would look
        // already made although the file still says "AB".
        QCOMPARE(g.PupilActivities, QByteArray("AB"));
        QVERIFY(QFile::remove(g.GroupFolder.chopped(1)));
        QVERIFY(QDir().rename(aside, g.GroupFolder));
        QCOMPARE(modifyPupil(stored, c).outcome, CardSave::Saved);
        Globals read;
        QVERIFY(parsePupilFile(readBytes(file), read, false).ok());
        QCOMPARE(read.PupilActivities, QByteArray("CD"));
    }

    // New levels make a new list: the lesson in progress pointed into the old one and goes. Other
    // changes keep it.
    void aRebuiltListEndsTheLessonInProgress() {
        RegistrationFolder f;
        Globals& g = G();
        Globals p;
        p.FirstName = "MARIE";
        p.LastName = "DUBE";
        setNewPupilRecord(p, p);
        p.PupilActivities = "AB";
        p.LevelFrom = 2;
        p.LevelTo = 2;
        // Fifty bytes make ten records, one for each slot that lessonInProgress sets. The filler
        // is not a real list, so any rebuilding would show in the comparison further down.
        p.LessonList = QByteArray(50, 'x');
        lessonInProgress(p);
        p.RepeatLesson = true;
        const QString file = g.GroupFolder + "MARCYDUB.CAJ";
        QVERIFY(writeBytes(file, pupilFileBytes(p)));
        QVERIFY(readPupilForEditing(file).ok());
        EditedPupil stored = takePupilRecord(g);

        // The levels are the stored ones and only the activities change, so the list is kept byte
        // for byte. Level 2 alone has four words, too few for a new registration, yet this is
        // saved because no list is built.
        CardValues c = card("MARIE", "DUBE", "2", "2");
        c.activities = "C";
        QCOMPARE(modifyPupil(stored, c).outcome, CardSave::Saved);
        Globals read;
        QVERIFY(parsePupilFile(readBytes(file), read, false).ok());
        QCOMPARE(read.LessonWordsDone, qint16(4));
        QCOMPARE(read.SlotRecordPos[9], 45);
        QCOMPARE(read.LessonList, p.LessonList);

        // The file was changed by the first modification, so the stored state is read again;
        // otherwise the next card would be compared with the old activities.
        QVERIFY(readPupilForEditing(file).ok());
        stored = takePupilRecord(g);
        c.levelFrom = "1";
        QCOMPARE(modifyPupil(stored, c).outcome, CardSave::Saved);
        QVERIFY(parsePupilFile(readBytes(file), read, false).ok());
        QCOMPARE(read.LessonWordsDone, qint16(0));
        QVERIFY(!read.RepeatLesson);
        QCOMPARE(read.HelpedSlots, QByteArray());
        for (int k = 0; k < 10; ++k) {
            // A position of -1 marks an unused slot. 0 would not do, because it is the position of
            // the first record.
            QCOMPARE(read.SlotRecordPos[k], -1);
            QCOMPARE(read.SlotSentence[k], QByteArray());
            QCOMPARE(read.SlotWord[k], QByteArray());
        }
        QCOMPARE(read.LevelFrom, qint16(1));
        QCOMPARE(read.LevelTo, qint16(2));
        // Twelve words of level 1 and four of level 2; the card does not ask for the optional
        // ones.
        QCOMPARE(records(read.LessonList).size(), 16);
    }

    // A pupil who picks his levels keeps those he picked when the optional words change.
    void aPupilWhoPicksHisLevelsKeepsThem() {
        RegistrationFolder f;
        Globals& g = G();
        Globals p;
        p.FirstName = "MARIE";
        p.LastName = "DUBE";
        setNewPupilRecord(p, p);
        p.PupilActivities = "0";
        p.LevelFrom = 0;
        p.LevelTo = 0;
        // Index 0 stands for level 1. The range 0 to 0 names no level, so the rebuilt list can
        // only come from these choices.
        p.LevelsChosen[0] = '1';
        // Sixty bytes are twelve records, as many as level 1 has without its optional words. The
        // change to 15 shows that the list was built anew.
        p.LessonList = QByteArray(60, 'x');
        const QString file = g.GroupFolder + "MARCYDUB.CAJ";
        QVERIFY(writeBytes(file, pupilFileBytes(p)));
        QVERIFY(readPupilForEditing(file).ok());
        CardValues c = card("MARIE", "DUBE", "0", "0");
        c.activities = "0";
        c.optionalWords = true;
        QCOMPARE(modifyPupil(takePupilRecord(g), c).outcome, CardSave::Saved);
        Globals read;
        QVERIFY(parsePupilFile(readBytes(file), read, false).ok());
        QCOMPARE(records(read.LessonList).size(), 15); // level 1 with its optional words
        QCOMPARE(read.LevelsChosen, p.LevelsChosen);
    }

    void renamingAPupil() {
        RegistrationFolder f;
        Globals& g = G();
        const QString old = pupilIn(g.GroupFolder, "MARIE", "DUBE");
        const QString other = pupilIn(g.GroupFolder, "AL", "ROY");
        QVERIFY(readPupilForEditing(old).ok());
        EditedPupil stored = takePupilRecord(g);

        // Another file of the folder keeps its pupil.
        const QByteArray otherBytes = readBytes(other);
        ModifyResult r = modifyPupil(stored, card("AL", "ROY"));
        QCOMPARE(r.outcome, CardSave::SameName);
        QCOMPARE(readBytes(other), otherBytes);
        // After a refusal G() holds the stored pupil and path again, not the names from the card,
        // so whatever uses the record next still works on Marie's file.
        QCOMPARE(g.FirstName, QByteArray("MARIE"));
        QCOMPARE(g.StudentFilePath, old);

        // An accent changes the names but not the file name: the file is written where it is.
        r = modifyPupil(stored, card("MARIE", cp("DUBÉ")));
        QCOMPARE(r.outcome, CardSave::Saved);
        // DUBE and DUBÉ lead to the same file name. The pupil's own file must not count as another
        // pupil with that name, nor be deleted as the old file after the write.
        QVERIFY(!r.renamed);
        Globals read;
        QVERIFY(parsePupilFile(readBytes(old), read, false).ok());
        QCOMPARE(read.LastName, cp("DUBÉ"));

        // The saved record in G(), with the accent, becomes the stored state for the next change.
        stored = takePupilRecord(g);
        r = modifyPupil(stored, card("MARIA", cp("DUBÉ")));
        QCOMPARE(r.outcome, CardSave::Saved);
        QVERIFY(r.renamed);
        QVERIFY(!r.oldFileKept);
        QVERIFY(!QFileInfo::exists(old));
        QCOMPARE(g.StudentFilePath, g.GroupFolder + QString::fromLatin1(studentFileName("MARIA", cp("DUBÉ"))));
        // The expected file is the original one parsed, given the new names and written again.
        // Comparing all bytes shows that the two changes of name altered nothing else.
        QCOMPARE(readBytes(g.StudentFilePath), [&] {
            Globals expected;
            parsePupilFile(pupilBytes("MARIE", "DUBE"), expected, false);
            expected.FirstName = "MARIA";
            expected.LastName = cp("DUBÉ");
            return pupilFileBytes(expected);
        }());
    }

    // The old file could not be removed: said, not taken for done.
    void aRenameWhoseOldFileStays() {
        RegistrationFolder f;
        Globals& g = G();
        const QString old = pupilIn(g.GroupFolder, "MARIE", "DUBE");
        QVERIFY(readPupilForEditing(old).ok());
        const EditedPupil stored = takePupilRecord(g);
        QVERIFY(QFile::remove(old));
        // With the pupil already read, a folder that is not empty takes the place of his file, so
        // removing the old path fails while the new file can still be written.
        QVERIFY(QDir().mkpath(old + "/x"));
        const ModifyResult r = modifyPupil(stored, card("MARIA", "DUBE"));
        // The new file is complete, so the outcome stays Saved, and the remaining old one is
        // reported only through oldFileKept. A caller that looks at the outcome alone would miss
        // it.
        QCOMPARE(r.outcome, CardSave::Saved);
        QVERIFY(r.oldFileKept);
    }

    // Nothing of the pupil read before stays in the record when the next file is damaged.
    void aDamagedFileGivesAnEmptyRecord() {
        RegistrationFolder f;
        Globals& g = G();
        QVERIFY(readPupilForEditing(pupilIn(g.GroupFolder, "MARIE", "DUBE")).ok());
        // Gives the list a value that must be gone after the next read, even though that read
        // fails.
        g.LessonList = "xxxxx";
        const QString damaged = g.GroupFolder + "ALA7ROY.CQF";
        // Both names can be read before the record breaks off. They must still come out empty, so
        // a failed read does not leave a half-filled pupil in G().
        QVERIFY(writeBytes(damaged, "AL\r\nROY\r\n 3 \r\n"));
        QCOMPARE(readPupilForEditing(damaged).failure, ReadFailure::Damaged);
        QCOMPARE(g.FirstName, QByteArray());
        QCOMPARE(g.LastName, QByteArray());
        QCOMPARE(g.LessonList, QByteArray());
        QCOMPARE(g.PupilActivities, QByteArray());
        // A missing file is told apart from a damaged one, so the caller can give a different
        // message.
        QCOMPARE(readPupilForEditing(g.GroupFolder + "NOBODY.ABC").failure, ReadFailure::CannotOpen);
    }
};

// Creates a QCoreApplication but no GUI application, so the tests run without a display. The moc
// file is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestRegistration)
#include "tst_registration.moc"
