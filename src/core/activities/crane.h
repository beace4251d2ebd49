#pragma once
// "La grue": the lesson's words sorted from the widest to the narrowest, the tower of words they
// make (one storey per word, storey 0 at the bottom), and the crane's moves: in from the right with
// the load, hoist, carry over the tower, set down, out to the right. Positions are design pixels.
#include <QByteArray>
#include <functional>

namespace lexi {

struct PupilRecord;

inline constexpr int kCraneStartX = 640;  // the trolley comes in from here
inline constexpr int kCraneLeaveX = 650;  // and leaves to here, out of sight
inline constexpr int kCraneStride = 12;   // per tick, sideways
inline constexpr int kHoistStride = 8;    // per tick, upwards
inline constexpr int kCableOffset = 79;   // from the trolley's left edge to the cable
inline constexpr int kLoadStartTop = 285; // top of the load when the trolley brings it
inline constexpr int kLoadHeight = 34;
inline constexpr int kLoadSetDownHeight = 8; // only the hook bar stays once the word is set down
inline constexpr int kStoreyHeight = 25;
inline constexpr int kTowerMiddle = 128;
inline constexpr int kBaseRight = 515;       // the load's right edge stops above the base's edge
inline constexpr int kSidewaysInterval = 60; // ms per tick, bringing and carrying
inline constexpr int kLeavingInterval = 30;  // ms per tick, leaving empty

// The answer box's width for a word whose text is `textWidth` wide in the screen's font: a margin
// of 40, at most 224, and never under 100 (a narrow word gets 80). The load and the word's storey
// are 16 wider.
int craneBoxWidth(int textWidth);
int craneLoadWidth(int textWidth);

// The storey of slot s: left edge (may fall on a half pixel), top.
double storeyLeft(int textWidth);
int storeyTop(int slot);

// Sorts the lesson's slots from the widest word to the narrowest, so the tower narrows upwards.
// Only words wider than 10 take part; words of equal width keep their order (so a lesson resumed
// from the pupil's file is sorted as it was), and the other slots keep their places. A slot moves
// with its word, stored spelling, sentence and lesson-list position.
void sortCraneSlots(PupilRecord& g, const std::function<int(const QByteArray& word)>& textWidth);

// The crane's motion, tick by tick. Every target is a whole design pixel, so each move ends.
struct CraneMotion {
    int x = kCraneStartX; // the trolley's left edge
    int direction = -1;   // -1 moving left, +1 moving right
    int target = 0;       // where the trolley stops
    int loadTop = kLoadStartTop;
    int loadTarget = kLoadStartTop;
    int frame = 0; // alternates the trolley's two pictures while hoisting

    enum class Stop {
        Moving,
        Arrived,   // brought the load for a new word
        OverTower, // stands over the word's storey: set the word down, leave
        Gone,      // out of sight to the right: next word
    };

    // A new word of that width: in from the right until the load's right edge is above the base's.
    void bringLoad(int textWidth);
    // One tick sideways.
    Stop stepSideways();
    // The word is right: lift the load from where it hangs to just above its storey.
    void startHoist(int storeyTopY);
    // One tick of hoisting; true once the load is up, the carry towards the storey then set.
    bool stepHoist(int textWidth);
    // The word is set down: leave to the right.
    void leave();
};

} // namespace lexi
