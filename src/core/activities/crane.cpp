#include "core/activities/crane.h"

#include "core/state/pupilrecord.h"
#include "core/state/random.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace lexi {

namespace {
// Below this the trolley stands over the tower (the storeys are at most 240 wide around x 128).
constexpr int kOverTowerBelow = 251;
} // namespace

int craneBoxWidth(int textWidth) {
    const int t = std::min(textWidth + 40, 224);
    return t < 100 ? 80 : t;
}

int craneLoadWidth(int textWidth) {
    return craneBoxWidth(textWidth) + 16;
}

double storeyLeft(int textWidth) {
    return kTowerMiddle - craneLoadWidth(textWidth) / 2.0;
}

int storeyTop(int slot) {
    return 295 - 24 * slot;
}

void sortCraneSlots(PupilRecord& g, const std::function<int(const QByteArray& word)>& textWidth) {
    struct Slot {
        int width;
        QByteArray word, stored, sentence;
        qint32 record; // as wide as SlotRecordPos: a long lesson list keeps its offsets
    };
    std::vector<int> places;
    std::vector<Slot> taking;
    for (int s = 0; s < 10; ++s) {
        const int w = textWidth(g.SlotWord[s]);
        if (w <= 10) continue;
        places.push_back(s);
        taking.push_back({w, g.SlotWord[s], g.SlotWordAsStored[s], g.SlotSentence[s], g.SlotRecordPos[s]});
    }
    std::stable_sort(taking.begin(), taking.end(),
                     [](const Slot& a, const Slot& b) { return a.width > b.width; });
    for (size_t k = 0; k < places.size(); ++k) {
        const int s = places[k];
        g.SlotWord[s] = std::move(taking[k].word);
        g.SlotWordAsStored[s] = std::move(taking[k].stored);
        g.SlotSentence[s] = std::move(taking[k].sentence);
        g.SlotRecordPos[s] = taking[k].record;
    }
}

void CraneMotion::bringLoad(int textWidth) {
    x = kCraneStartX;
    direction = -1;
    // The load hangs centred under the cable: its right edge is then at x + 79 + width / 2.
    target = int(roundHalfEven(kBaseRight - kCableOffset - craneLoadWidth(textWidth) / 2.0));
    loadTop = loadTarget = kLoadStartTop;
    frame = 0;
}

CraneMotion::Stop CraneMotion::stepSideways() {
    x = direction < 0 ? std::max(x - kCraneStride, target) : std::min(x + kCraneStride, target);
    if (x != target) return Stop::Moving;
    if (target > kCraneStartX) return Stop::Gone;
    if (target < kOverTowerBelow) return Stop::OverTower;
    return Stop::Arrived;
}

void CraneMotion::startHoist(int storeyTopY) {
    loadTarget = storeyTopY - 10;
    frame = 0;
}

bool CraneMotion::stepHoist(int textWidth) {
    if (loadTop != loadTarget) {
        loadTop = loadTop > loadTarget ? std::max(loadTop - kHoistStride, loadTarget) : loadTarget;
        ++frame;
    }
    if (loadTop != loadTarget) return false;
    // Over the storey's middle: its left edge plus half its width, less the cable's offset.
    direction = -1;
    target = int(roundHalfEven(storeyLeft(textWidth) + craneLoadWidth(textWidth) / 2.0 - kCableOffset));
    return true;
}

void CraneMotion::leave() {
    direction = +1;
    target = kCraneLeaveX;
}

} // namespace lexi
