#pragma once
// The ten activities of a lesson and what each one adds to the lesson screen's common frame: the
// background, where the sentence stands and how wide its lines may be, where the check button,
// the word's picture and the instructions go, the accent palette and the counter disc. Positions
// are design pixels of the 640 x 480 screen; the screens scale them.
#include <QByteArray>
#include <optional>
#include <vector>

namespace lexi {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

struct DesignPoint {
    int x = 0, y = 0;
    bool operator==(const DesignPoint& o) const { return x == o.x && y == o.y; }
};

struct DesignRect {
    int x = 0, y = 0, w = 0, h = 0; // h = 0: as tall as the text needs
    bool operator==(const DesignRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

namespace colours {
inline constexpr Rgb kLessonCyan{128, 255, 255};
inline constexpr Rgb kLightGrey{192, 192, 192};
inline constexpr Rgb kGrey{128, 128, 128};
inline constexpr Rgb kDarkBlue{0, 0, 192};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kFlowerBed{192, 255, 192};
} // namespace colours

// How the pupil writes the word.
enum class AnswerEntry {
    Clicks,      // letters, flowers, pieces or tiles clicked into an answer row (1, 4, 6, 10)
    CraneBox,    // typed into the crane's load (2)
    SentenceBox, // typed into the box standing in the sentence's gap (3, 5, 7, 8, 9)
};

// A label of instructions: Label2(index) of the lesson screen.
struct Instruction {
    int label = 1;
    DesignRect rect;
    QByteArray text; // Windows-1252; CR LF where the text breaks
    double points = 10.5;
    bool bold = true;
};

// One row of the accent palette: squares first..first + count - 1 from x, step apart.
struct PaletteRow {
    int first = 0;
    int count = 0;
    int x = 0;
    int y = 0;
};

struct ActivityLayout {
    int number = 0;
    QByteArray name;
    AnswerEntry entry = AnswerEntry::Clicks;

    Rgb background = colours::kLessonCyan;
    bool greyMainWindow = false; // the main window around the screen turns light grey too

    // The sentence: one label (Label2(0), with the gap marker over the gap) or, for the typing
    // activities, four line labels 32 apart with the answer box in the gap.
    bool sentenceInLines = false;
    DesignRect sentence; // the label, or line 0 of the lines
    int lineStep = 0;    // lines: distance between two lines
    double sentencePoints = 14;
    bool sentenceBold = true;
    Rgb sentenceColour = colours::kDarkBlue;
    int sentenceWidth = 0; // SentenceWidth: the cutting width of a line
    int gapLineStep = 26;  // one-label sentences: distance between lines, for the gap marker
    int gapMarkerWidth = 55;

    DesignPoint checkButton;                  // Image5(1), 57 x 60
    std::optional<DesignRect> quitButton;     // Image5(0) when the activity moves it
    DesignPoint picture;                      // Picture1(0), 107 x 99
    std::optional<DesignPoint> pointerTarget; // end of the pointer from the gap to the answer row

    std::vector<Instruction> instructions;

    std::vector<PaletteRow> palette; // empty: no palette
    int paletteStep = 34;
    Rgb paletteColour = colours::kRed;

    bool counterDisc = false;
    DesignPoint disc;
    Rgb discColour = colours::kRed;

    // The speaker that reads the sentence aloud, on plain background near the word's picture.
    DesignPoint speaker;
};

inline constexpr int kActivityCount = 10;
inline constexpr int kWordPictureWidth = 107;
inline constexpr int kWordPictureHeight = 99;
inline constexpr int kCheckButtonWidth = 57;
inline constexpr int kCheckButtonHeight = 60;
inline constexpr int kPaletteSquare = 28;
inline constexpr int kDiscSize = 50;
inline constexpr int kSpeakerSize = 40;

// Layout of activity n (1..10); activity 1 for a number outside.
const ActivityLayout& activityLayout(int n);

// Place of palette square i (0..12) of activity n; nothing when the activity has no palette.
std::optional<DesignPoint> paletteSquare(int n, int i);

// The palette's letters, in order: the accented letters of French, the apostrophe, then the two no
// French keyboard has a key of its own for, œ (cœur, sœur) and ù (où).
inline constexpr char kAccentLetters[] = "\xe2\xe9\xe8\xea\xeb\xee\xef\xf4\xfb\xe7'\x9c\xf9";
inline constexpr int kAccentCount = int(sizeof(kAccentLetters)) - 1;

} // namespace lexi
