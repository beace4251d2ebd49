/*
 * Holds the screen layouts of the ten activities in one table and answers lookups in it. The table
 * is filled by makeTable when activityLayout is first called, and is only read after that.
 * Activities 3, 5, 7, 8 and 9 start from typingLayout and then change what differs, while the
 * others fill a default entry field by field. Entry n - 1 must describe activity n, since
 * activityLayout finds it by position and not by its number field. paletteSquare goes through
 * activityLayout too, so it follows the same rule for numbers out of range.
 */
#include "core/activities/catalogue.h"

#include <array>

namespace lexi {

namespace {

using namespace colours;

// The literal is cut after \xc9 because the next letter, c, is also a hexadecimal digit and would
// be read as part of the escape. The other cuts before "crire" and "ce" in these texts are there
// for the same reason.
const QByteArray kWriteTheWord = "\xc9"
                                 "crire le mot qui manque dans la phrase.";
const QByteArray kFindTheWord = "Trouver le mot qui manque dans la phrase.";

// The typing activities share one shape of layout: four sentence lines from (x, y), the answer
// box in the gap, the instruction Label2(4) above them.
ActivityLayout typingLayout(int n, const char* name, int x, int y, int sentenceWidth, DesignPoint check,
                            DesignPoint picture, DesignRect instruction) {
    ActivityLayout l;
    l.number = n;
    l.name = name;
    l.entry = AnswerEntry::SentenceBox;
    l.sentenceInLines = true;
    // The label is 15 wider than the width at which lines are cut: 420 gives 435. Its height
    // equals lineStep, so the lines touch without overlapping; in activity 3 they stand at y 194,
    // 226, 258 and 290.
    l.sentence = {x, y, sentenceWidth + 15, 32};
    l.lineStep = 32;
    l.sentenceWidth = sentenceWidth;
    l.checkButton = check;
    l.picture = picture;
    l.instructions = {{4, instruction, kWriteTheWord}};
    // The disc is on for this whole group, at the place activities 1, 4 and 6 also use. Activity 7
    // turns it off again and activity 9 moves it.
    l.counterDisc = true;
    l.disc = {16, 362};
    return l;
}

std::array<ActivityLayout, kActivityCount> makeTable() {
    std::array<ActivityLayout, kActivityCount> t;

    // Fields not assigned keep the defaults of ActivityLayout. Here the entry stays Clicks, the
    // background cyan and the palette empty, so paletteSquare finds nothing for this activity.
    ActivityLayout& a1 = t[0];
    a1.number = 1;
    a1.name = "Le dessin cach\xe9";
    a1.sentence = {310, 206, 340, 100};
    a1.sentenceWidth = 310;
    a1.checkButton = {293, 358};
    a1.picture = {415, 108};
    a1.pointerTarget = DesignPoint{320, 317};
    a1.instructions = {{1,
                        {312, 10, 310, 80},
                        kFindTheWord + "\r\n\xc9"
                                       "crire ensuite ce mot en cliquant sur les lettres de la grille."},
                       {2, {392, 356, 300, 40}, "Pour enlever une lettre,\r\ncliquer dessus."}};
    a1.counterDisc = true;
    a1.disc = {16, 362};

    ActivityLayout& a2 = t[1];
    a2.number = 2;
    a2.name = "La grue";
    a2.entry = AnswerEntry::CraneBox;
    a2.sentence = {122, 319, 390, 75};
    a2.sentenceColour = kWhite;
    a2.sentenceWidth = 360;
    a2.checkButton = {524, 358};
    a2.picture = {8, 328};
    a2.instructions = {{1,
                        {8, 15, 310, 80},
                        "\xc9"
                        "crire le mot qui manque."}};
    // ô and û are squares 7 and 8, at 125 + 34 x 7 = 363 and 397. The second row therefore starts
    // at 363, and lies one step of 34 lower.
    a2.palette = {{0, 11, 125, 393}, {11, 2, 363, 427}}; // œ and ù under ô and û

    // This assignment replaces the whole entry, so changes to single fields must come after it,
    // here and for the other typing activities.
    t[2] = typingLayout(3, "Le panneau lumineux", 120, 194, 420, {578, 215}, {8, 195}, {180, 156, 310, 0});
    t[2].palette = {{0, 13, 140, 375}};

    ActivityLayout& a4 = t[3];
    a4.number = 4;
    a4.name = "Le casse-t\xeate";
    a4.sentence = {120, 70, 450, 100};
    a4.sentenceWidth = 425;
    a4.checkButton = {578, 75};
    a4.picture = {8, 75};
    a4.instructions = {{4,
                        {8, 28, 640, 0},
                        "Placer les morceaux en ordre afin d'\xe9"
                        "crire le mot qui manque dans la phrase."},
                       {5,
                        {180, 390, 300, 0},
                        "Pour d\xe9placer une pi\xe8"
                        "ce, cliquer dessus."}};
    a4.counterDisc = true;
    a4.disc = {16, 362};

    t[4] = typingLayout(5, "Les ballons", 120, 172, 420, {578, 195}, {8, 175}, {180, 138, 310, 0});
    t[4].background = kLightGrey;
    t[4].greyMainWindow = true;
    t[4].palette = {{0, 13, 160, 310}};

    ActivityLayout& a6 = t[5];
    a6.number = 6;
    a6.name = "Les fleurs";
    a6.background = kFlowerBed;
    a6.sentence = {120, 210, 520, 90};
    a6.sentenceWidth = 495;
    a6.checkButton = {510, 358};
    a6.quitButton = DesignRect{578, 358, 55, 60};
    a6.picture = {8, 192};
    a6.pointerTarget = DesignPoint{320, 307};
    a6.instructions = {{1,
                        {130, 172, 500, 80},
                        kFindTheWord + "\r\n\xc9"
                                       "crire ensuite ce mot en cliquant sur les fleurs ci-dessus."},
                       {2, {170, 357, 400, 30}, "Pour enlever une lettre, cliquer dessus."}};
    a6.counterDisc = true;
    a6.disc = {16, 362};

    t[6] = typingLayout(7, "Le Bingo", 4, 40, 296, {250, 358}, {105, 200}, {10, 16, 330, 0});
    t[6].background = kLightGrey;
    t[6].sentenceBold = false;
    t[6].quitButton = DesignRect{8, 358, 49, 57};
    t[6].palette = {{0, 11, 3, 300}, {11, 2, 199, 328}}; // œ and ù under ô and û
    // The same as the side of a square, so the squares touch: 0 to 10 cover x 3 to 311. The second
    // row's start depends on this step, as 3 + 28 x 7 = 199 puts œ under ô; change them together.
    t[6].paletteStep = 28;
    // Undoes what typingLayout set; the disc's place stays filled in but the flag is off.
    t[6].counterDisc = false;

    t[7] = typingLayout(8, "Les canards", 120, 80, 420, {578, 105}, {8, 85}, {180, 38, 310, 0});
    t[7].background = kLightGrey;
    t[7].greyMainWindow = true;
    t[7].palette = {{0, 13, 140, 220}};

    // The top row of this palette is made of three pieces that join at the step of 34: œ at 336,
    // squares 0 to 4 from 370 to 506, then ù at 540. Moving one piece means moving the others.
    t[8] = typingLayout(9, "Le sapin", 295, 26, 325, {578, 222}, {410, 295}, {325, 6, 330, 0});
    t[8].background = kLightGrey;
    // œ and ù widen the first row on both sides; it stays centred over the second.
    t[8].palette = {{0, 5, 370, 220}, {5, 6, 350, 254}, {11, 1, 336, 220}, {12, 1, 540, 220}};
    t[8].paletteColour = kDarkBlue;
    t[8].disc = {584, 294};
    t[8].discColour = kDarkBlue;

    ActivityLayout& a10 = t[9];
    a10.number = 10;
    a10.name = "Les tableaux";
    a10.sentence = {128, 348, 440, 80};
    // The smaller text goes with a line distance of 24 instead of 26 and a gap marker of 51
    // instead of 55, so these values belong together.
    a10.sentencePoints = 12;
    a10.sentenceWidth = 415;
    a10.gapLineStep = 24;
    a10.gapMarkerWidth = 51;
    a10.checkButton = {456, 225};
    a10.picture = {8, 340};
    // The last two values replace the default 10.5 points and bold type for this label.
    a10.instructions = {
        {1,
         {38, 213, 250, 120},
         kFindTheWord +
             "\r\n\xc9"
             "crire ensuite ce mot en cliquant sur les lettres. Pour redescendre une lettre, cliquer dessus.",
         10,
         false}};
    // The speaker goes beside the word's picture, where nothing else stands at any size.
    const DesignPoint speakers[kActivityCount] = {
        {528, 108}, // 1: right of the picture
        {8, 230},   // 2: above the crane's base
        {8, 300},   // 3: under the picture
        {8, 180},   // 4: under the picture
        {8, 280},   // 5: under the picture
        {8, 297},   // 6: under the picture
        {60, 200},  // 7: left of the picture
        {8, 190},   // 8: under the picture
        {523, 295}, // 9: right of the picture
        {24, 296},  // 10: between the legs of the first table, above the picture
    };
    // Done last because the whole-entry assignments above would wipe a speaker set earlier. Here n
    // counts from 0, so speakers[0] belongs to activity 1.
    for (int n = 0; n < kActivityCount; ++n)
        t[n].speaker = speakers[n];
    return t;
}

} // namespace

const ActivityLayout& activityLayout(int n) {
    // Built one time, on the first call; later calls hand out references to the same entries,
    // which stay valid while the program runs.
    static const std::array<ActivityLayout, kActivityCount> table = makeTable();
    return table[(n >= 1 && n <= kActivityCount) ? n - 1 : 0];
}

std::optional<DesignPoint> paletteSquare(int n, int i) {
    const ActivityLayout& l = activityLayout(n);
    // Rows are searched by the range of squares they hold, not by their place on the screen. In
    // activity 9, square 7 falls in the row of squares 5 to 10 and gets x 350 + 34 x 2 = 418. An
    // index in no row, such as -1 or 13, falls through to the empty result.
    for (const PaletteRow& row : l.palette)
        if (i >= row.first && i < row.first + row.count)
            return DesignPoint{row.x + l.paletteStep * (i - row.first), row.y};
    return std::nullopt;
}

} // namespace lexi
