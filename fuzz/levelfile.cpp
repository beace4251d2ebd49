// Level files "Niveau<n>.mot": the identification card's level buttons and the message panel's
// titles read them; a level chosen with its button, or lying in a pupil's range, loads its words
// into his lesson list; the level editor reads and rewrites them.
#include "harness.h"
#include "session.h"

#include "core/data/levelfile.h"
#include "core/lesson/scheduler.h"
#include "core/state/globals.h"

#include <QFile>

using namespace lexi;

namespace lexifuzz {

namespace {

constexpr int kLevel = 7;

LevelContent level(const char* title, int mandatory, int optional, int first = 0) {
    LevelContent c;
    c.title = title;
    for (int k = 0; k < mandatory; ++k) c.mandatory.push_back((first + 7 * k) % sampleWordCount());
    for (int k = 0; k < optional; ++k) c.optional.push_back((first + 7 * (mandatory + k)) % sampleWordCount());
    return c;
}

bool sameLevel(const LevelContent& a, const LevelContent& b) {
    return a.title == b.title && a.mandatory == b.mandatory && a.optional == b.optional;
}

void putLevelFile(const QByteArray& data) {
    QFile f(G().AppFolder + QString::fromLatin1(levelFileName(kLevel)));
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) fail("the level file can be put", "write");
}

} // namespace

std::vector<Seed> seeds() {
    return {
        {"twelve-words-five-optional", levelBytes(level("Les animaux", 12, 5))},
        {"four-words-ten-optional", levelBytes(level("Quatre mots obligatoires", 4, 10, 3))},
        {"exactly-five-words", levelBytes(level("Cinq", 5, 0, 11))},
        {"title-only", levelBytes(level("Niveau vide", 0, 0))},
        {"forty-words", levelBytes(level("Un titre bien trop long pour sa place", 30, 10, 1))},
    };
}

void fuzzOne(const QByteArray& data) {
    resetAllGlobals();
    hooks() = Hooks();
    seedRandomFrom(data);
    Globals& g = G();
    g.AppFolder = scratchFolder();
    putLevelFile(data);

    const bool button = step("the level's button", [&] { return levelQualifiesForButton(data); });
    step("the level's title in the message panel", [&] { return levelQualifiesForPanel(data); });

    // The level editor: what it reads, it writes; written, it reads back the same, and the card's
    // rules see the level as the editor's lists say.
    const LevelContent read = step("the editor reads the level", [&] { return parseLevel(data, sampleWordCount()); });
    const QByteArray bytes = step("the editor writes the level", [&] { return levelBytes(read); });
    const LevelContent back = parseLevel(bytes, sampleWordCount());
    LEXI_FUZZ_CHECK(sameLevel(read, back), "the level written reads back the same");
    LEXI_FUZZ_CHECK(levelBytes(back) == bytes, "the level read back is written again byte for byte");
    LEXI_FUZZ_CHECK(levelQualifiesForButton(bytes) == (read.mandatory.size() >= 5),
                    "a level written gets a button when it has five mandatory words");
    LEXI_FUZZ_CHECK(levelQualifiesForPanel(bytes) ==
                        (read.mandatory.size() >= 11 && read.mandatory.size() + read.optional.size() >= 19),
                    "a level written is listed when its first eleven words are mandatory and it has nineteen");

    // A pupil registered on a range of levels that holds this one: its words, optional ones too,
    // go into his list, and his lessons come from them.
    registerSamplePupil(g, 0);
    g.LevelFrom = 5;
    g.LevelTo = 9;
    step("load the level's words", [] { loadLevelWords(kLevel, true); });
    checkRecordReadsBack("a pupil registered on the level");
    playLessons(1);

    // A pupil who picks his levels presses the level's button.
    if (button) {
        resetAllGlobals();
        g.AppFolder = scratchFolder();
        registerSamplePupil(g, 0);
        g.LevelFrom = 0;
        g.LevelTo = 0;
        g.PupilActivities = "0";
        step("load the level's mandatory words", [] {
            loadLevelWords(kLevel, false);
            refreshLessonListStatus();
        });
        if (g.LessonList.size() >= 50) {
            g.LevelsChosen[kLevel - 1] = '1';
            playLessons(1);
        }
    }
}

} // namespace lexifuzz
