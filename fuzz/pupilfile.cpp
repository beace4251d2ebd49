// The pupil's file: read whole at sign-in and names only when a group is listed; then the lessons
// it leads to, and the file written back when the pupil leaves.
#include "harness.h"
#include "session.h"

#include "core/data/pupilfile.h"
#include "core/lesson/scheduler.h"
#include "core/state/globals.h"

using namespace lexi;

namespace lexifuzz {

namespace {

// The session's settings vary with the input, so both mastery rules and both circumflex rules
// meet every file.
void sessionSettings(Globals& g, const QByteArray& data) {
    // One hash gives the three settings from separate bits, so the same input replays with the
    // same ones: a hash ending in binary 1101 gives criterion 1, NoCircumflex false and help
    // choice 3.
    const size_t h = qHash(data);
    g.SentenceBankText = sampleSentenceBank();
    g.WordBankText = sampleWordBank();
    g.MasteryCriterion = qint16(h & 1);
    g.NoCircumflex = (h & 2);
    g.HelpLimitChoice = qint16((h >> 2) & 3);
}

// Resets the globals and restarts the random source from a fixed text before calling make, so a
// seed does not depend on the one built before it. make is a plain function pointer, so the
// lambdas passed here can capture nothing.
QByteArray written(void (*make)(Globals&)) {
    resetAllGlobals();
    seedRandomFrom("seed");
    make(G());
    return pupilFileBytes(G());
}

} // namespace

std::vector<Seed> seeds() {
    return {
        {"new-pupil", written([](Globals& g) { registerSamplePupil(g, 60); })},
        {"lesson-in-progress", written([](Globals& g) {
             registerSamplePupil(g, 80);
             g.CurrentActivity = 4;
             g.AllowedActivities = g.PupilActivities;
             // The plan comes first because it needs the activity and the allowed activities; the
             // progress of a lesson under way is then laid over it.
             planNextLesson(1);
             g.LessonWordsDone = 3;
             g.HelpedSlots = "112";
             g.WordProgress[0] = 'b';
             g.WordProgress[1] = char(150);
             g.EnvelopeTotal = 37;
         })},
        {"repeated-lesson", written([](Globals& g) {
             registerSamplePupil(g, 40);
             g.CurrentActivity = 7;
             g.AllowedActivities = g.PupilActivities;
             planNextLesson(1);
             g.RepeatLesson = true;
         })},
        {"chooses-his-levels-and-activities", written([](Globals& g) {
             registerSamplePupil(g, 30);
             g.LevelFrom = 0;
             g.LevelTo = 0;
             g.PupilActivities = "0";
             g.LevelsChosen[0] = '1';
             g.LevelsChosen[4] = '1';
             g.HiddenPictureIndex = 12;
             g.FunFactIndex = 50;
             g.EnvelopeTotal = -4;
         })},
        // A list longer than 32 767 characters, most of it acquired: the lesson's words lie far in.
        {"long-lesson-list", written([](Globals& g) {
             registerSamplePupil(g, 7000);
             // A list record is five characters, its status at offset 3. 7000 records make 35 000
             // characters, and the first one left unacquired starts at 5 * 6600 = 33 000.
             for (int r = 0; r < 6600; ++r) g.LessonList[5 * r + 3] = char(200);
             g.CurrentActivity = 2;
         })},
    };
}

void fuzzOne(const QByteArray& data) {
    resetAllGlobals();
    hooks() = Hooks();
    seedRandomFrom(data);
    Globals& g = G();
    sessionSettings(g, data);

    // The names-only reading gets its own Globals, so it cannot disturb the record that the full
    // reading puts in g.
    Globals names;
    const ReadOutcome namesRead =
        step("read the names of a pupil's file", [&] { return parsePupilFile(data, names, true); });
    const ReadOutcome read = step("read the pupil's file", [&] { return parsePupilFile(data, g, false); });
    // The bound below never drops under 15, so a file cut short may name a line past its own end:
    // two lines with damagedLine 9 still pass.
    const int lines = int(data.count('\n')) + 1;
    for (const ReadOutcome& r : {namesRead, read}) {
        LEXI_FUZZ_CHECK(r.failure == ReadFailure::None || r.failure == ReadFailure::Damaged,
                        "a file reads, or is damaged");
        LEXI_FUZZ_CHECK(r.ok() ? r.damagedLine == 0 : r.damagedLine >= 1 && r.damagedLine <= qMax(lines, 15),
                        "a damaged file names one of its lines");
    }
    const bool status = !read.ok();
    // Checked in this direction only: names may read well from a file damaged further down.
    if (read.ok()) {
        LEXI_FUZZ_CHECK(namesRead.ok(), "a file that reads whole reads its names");
        LEXI_FUZZ_CHECK(names.FirstName == g.FirstName && names.LastName == g.LastName,
                        "the group list shows the names the pupil signs in with");
    }
    if (status) return;
    // Comes before the lessons, which change the record in G().
    checkRecordReadsBack("the pupil's file as read");
    playLessons(2);
}

} // namespace lexifuzz
