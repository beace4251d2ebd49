// Logging out of a school computer or stopping the program must not lose the pupil's work.
#include "uifixture.h"

#include "core/data/pupilfile.h"

#include <csignal>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

class TestSession : public QObject {
    Q_OBJECT
private slots:
    void aTerminationSignalSavesThePupil() {
        ProgramHarness h;
        QDir(h.path()).mkdir(QStringLiteral("mots#03"));
        Globals& g = G();
        g.FirstName = "ZOE";
        g.LastName = "MARTIN";
        setNewPupilRecord(g);
        g.LevelFrom = 1;
        g.LevelTo = 2;
        g.WordProgress[12] = char(200);
        g.StudentFilePath = h.folder.folder() + "mots#03/" + studentFileName(g.FirstName, g.LastName);
        g.PupilSignedIn = 1;
        installSessionGuards();
        std::raise(SIGTERM);
        QVERIFY(h.runUntil([&] { return h.ended > 0; }));
        QCOMPARE(readBytes(g.StudentFilePath), pupilFileBytes(g));
        QVERIFY(h.boxes.isEmpty()); // nothing asked while the session goes away
    }
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
