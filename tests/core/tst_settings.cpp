/*
 * Checks how the settings travel between Globals and the file "defaut". settingsBytes turns the
 * values into the file's text and parseSettings reads them back, while writeSettingsFile,
 * readSettingsFile and loadSettingsAtStartup do the same with real files in a temporary program
 * folder. The pupil folder gets the most care, since its text depends on the data folder:
 * storedStudentFolder shortens or refuses it and resolvedStudentFolder turns it back into a full
 * path. Tests that call loadSettingsAtStartup look at the shared G(), the others mostly at Globals
 * of their own.
 */
#include "testutil.h"

#include "core/data/files.h"
#include "core/state/settings.h"

#include <QtTest>

using namespace lexi;
using namespace lexitest;

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    // Pins the layout the other tests edit by hand. Values are separated by CR and lines end with
    // CR LF; a number has a sign or a blank before it and a blank after it, so 0 is " 0 " and yes
    // is "-1 ".
    void defaultsAreWrittenByteForByte() {
        Globals g;
        setDefaultSettings(g);
        g.StudentFolder = "/ecole/eleves/";
        const QByteArray expected = "/ecole/eleves/\r-1 \r\n"
                                    " 0 \r 2 \r 0 \r\n"
                                    " 0 \r 0 \r\n"
                                    "-1 \rABCDEFGHIJ\r\n"
                                    "\r\r\r 0 \r 0 \r 0 \r\n";
        QCOMPARE(settingsBytes(g, g.AppFolder), expected);
    }

    // The flag column holds the number as the file has it, 0 or -1, and one value drives all six
    // yes/no settings of a row.
    void everyValueSurvivesARoundTrip_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("activities");
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("helpLimit");
        QTest::newRow("defaults") << QStringLiteral("/home/eleves/") << QByteArray("ABCDEFGHIJ") << 0 << 2;
        QTest::newRow("flags set, pupil chooses") << QString::fromUtf8("/srv/élèves/") << QByteArray("0") << -1 << 3;
        QTest::newRow("folder with blanks") << QStringLiteral("/mnt/Mes documents/") << QByteArray("BDF") << -1 << 0;
    }
    void everyValueSurvivesARoundTrip() {
        QFETCH(QString, folder);
        QFETCH(QByteArray, activities);
        QFETCH(int, flag);
        QFETCH(int, helpLimit);
        Globals a;
        a.StudentFolder = folder;
        a.DefaultActivities = activities;
        a.LevelsMenuOpen = a.SelfRegistrationOff = a.LongWordDisplay = a.OptionalWordsDefault =
            a.OptionalWordsChoice = a.NoCircumflex = flag != 0;
        a.HelpLimitChoice = qint16(helpLimit);
        // Not the default, which is 0.
        a.MasteryCriterion = 1;
        const QByteArray bytes = settingsBytes(a, a.AppFolder);
        Globals b;
        QVERIFY(parseSettings(bytes, b, b.AppFolder));
        QCOMPARE(b.StudentFolder, folder);
        QCOMPARE(b.DefaultActivities, activities);
        QCOMPARE(b.NoCircumflex, flag != 0);
        QCOMPARE(b.SelfRegistrationOff, flag != 0);
        QCOMPARE(int(b.HelpLimitChoice), helpLimit);
        QCOMPARE(int(b.MasteryCriterion), 1);
        // Covers the flags not compared one by one above: if one of them were lost in reading, the
        // second file would differ from the first.
        QCOMPARE(settingsBytes(b, b.AppFolder), bytes);
    }

    // Only the two values the editor writes are taken; anything else is the default (two
    // successes), so a word's run counter never climbs into the file's separators.
    void masteryCriterionFromTheFile_data() {
        QTest::addColumn<QByteArray>("inFile");
        QTest::addColumn<int>("taken");
        QTest::newRow("two successes") << QByteArray(" 0 ") << 0;
        QTest::newRow("three successes") << QByteArray(" 1 ") << 1;
        QTest::newRow("2") << QByteArray(" 2 ") << 0;
        QTest::newRow("300") << QByteArray(" 300 ") << 0;
        QTest::newRow("-1") << QByteArray("-1 ") << 0;
    }
    void masteryCriterionFromTheFile() {
        QFETCH(QByteArray, inFile);
        QFETCH(int, taken);
        Globals saved;
        setDefaultSettings(saved);
        saved.StudentFolder = QStringLiteral("/eleves/");
        QByteArray file = settingsBytes(saved, saved.AppFolder);
        // The help limit in the pattern makes it match in one place, as " 0 " alone occurs several
        // times in the file.
        file.replace(" 2 \r 0 \r\n", " 2 \r" + inFile + "\r\n"); // line 2: help limit, then the criterion
        Globals g;
        // A criterion out of range is replaced, not treated as damage: reading still succeeds, and
        // the help limit just before it keeps its 2.
        QVERIFY(parseSettings(file, g, g.AppFolder));
        QCOMPARE(int(g.MasteryCriterion), taken);
        QCOMPARE(int(g.HelpLimitChoice), 2);
    }

    // A yes/no value is any number: 0 is no, any other yes, and it is written back as the program
    // writes yes (-1), so that no screen sees a third value.
    void aFlagIsZeroOrYes_data() {
        QTest::addColumn<QByteArray>("inFile");
        QTest::addColumn<bool>("taken");
        QTest::newRow("-1") << QByteArray("-1 ") << true;
        QTest::newRow("0") << QByteArray(" 0 ") << false;
        QTest::newRow("1") << QByteArray(" 1 ") << true;
        QTest::newRow("7") << QByteArray(" 7 ") << true;
        QTest::newRow("-2") << QByteArray("-2 ") << true;
    }
    void aFlagIsZeroOrYes() {
        QFETCH(QByteArray, inFile);
        QFETCH(bool, taken);
        Globals written;
        setDefaultSettings(written);
        written.StudentFolder = QStringLiteral("/eleves/");
        const QByteArray file = settingsBytes(written, written.AppFolder);
        QByteArray edited = file;
        // Line 1 ends with the levels menu; line 5 holds the circumflex rule after three blanks.
        edited.replace("/eleves/\r-1 \r\n", "/eleves/\r" + inFile + "\r\n");
        edited.replace("\r\r\r 0 \r", "\r\r\r" + inFile + "\r");
        // Guards the test itself: if the layout changed, the patterns above would match nothing
        // and the unedited file would be read.
        QVERIFY(edited != file || inFile == "-1 ");
        Globals g;
        QVERIFY(parseSettings(edited, g, g.AppFolder));
        QCOMPARE(g.LevelsMenuOpen, taken);
        QCOMPARE(g.NoCircumflex, taken);
        written.LevelsMenuOpen = written.NoCircumflex = taken;
        // The expected file is written from plain true or false values. A 7 in the edited file
        // must therefore come back as "-1 ", not as 7.
        QCOMPARE(settingsBytes(g, g.AppFolder), settingsBytes(written, written.AppFolder));
    }

    void aDamagedFileIsReadAsFarAsItGoes() {
        Globals g;
        setDefaultSettings(g);
        // The third number is not a number: the folder and the first two values are kept.
        const ReadOutcome read = parseSettings("/x/\r 0 \r\n 0 \r 3 \rzz\r\n", g, g.AppFolder);
        QCOMPARE(read.failure, ReadFailure::Damaged);
        QCOMPARE(read.damagedLine, 2);
        QCOMPARE(g.StudentFolder, QStringLiteral("/x/"));
        // False and the help limit 3 both differ from the defaults (true and 2), so they can only
        // come from the file. The criterion and the activities after the damage keep their
        // defaults.
        QVERIFY(!g.LevelsMenuOpen);
        QCOMPARE(int(g.HelpLimitChoice), 3);
        QCOMPARE(int(g.MasteryCriterion), 0);
        QCOMPARE(g.DefaultActivities, QByteArray("ABCDEFGHIJ"));
    }

    void aCommaCutsTheFolderWhenReadBack() {
        Globals g;
        setDefaultSettings(g);
        g.StudentFolder = "/a,b/";
        Globals back;
        // settingsBytes puts the comma in as it is. The reader ends the folder there, takes "b/"
        // for the levels menu and fails, but "/a" has already been stored.
        QVERIFY(!parseSettings(settingsBytes(g, g.AppFolder), back,
                               back.AppFolder)); // "b/" is then read where a number stands
        QCOMPARE(back.StudentFolder, QStringLiteral("/a"));
    }

    void startupRestoresTheMainFileFromTheBackup() {
        ProgramFolder dir;
        Globals saved;
        setDefaultSettings(saved);
        saved.StudentFolder = "/eleves/";
        saved.HelpLimitChoice = 0;
        saved.DefaultActivities = "AF";
        QVERIFY(writeBytes(dir.path("defaut1"), settingsBytes(saved, saved.AppFolder)));
        // Makes sure that the main file is really absent, so that what startup finds can only come
        // from "defaut1".
        QCOMPARE(readSettingsFile(dir.folder() + "defaut", G().AppFolder, G()).failure, ReadFailure::CannotOpen);
        loadSettingsAtStartup();
        QCOMPARE(G().StudentFolder, QStringLiteral("/eleves/"));
        QCOMPARE(G().DefaultActivities, QByteArray("AF"));
        QCOMPARE(readBytes(dir.path("defaut")), settingsBytes(saved, saved.AppFolder));
    }

    void noFileLeadsToTheFirstRunWithDefaults() {
        ProgramFolder dir;
        // Set away from the default, so that the 2 found below shows startup putting the defaults
        // in place.
        G().HelpLimitChoice = 0;
        loadSettingsAtStartup();
        // An empty folder marks the first run. Startup must not write a "defaut" of its own here,
        // as no pupil folder has been chosen yet.
        QVERIFY(G().StudentFolder.isEmpty());
        QVERIFY(!QFileInfo::exists(dir.path("defaut")));
        QCOMPARE(int(G().HelpLimitChoice), 2);
        QVERIFY(G().LevelsMenuOpen);
        QVERIFY(G().OptionalWordsChoice);
        QVERIFY(!QFile::exists(dir.path("defaut")));
    }

    // "defaut" is Windows-1252 text; the data folder may be anywhere, a home folder such as
    // "/home/łukasz" included. A pupil folder inside it is written relative to it.
    void pupilFolderAsTheSettingsFileHoldsIt_data() {
        // When storable is false, no text is returned and the stored column is not used. The data
        // folder contains "ł", which Windows-1252 lacks, so a full path under that home cannot be
        // written, while a path relative to it may be.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("appFolder");
        QTest::addColumn<bool>("storable");
        QTest::addColumn<QByteArray>("stored");
        const QString app = QString::fromUtf8("/home/łukasz/lexiplume/");
        QTest::newRow("the data folder itself") << app << app << true << QByteArray("./");
        QTest::newRow("inside the data folder") << app + "eleves/" << app << true << QByteArray("eleves/");
        QTest::newRow("two levels inside") << app + "classe/cm1/" << app << true << QByteArray("classe/cm1/");
        QTest::newRow("accented, inside") << app + QString::fromUtf8("élèves/") << app << true << cp("élèves/");
        // The path is tidied before it is compared with the data folder: "./x/../eleves/" comes
        // down to "eleves/".
        QTest::newRow("untidy path inside") << app + "./x/../eleves/" << app << true << QByteArray("eleves/");
        // Being relative does not help here, because the part left to write has letters outside
        // Windows-1252 itself.
        QTest::newRow("a name Windows-1252 has not, inside")
            << app + QString::fromUtf8("łódź/") << app << false << QByteArray();
        // Not inside the data folder, so the full path would have to be written, and that holds
        // the "ł".
        QTest::newRow("outside, under the same home")
            << QString::fromUtf8("/home/łukasz/eleves/") << app << false << QByteArray();
        QTest::newRow("outside, plain name") << QStringLiteral("/srv/ecole/eleves/") << app << true
                                             << QByteArray("/srv/ecole/eleves/");
        // Comparing the beginnings without the closing slash would take "/ecole/lexiplume2/" for a
        // folder inside "/ecole/lexiplume/".
        QTest::newRow("a sibling that only starts like it")
            << QStringLiteral("/ecole/lexiplume2/") << QStringLiteral("/ecole/lexiplume/") << true
            << QByteArray("/ecole/lexiplume2/");
        QTest::newRow("no data folder known") << QString::fromUtf8("/srv/élèves/") << QString() << true
                                              << cp("/srv/élèves/");
        // The reader skips blanks before a text and ends it at a comma or a line end: such a folder
        // would come back as another one.
        QTest::newRow("a blank before its name, inside") << app + " eleves/" << app << false << QByteArray();
        QTest::newRow("a tab before its name, inside") << app + "\televes/" << app << false << QByteArray();
        QTest::newRow("a comma") << QStringLiteral("/srv/a,b/") << app << false << QByteArray();
        QTest::newRow("a line end") << QStringLiteral("/srv/a\rb/") << app << false << QByteArray();
        // Only blanks at the very start of the text are skipped by the reader, so these come back
        // unchanged.
        QTest::newRow("blanks inside and at the end of a name")
            << app + "mes eleves /" << app << true << QByteArray("mes eleves /");
    }
    void pupilFolderAsTheSettingsFileHoldsIt() {
        QFETCH(QString, folder);
        QFETCH(QString, appFolder);
        QFETCH(bool, storable);
        QFETCH(QByteArray, stored);
        const auto text = storedStudentFolder(folder, appFolder);
        QCOMPARE(text.has_value(), storable);
        // The optional is empty in these rows and must not be dereferenced below.
        if (!storable) return;
        QCOMPARE(*text, stored);
        // Read back against the same data folder, the text stands for the same folder.
        QCOMPARE(QDir::cleanPath(resolvedStudentFolder(*text, appFolder)), QDir::cleanPath(folder));
        QVERIFY(resolvedStudentFolder(*text, appFolder).endsWith(QLatin1Char('/')));
    }

    // The program moved with its data (another computer, another home): the pupils follow.
    void aRelativeFolderIsReadInsideTheDataFolder() {
        Globals g;
        g.AppFolder = QString::fromUtf8("/home/łukasz/lexiplume/");
        // The text stops after its first line, so reading fails, yet the folder has been taken by
        // then. The failure is expected and only the folder matters here.
        QVERIFY(!parseSettings("eleves/\r-1 \r\n", g, g.AppFolder));
        QCOMPARE(g.StudentFolder, QString::fromUtf8("/home/łukasz/lexiplume/eleves/"));
        // "./" stands for the data folder itself and must not stay in the path.
        QVERIFY(!parseSettings("./\r-1 \r\n", g, g.AppFolder));
        QCOMPARE(g.StudentFolder, QString::fromUtf8("/home/łukasz/lexiplume/"));
        QVERIFY(!parseSettings("/srv/eleves/\r-1 \r\n", g, g.AppFolder));
        QCOMPARE(g.StudentFolder, QStringLiteral("/srv/eleves/"));
    }

    void aDataFolderWindows1252CannotNameKeepsItsSettings() {
        ProgramFolder dir;
        QVERIFY(QDir(dir.path()).mkdir(QString::fromUtf8("dataŁ")));
        QDir::setCurrent(dir.path(QString::fromUtf8("dataŁ")));
        // Must come after the change of directory: the reset takes AppFolder from the current one,
        // as the next check confirms.
        resetForNextPupil();
        Globals& g = G();
        QVERIFY(g.AppFolder.endsWith(QString::fromUtf8("/dataŁ/")));
        g.StudentFolder = g.AppFolder + QString::fromUtf8("élèves/");
        g.HelpLimitChoice = 3;
        QVERIFY(writeSettingsFile(g.AppFolder + "defaut", g, g.AppFolder));
        // The relative form keeps the "Ł" of the data folder out of the file; the full path could
        // not be written at all.
        QVERIFY(readBytes(g.AppFolder + "defaut").startsWith(cp("élèves/\r")));
        g.StudentFolder.clear();
        QVERIFY(readSettingsFile(g.AppFolder + "defaut", g.AppFolder, g).ok());
        // Startup has to reach the same folder as the direct read, with the data folder put back
        // in front of "élèves/".
        loadSettingsAtStartup();
        QCOMPARE(g.StudentFolder, g.AppFolder + QString::fromUtf8("élèves/"));
        QCOMPARE(int(g.HelpLimitChoice), 3);
    }

    // A folder the file cannot hold is never written as something else: the old file stays.
    void aFolderTheFileCannotHoldIsNotWritten() {
        ProgramFolder dir;
        Globals& g = G();
        g.StudentFolder = QString::fromUtf8("/home/łukasz/eleves/");
        QVERIFY(writeBytes(dir.path("defaut"), "old"));
        // The folder has to be refused before the file is opened for writing, or the old contents
        // would already be gone.
        QVERIFY(!writeSettingsFile(dir.folder() + "defaut", g, g.AppFolder));
        QCOMPARE(readBytes(dir.path("defaut")), QByteArray("old"));
    }

    void aFailedWriteSaysSo() {
        ProgramFolder dir;
        // The directory does not exist, so the file cannot be created, and the caller must learn
        // that from the result.
        QVERIFY(!writeSettingsFile(dir.folder() + "no-such-folder/defaut", G(), G().AppFolder));
    }
};

// Files and folders need no window, so the tests run under a QCoreApplication.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
