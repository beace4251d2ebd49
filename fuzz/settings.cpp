// The settings file "defaut" (and its copy "defaut1"): read at start-up, written by the settings
// screen; then a pupil's lessons under those settings.
#include "harness.h"
#include "session.h"

#include "core/codec.h"
#include "core/lesson/scoring.h"
#include "core/state/globals.h"
#include "core/state/settings.h"

using namespace lexi;

namespace lexifuzz {

namespace {

// The data folder the settings are read in: the pupils' folder may be written relative to it.
const QString kAppFolder = QStringLiteral("/srv/lexiplume/");

bool sameSettings(const Globals& a, const Globals& b) {
    return sameStudentFolder(a.StudentFolder, b.StudentFolder) && a.LevelsMenuOpen == b.LevelsMenuOpen &&
           a.SelfRegistrationOff == b.SelfRegistrationOff && a.HelpLimitChoice == b.HelpLimitChoice &&
           a.MasteryCriterion == b.MasteryCriterion && a.LongWordDisplay == b.LongWordDisplay &&
           a.OptionalWordsDefault == b.OptionalWordsDefault && a.OptionalWordsChoice == b.OptionalWordsChoice &&
           a.DefaultActivities == b.DefaultActivities && a.NoCircumflex == b.NoCircumflex;
}

QByteArray written(void (*make)(Globals&)) {
    resetAllGlobals();
    Globals& g = G();
    g.AppFolder = kAppFolder;
    setDefaultSettings(g);
    make(g);
    return settingsBytes(g, g.AppFolder);
}

} // namespace

std::vector<Seed> seeds() {
    return {
        {"defaults", written([](Globals& g) { g.StudentFolder = QStringLiteral("/srv/eleves/"); })},
        {"pupils-inside-the-data-folder", written([](Globals& g) {
             g.StudentFolder = kAppFolder + QStringLiteral("\u00e9l\u00e8ves/");
             g.HelpLimitChoice = 3;
             g.MasteryCriterion = 1;
             g.NoCircumflex = true;
             g.DefaultActivities = "0";
         })},
        {"every-flag-set", written([](Globals& g) {
             g.StudentFolder = kAppFolder;
             g.LevelsMenuOpen = false;
             g.SelfRegistrationOff = true;
             g.HelpLimitChoice = 0;
             g.LongWordDisplay = true;
             g.OptionalWordsDefault = true;
             g.OptionalWordsChoice = false;
             g.DefaultActivities = "JAEC";
         })},
    };
}

void fuzzOne(const QByteArray& data) {
    resetAllGlobals();
    hooks() = Hooks();
    seedRandomFrom(data);
    Globals& g = G();
    g.AppFolder = kAppFolder;
    setDefaultSettings(g);
    const bool whole = step("read the settings", [&] { return parseSettings(data, g, g.AppFolder); }).ok();
    LEXI_FUZZ_CHECK(g.MasteryCriterion == 0 || g.MasteryCriterion == 1, "the mastery rule is one the editor offers");

    // What the settings screen saves is read back the same. It refuses a pupils' folder that the
    // file cannot hold or would not give back (a blank before it), and so writes nothing.
    if (whole && storedStudentFolder(g.StudentFolder, g.AppFolder)) {
        const QByteArray bytes = step("write the settings", [&] { return settingsBytes(g, g.AppFolder); });
        Globals back;
        back.AppFolder = kAppFolder;
        setDefaultSettings(back);
        LEXI_FUZZ_CHECK(
            step("read the settings written", [&] { return parseSettings(bytes, back, back.AppFolder); }).ok(),
            "the settings written read back whole");
        LEXI_FUZZ_CHECK(sameSettings(g, back), "the settings written read back the same");
        LEXI_FUZZ_CHECK(settingsBytes(back, back.AppFolder) == bytes,
                        "the settings read back are written again byte for byte");
    }

    // A pupil works under these settings: new, his activities the default ones.
    LEXI_FUZZ_CHECK(helpLimitFor(g.HelpLimitChoice) > 0, "a lesson allows some helps");
    resetForNextPupil();
    g.AppFolder = kAppFolder;
    registerSamplePupil(g, 40);
    playLessons(2);
}

} // namespace lexifuzz
