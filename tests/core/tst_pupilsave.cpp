// Two programs over one pupils' folder: a pupil's save that finds his file written by the other
// computer meanwhile, removed or renamed by the teacher, or damaged; and the registration screen's
// own saves against a session that saved in between. Each "other program" writes the file with
// the program's own writer between the steps.
#include "testutil.h"

#include "core/data/files.h"
#include "core/data/levelfile.h"
#include "core/data/pupilfile.h"
#include "core/data/pupilsave.h"
#include "core/lesson/scheduler.h"
#include "core/management/registration.h"

#include <QtTest>
#include <functional>
#include <sys/stat.h>

using namespace lexi;
using namespace lexitest;

namespace {

// Paul of group 7, levels 1 to 2: twelve words, word 9 ("vélo") never asked yet.
Globals paul() {
    Globals p;
    p.FirstName = "PAUL";
    p.LastName = "MARTIN";
    setNewPupilRecord(p, p);
    p.PupilActivities = "AB";
    p.LevelFrom = 1;
    p.LevelTo = 2;
    for (int w : {7, 3, 11, 0, 5, 9, 1, 8, 2, 10, 4, 6})
        p.LessonList += lessonRecord(w, 1, false);
    p.EnvelopeTotal = 40;
    return p;
}

int recordOf(const QByteArray& list, int word) {
    for (int pos = 0; pos + 5 <= list.size(); pos += 5)
        if (recordWord(list, pos) == word) return pos;
    return -1;
}

// A word answered right at its first presentation, as the lesson screen records it.
void acquire(Globals& g, int word) {
    g.WordProgress[word] = char(200);
    const int pos = recordOf(g.LessonList, word);
    if (pos >= 0) g.LessonList[pos + 3] = char(200);
}

// The pupils' folder "eleves/" with group 7, Paul's file in it; the program's folder around it.
class SharedFolder : public ProgramFolder {
  public:
    SharedFolder() {
        G().StudentFolder = path(QStringLiteral("eleves")) + QLatin1Char('/');
        group = G().StudentFolder + QStringLiteral("mots#07/");
        QDir().mkpath(group);
        file = group + QString::fromLatin1(studentFileName("PAUL", "MARTIN"));
        writeBytes(file, pupilFileBytes(paul()));
        LevelContent three;
        three.title = "Trois";
        for (int w = 20; w < 32; ++w)
            three.mandatory.push_back(w);
        writeLevelFile(folder(), 3, three);
    }
    QString group, file;
};

// The pupil signs in on this computer: his file read whole into the shared record.
void signIn(const QString& file) {
    resetForNextPupil();
    Globals& g = G();
    const FileRead<PupilRecord> read = readPupilFile(file, false, g);
    QVERIFY(read.ok());
    pupilRecord() = read.record;
    g.StudentFilePath = file;
    g.PupilSignedIn = true;
}

// The other computer reads the file, changes it and writes it.
void otherComputerSaves(const QString& file, const std::function<void(Globals&)>& change) {
    Globals other;
    QVERIFY(parsePupilFile(readBytes(file), other, false).ok());
    change(other);
    QVERIFY(writeFileAtomic(file, pupilFileBytes(other)));
}

Globals onDisk(const QString& file) {
    Globals read;
    return parsePupilFile(readBytes(file), read, false).ok() ? read : Globals();
}

// One program running over the folder: its shared record and what it read of the file.
struct Program {
    Globals state;
    PupilFileBase base;
    void enter() {
        G() = state;
        pupilFileBase() = base;
    }
    void leave() {
        state = G();
        base = pupilFileBase();
    }
};

// Records the information boxes and the Retry/Cancel questions; Cancel is answered.
struct Person {
    QList<QByteArray> told;
    int askedRetry = 0;
    Person() {
        hooks().inform = [this](const QByteArray& text) { told << text; };
        hooks().askRetry = [this](const QByteArray&) {
            ++askedRetry;
            return false;
        };
    }
    ~Person() {
        hooks().inform = nullptr;
        hooks().askRetry = nullptr;
    }
};

} // namespace

class TestPupilSave : public QObject {
    Q_OBJECT
  private slots:
    // The case the teachers saw: Paul signed in on two computers, wrote "vélo" right on the second
    // and left; then the first, where he did nothing, was quit.
    void anIdleComputerNoLongerErasesTheOtherOnesWork() {
        SharedFolder f;
        signIn(f.file);
        const QByteArray before = pupilFileBytes(G());
        otherComputerSaves(f.file, [](Globals& g) {
            acquire(g, 9);
            g.LessonWordsDone = 1;
            g.EnvelopeTotal += 6;
        });
        QVERIFY(writePupilFile(f.file));
        Globals saved = onDisk(f.file);
        QCOMPARE(saved.WordProgress[9], char(200));
        QCOMPARE(saved.LessonWordsDone, qint16(1));
        QCOMPARE(saved.EnvelopeTotal, 46);
        // The merged record is the one in memory now, and the next save does not undo it.
        QCOMPARE(readBytes(f.file), pupilFileBytes(G()));
        QVERIFY(pupilFileBytes(G()) != before);
        QVERIFY(writePupilFile(f.file));
        QCOMPARE(onDisk(f.file).WordProgress[9], char(200));
    }

    // Two computers take turns saving, each acquiring words of its own and earning envelopes:
    // every word and every envelope of both ends up in the file.
    void twoSessionsTakingTurnsLoseNothing() {
        SharedFolder f;
        Program one, two;
        signIn(f.file);
        one.leave();
        signIn(f.file);
        two.leave();
        int earned = 0;
        for (int turn = 0; turn < 20; ++turn) {
            Program& p = turn % 2 ? two : one;
            p.enter();
            acquire(G(), 100 + turn);
            if (turn % 3 == 0) acquire(G(), 3); // a word of the list, on both sides at times
            G().EnvelopeTotal += turn + 1;
            earned += turn + 1;
            if (turn % 3 == 2) QVERIFY(writePupilFile(f.file)); // each saves only now and then
            p.leave();
        }
        for (Program* p : {&one, &two}) {
            p->enter();
            QVERIFY(writePupilFile(f.file));
            p->leave();
        }
        const Globals saved = onDisk(f.file);
        for (int turn = 0; turn < 20; ++turn)
            QCOMPARE(saved.WordProgress[100 + turn], char(200));
        QCOMPARE(saved.EnvelopeTotal, 40 + earned);
        QCOMPARE(saved.LessonList[recordOf(saved.LessonList, 3) + 3], char(200));
    }

    // A file the pupil's save cannot read (cut by a network failure, damaged) is not merged: the
    // record in memory is written, as always.
    void aFileThatCannotBeReadIsReplacedByTheRecord() {
        const QList<QByteArray> damaged = {pupilFileBytes(paul()).left(900),
                                           QByteArray("PAUL\r\nMARTIN\r\n x \r\n")};
        for (const QByteArray& bytes : damaged) {
            SharedFolder f;
            signIn(f.file);
            acquire(G(), 0);
            QVERIFY(writeBytes(f.file, bytes));
            QVERIFY(writePupilFile(f.file));
            QCOMPARE(readBytes(f.file), pupilFileBytes(G()));
        }
    }

    // Removed by the teacher, the file is not written again: the work since the sign-in goes, the
    // pupil is signed out and told.
    void aRemovedRegistrationIsNotWrittenAgain() {
        struct Case {
            const char* name;
            std::function<void(SharedFolder&)> remove;
        };
        const Case cases[] = {
            {"his registration removed", [](SharedFolder& f) { QFile::remove(f.file); }},
            {"his whole group removed, others stay",
             [](SharedFolder& f) {
                 QDir().mkpath(G().StudentFolder + "mots#08");
                 QDir(f.group).removeRecursively();
             }},
        };
        for (const Case& c : cases) {
            SharedFolder f;
            signIn(f.file);
            acquire(G(), 0);
            c.remove(f);
            Person person;
            QVERIFY2(!writePupilFile(f.file), c.name);
            QVERIFY2(!QFileInfo::exists(f.file), c.name);
            QCOMPARE(person.told, QList<QByteArray>{cp("Ton inscription a été supprimée par l'enseignant.")});
            QCOMPARE(person.askedRetry, 0);
            QVERIFY(!G().PupilSignedIn);
            QVERIFY(G().StudentFilePath.isEmpty());
        }
    }

    // A pupils' folder out of reach is no removal: the Retry/Cancel box, as for any failed save.
    void aFolderOutOfReachIsNoRemoval() {
        struct Case {
            const char* name;
            std::function<void(SharedFolder&)> cut;
        };
        const Case cases[] = {
            {"the share is gone", [](SharedFolder&) { QDir(G().StudentFolder).removeRecursively(); }},
            {"the share's mount point stands empty",
             [](SharedFolder&) {
                 QDir(G().StudentFolder).removeRecursively();
                 QDir().mkpath(G().StudentFolder);
             }},
        };
        for (const Case& c : cases) {
            SharedFolder f;
            signIn(f.file);
            c.cut(f);
            Person person;
            QVERIFY2(!writePupilFile(f.file), c.name);
            QCOMPARE(person.askedRetry, 1);
            QVERIFY2(person.told.isEmpty(), c.name);
            QVERIFY2(!QFileInfo::exists(f.file), c.name);
        }
    }

    // A rename on the registration screen is a removal and a new file: the save finds that file
    // (same group, his progress and his very list in it) and merges there; when that cannot be
    // told for sure, the registration counts as removed.
    void aRenamedRegistrationReceivesTheSave() {
        struct Case {
            const char* name;
            std::function<void(const QString& renamed)> more;
            bool found;
        };
        const Case cases[] = {
            {"renamed", [](const QString&) {}, true},
            {"renamed, then the pupil worked under the new name",
             [](const QString& renamed) { otherComputerSaves(renamed, [](Globals& g) { acquire(g, 11); }); },
             true},
            {"two files could be his",
             [](const QString& renamed) {
                 QFile::copy(renamed, QFileInfo(renamed).path() + "/PAUG0MAR.DEK");
             },
             false},
            {"renamed with new levels",
             [](const QString& renamed) {
                 otherComputerSaves(
                     renamed, [](Globals& g) { g.LessonList = g.LessonList.mid(5) + g.LessonList.left(5); });
             },
             false},
        };
        for (const Case& c : cases) {
            SharedFolder f;
            signIn(f.file);
            acquire(G(), 0);
            Program session;
            session.leave();
            // The teacher renames him Paulo on the registration screen of another computer.
            QVERIFY(readPupilForEditing(f.file).ok());
            CardValues card;
            card.firstName = "PAULO";
            card.lastName = "MARTIN";
            card.activities = "AB";
            card.levelFrom = "1";
            card.levelTo = "2";
            const ModifyResult r = modifyPupil(takePupilRecord(G()), card);
            QVERIFY(r.renamed && !r.oldFileKept);
            const QString renamed = G().StudentFilePath;
            c.more(renamed);

            session.enter();
            Person person;
            QCOMPARE(writePupilFile(f.file), c.found);
            QVERIFY2(!QFileInfo::exists(f.file), c.name);
            const Globals saved = onDisk(renamed);
            QCOMPARE(saved.FirstName, QByteArray("PAULO"));
            if (c.found) {
                QCOMPARE(G().StudentFilePath, renamed);
                QCOMPARE(saved.WordProgress[0], char(200));
                QVERIFY(person.told.isEmpty());
            } else {
                QCOMPARE(saved.WordProgress[0], '#');
                QCOMPARE(person.told.size(), 1);
            }
        }
    }

    // The registration screen's saves follow the same rule: a change made there never wipes what
    // the pupil's session saved after the teacher opened his card.
    void aRegistrationChangeKeepsProgressSavedMeanwhile() {
        struct Case {
            const char* name;
            std::function<void(CardValues&)> change;
            QByteArray firstName;
            bool rebuilt;
        };
        const Case cases[] = {
            {"display time", [](CardValues& c) { c.longDisplay = true; }, "PAUL", false},
            {"activities", [](CardValues& c) { c.activities = "J"; }, "PAUL", false},
            {"levels", [](CardValues& c) { c.levelFrom = c.levelTo = "3"; }, "PAUL", true},
            {"names", [](CardValues& c) { c.firstName = "PAULO"; }, "PAULO", false},
        };
        for (const Case& c : cases) {
            SharedFolder f;
            // The teacher opens Paul's card...
            QVERIFY(readPupilForEditing(f.file).ok());
            const EditedPupil stored = takePupilRecord(G());
            // ...while Paul, on his computer, acquires words 9 and 21 (the latter of level 3, met
            // in a practice) and earns envelopes, and saves.
            otherComputerSaves(f.file, [](Globals& g) {
                acquire(g, 9);
                g.WordProgress[21] = char(199);
                g.LessonWordsDone = 3;
                g.EnvelopeTotal = 52;
            });
            CardValues card;
            card.firstName = "PAUL";
            card.lastName = "MARTIN";
            card.activities = "AB";
            card.levelFrom = "1";
            card.levelTo = "2";
            c.change(card);
            const ModifyResult r = modifyPupil(stored, card);
            QCOMPARE(r.outcome, CardSave::Saved);
            const Globals saved = onDisk(G().StudentFilePath);
            QCOMPARE(saved.FirstName, c.firstName);
            QCOMPARE(saved.WordProgress[9], char(200));
            QCOMPARE(saved.WordProgress[21], char(199));
            QCOMPARE(saved.EnvelopeTotal, 52);
            QCOMPARE(saved.LessonWordsDone, qint16(c.rebuilt ? 0 : 3));
            if (c.rebuilt) QCOMPARE(saved.LessonList[recordOf(saved.LessonList, 21) + 3], char(199));
            QVERIFY2(saved.PupilLongDisplay == (c.name == QByteArray("display time")), c.name);
            QCOMPARE(pupilFileBytes(saved), pupilFileBytes(G())); // the card goes on from what was saved
            QCOMPARE(QFileInfo::exists(f.file), !r.renamed);
        }
    }

    // The writer puts its file in place only when the file still holds what was read, gives back
    // what it replaced, and keeps the file's permissions, on the file systems that exchange two
    // names in one step and on those that do not.
    void replacingAFileChecksWhatItHolds() {
        for (bool exchange : {true, false}) {
            ProgramFolder dir;
            setFileExchangeUsed(exchange);
            const QString file = dir.path(QStringLiteral("MARCYDUB.CAJ"));
            QVERIFY(writeBytes(file, "before"));
            QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                    QFileDevice::ReadOther));
            FileReplacement r = replaceFileAtomic(file, "after", "what was read");
            QCOMPARE(r.outcome, FileReplacement::Changed);
            QCOMPARE(r.found.value_or("?"), QByteArray("before"));
            QCOMPARE(readBytes(file), QByteArray("before"));
            r = replaceFileAtomic(file, "after", "before");
            QCOMPARE(r.outcome, FileReplacement::Replaced);
            QCOMPARE(r.found.value_or("?"), QByteArray("before"));
            QCOMPARE(readBytes(file), QByteArray("after"));
            struct stat st;
            QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
            QCOMPARE(int(st.st_mode & 0777), 0664);
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"MARCYDUB.CAJ"});
            const QString gone = dir.path(QStringLiteral("NOBODY.ABC"));
            QCOMPARE(replaceFileAtomic(gone, "after", "before").outcome, FileReplacement::Missing);
            QVERIFY(!QFileInfo::exists(gone));
            setFileExchangeUsed(true);
        }
    }
};

QTEST_GUILESS_MAIN(TestPupilSave)
#include "tst_pupilsave.moc"
