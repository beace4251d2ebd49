// Two computers over one pupils' folder, through the real screens: while this program shows a
// pupil's lesson or the teacher's registration card, "the other computer" writes the pupil's file
// with the program's own writer; then this program saves, and the real file is checked.
#include "registrationfixture.h"

#include "core/data/files.h"

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Paul of group 7, levels 1 to 1: words 0 to 11 in his list, all assigned.
Globals paul() {
    Globals p = pupilRecord("PAUL", "MARTIN", "AB", 1, 1);
    p.LessonList = lessonListOf(0, 11);
    p.EnvelopeTotal = 20;
    return p;
}

void otherComputerSaves(const QString& file, const std::function<void(Globals&)>& change) {
    Globals other;
    QVERIFY(parsePupilFile(readBytes(file), other, false).ok());
    change(other);
    QVERIFY(writeFileAtomic(file, pupilFileBytes(other)));
}

Globals onDisk(const QString& file) {
    Globals read;
    parsePupilFile(readBytes(file), read, false);
    return read;
}

} // namespace

class TestSharedFolder : public QObject {
    Q_OBJECT
  private slots:
    // Paul works on this computer while his file is saved on another (he signed in there too):
    // quitting here keeps both computers' words and envelopes.
    void quittingKeepsWhatTheOtherComputerSaved() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        h.writePupil(7, paul());
        const QString file = h.pupilPath(7, "PAUL", "MARTIN");
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("paul"), QStringLiteral("martin"));
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
        otherComputerSaves(file, [](Globals& g) {
            g.WordProgress[11] = char(200); // "vélo", right at once over there
            g.LessonList[55 + 3] = char(200);
            g.EnvelopeTotal += 8;
        });
        // Here: a word acquired and envelopes earned in the lesson under way.
        Globals& g = G();
        g.WordProgress[2] = char(199);
        g.LessonList[10 + 3] = char(199);
        g.EnvelopeTotal += 5;
        g.LessonWordsDone = 3;
        h.main()->quitter[1]->trigger();
        QCOMPARE(h.ended, 1);
        const Globals saved = onDisk(file);
        QCOMPARE(saved.WordProgress[11], char(200));
        QCOMPARE(saved.WordProgress[2], char(199));
        QCOMPARE(saved.LessonList[55 + 3], char(200));
        QCOMPARE(saved.LessonList[10 + 3], char(199));
        QCOMPARE(saved.EnvelopeTotal, 33);
        QCOMPARE(saved.LessonWordsDone, qint16(3));
    }

    // The teacher removed Paul's registration while he worked: restarting does not bring his
    // file back, and the next screen tells him.
    void aRemovedRegistrationIsToldAndNotWrittenAgain() {
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        h.writePupil(7, paul());
        const QString file = h.pupilPath(7, "PAUL", "MARTIN");
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("paul"), QStringLiteral("martin"));
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
        QVERIFY(QFile::remove(file));
        h.main()->quitter[0]->trigger();
        QCOMPARE(h.boxTexts(), QStringList{u("Ton inscription a été supprimée par l'enseignant.")});
        QCOMPARE(h.boxes[0].icon, BoxIcon::Information);
        QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() && !h.screen<LessonScreen>(); }));
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(!G().PupilSignedIn);
        QCOMPARE(h.ended, 0);
    }

    // The teacher changes Paul's card on the registration screen while Paul, on his computer,
    // saves his lesson: the change is written and his progress stays.
    void aCardSavedOverAPupilsSaveKeepsHisProgress() {
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        const QString file = h.pupilPath(7, "PAUL", "MARTIN");
        h.writePupil(7, paul());
        RegistrationScreen* s = h.open(ModifyEntry);
        QVERIFY(s);
        h.openGroup(s, QStringLiteral("7"));
        h.clickRow(s->Liste2, 0);
        h.click(s->Commande4[0]);
        QCOMPARE(s->eleve[1]->text(), QStringLiteral("PAUL"));
        otherComputerSaves(file, [](Globals& g) {
            g.WordProgress[4] = char(200);
            g.LessonList[20 + 3] = char(200);
            g.WordProgress[7] = 'a';
            g.LessonWordsDone = 2;
            g.EnvelopeTotal = 31;
        });
        h.retype(s->eleve[3], QStringLiteral("CD"));
        h.retype(s->eleve[5], QStringLiteral("2")); // levels 1 to 2: a new list
        h.click(s->Commande3[0]);
        const Globals saved = onDisk(file);
        QCOMPARE(saved.PupilActivities, QByteArray("CD"));
        QCOMPARE(saved.LevelTo, qint16(2));
        QCOMPARE(saved.LessonList.size(), 16 * 5);
        QCOMPARE(saved.WordProgress[4], char(200));
        QCOMPARE(saved.WordProgress[7], 'a');
        QCOMPARE(saved.EnvelopeTotal, 31);
        const int at = saved.LessonList.indexOf(lessonRecord(4, 1, false).left(2));
        QVERIFY(at >= 0 && at % 5 == 0);
        QCOMPARE(saved.LessonList[at + 3], char(200)); // the new list shows his word acquired
        QVERIFY(s->Commande4[0]->isEnabled());
    }
};

QTEST_MAIN(TestSharedFolder)
#include "tst_sharedfolder.moc"
