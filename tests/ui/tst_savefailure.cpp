// A pupil's file that cannot be written is never lost without a word: every way the program saves
// it asks "Impossible d'écrire sur le disque." with Retry and Cancel. Retry once the disk is
// mended saves the work; Cancel gives it up and leaves the old file whole. Where nobody can answer
// (the desktop closing the program, a termination signal) no box is shown and the old file stays.
// Tests run as root, who may write in any folder: the save is made impossible by putting a file
// where the group folder should be.
#include "setupfixture.h"

#include "ui/management/settingseditor.h"

#include <QCloseEvent>
#include <csignal>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

const QString kCannotWrite = QString::fromUtf8("Impossible d'écrire sur le disque.");

// The group folder swapped for a file, the real one kept aside; mend() puts it back.
class BrokenGroup {
public:
    explicit BrokenGroup(QString folder) : m_folder(std::move(folder)) {}
    bool breakIt() { return QDir().rename(m_folder, aside()) && writeBytes(m_folder, "not a folder"); }
    void mend() {
        QFile::remove(m_folder);
        QDir().rename(aside(), m_folder);
    }
    QString aside() const { return m_folder + QStringLiteral(".aside"); }

private:
    QString m_folder;
};

// Answers the write-failure box with Retry (after mending the disk) or Cancel, and every other
// box as a person who does not change his mind would.
void answerFailures(SetupHarness& h, bool retry, BrokenGroup& group) {
    setBoxResponder([&h, retry, &group](const BoxRecord& r) {
        h.boxes.append(r);
        if (r.buttons == BoxButtons::RetryCancel) {
            if (retry) group.mend();
            return retry ? BoxAnswer::Retry : BoxAnswer::Cancel;
        }
        return r.buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
    });
}

int failureBoxes(const SetupHarness& h) {
    int n = 0;
    for (const BoxRecord& r : h.boxes) {
        if (r.text != kCannotWrite) continue;
        ++n;
        if (r.buttons != BoxButtons::RetryCancel || r.icon != BoxIcon::Warning || r.title != QStringLiteral("Message"))
            return -1;
    }
    return n;
}

// Marie Dubé of group 7, with assigned activities and levels, in a lesson.
Globals knownPupil() {
    Globals p = pupilRecord("MARIE", "DUBE", "AB", 1, 1);
    p.LessonList = lessonListOf(0, 11);
    p.EnvelopeTotal = 5;
    return p;
}

enum Way { Quit, Restart, Management, Finished };

} // namespace

Q_DECLARE_METATYPE(Way)

class TestSaveFailure : public QObject {
    Q_OBJECT
private slots:
    void everyWayOutAsksRetryOrCancel_data() {
        QTest::addColumn<Way>("way");
        QTest::addColumn<bool>("retry");
        const std::pair<const char*, Way> ways[] = {{"quit", Quit},
                                                    {"restart", Restart},
                                                    {"management menu", Management},
                                                    {"no word left", Finished}};
        for (const auto& [name, way] : ways) {
            QTest::addRow("%s, Retry", name) << way << true;
            QTest::addRow("%s, Cancel", name) << way << false;
        }
    }
    void everyWayOutAsksRetryOrCancel() {
        QFETCH(Way, way);
        QFETCH(bool, retry);
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        h.writePupil(7, knownPupil());
        const QString file = h.pupilPath(7, "MARIE", "DUBE");
        const QByteArray before = readBytes(file);
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"));
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
        Globals& g = G();
        g.EnvelopeTotal = 77; // the work the save carries
        BrokenGroup group(h.groupPath(7));
        QVERIFY(group.breakIt());
        answerFailures(h, retry, group);

        switch (way) {
        case Quit:
            h.main()->quitter[1]->trigger();
            QCOMPARE(h.ended, 1);
            break;
        case Restart:
            h.main()->quitter[0]->trigger();
            QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() && !h.screen<LessonScreen>(); }));
            QVERIFY(!g.PupilSignedIn);
            break;
        case Management:
            h.main()->gestion[5]->trigger(); // no password file: the settings open at once
            QVERIFY(h.runUntil([&] { return h.screen<SettingsEditor>() != nullptr; }));
            break;
        case Finished:
            // The lesson's last words were acquired; the next lesson finds none left.
            for (int pos = 0; pos < g.LessonList.size(); pos += 5) g.LessonList[pos + 3] = char(200);
            startNextLesson();
            QCOMPARE(h.boxTexts().last(), QString::fromUtf8("Tu as terminé TOUS les mots choisis."));
            QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() && !h.screen<LessonScreen>(); }));
            break;
        }
        QCOMPARE(failureBoxes(h), 1);
        if (retry) {
            Globals saved;
            QVERIFY(parsePupilFile(readBytes(file), saved, false).ok());
            QCOMPARE(saved.EnvelopeTotal, 77);
        } else {
            QCOMPARE(readBytes(group.aside() + "/MARCYDUB.CAJ"), before);
            QCOMPARE(QDir(group.aside()).entryList(QDir::Files), QStringList{QStringLiteral("MARCYDUB.CAJ")});
        }
    }

    // A pupil registering himself whose file cannot be created: Retry once mended creates it and
    // his lessons begin; Cancel brings him back to the card with nobody signed in.
    void selfRegistrationThatCannotBeWritten_data() {
        QTest::addColumn<bool>("retry");
        QTest::newRow("Retry") << true;
        QTest::newRow("Cancel") << false;
    }
    void selfRegistrationThatCannotBeWritten() {
        QFETCH(bool, retry);
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        h.writeLevel(3, "Trois", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        QVERIFY(h.typeSelfRegistration(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"),
                                       QStringLiteral("3"), QStringLiteral("3")));
        BrokenGroup group(h.groupPath(7));
        QVERIFY(group.breakIt());
        answerFailures(h, retry, group);
        QTest::mouseClick(card->Commande4[0], Qt::LeftButton);
        QCOMPARE(failureBoxes(h), 1);
        const QString file = h.pupilPath(7, "MARIE", "DUBE");
        if (retry) {
            QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
            Globals saved;
            QVERIFY(parsePupilFile(readBytes(file), saved, false).ok());
            QCOMPARE(int(saved.LevelFrom), 3);
            QVERIFY(G().PupilSignedIn);
            return;
        }
        h.runUntil([] { return false; }, 20);
        QVERIFY(!h.screen<LessonScreen>());
        QCOMPARE(h.screen<IdentificationCard>(), card);
        QVERIFY(!card->Cadre1->isVisible());
        QCOMPARE(QApplication::focusWidget(), card->eleve[0]);
        const Globals& g = G();
        QVERIFY(!g.PupilSignedIn);
        QCOMPARE(g.StudentFilePath, QString());
        QCOMPARE(g.FirstName, QByteArray());
        QCOMPARE(h.main()->windowTitle(), QStringLiteral("LEXIPLUME"));
        QVERIFY(!QFile::exists(group.aside() + "/MARCYDUB.CAJ"));
        // Signing in again finds no file: he is asked again whether he is new.
        group.mend();
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"));
        QVERIFY(card->Cadre2->isVisible());
    }

    // The desktop closing the window, or a termination signal: nobody may be there to answer, so
    // no box; the old file stays whole.
    void noBoxWhereNobodyCanAnswer_data() {
        QTest::addColumn<bool>("signal");
        QTest::newRow("close asked by the desktop") << false;
        QTest::newRow("termination signal") << true;
    }
    void noBoxWhereNobodyCanAnswer() {
        QFETCH(bool, signal);
        SetupHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        h.writePupil(7, knownPupil());
        const QByteArray before = readBytes(h.pupilPath(7, "MARIE", "DUBE"));
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"));
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
        G().EnvelopeTotal = 77;
        BrokenGroup group(h.groupPath(7));
        QVERIFY(group.breakIt());
        if (signal) {
            installSessionGuards();
            std::raise(SIGTERM);
            QVERIFY(h.runUntil([&] { return h.ended > 0; }));
        } else {
            QCloseEvent close;
            QApplication::sendEvent(h.main(), &close);
        }
        QVERIFY(h.boxes.isEmpty());
        QCOMPARE(readBytes(group.aside() + "/MARCYDUB.CAJ"), before);
    }
};

QTEST_MAIN(TestSaveFailure)
#include "tst_savefailure.moc"
#include "ui/shell/screens.h"
