/*
 * Turns the count of baubles already hung into a position on the tree, and a distance into a
 * number of animation steps.
 */
#include "core/activities/firtree.h"

#include "core/state/random.h"

#include <QByteArray>
#include <algorithm>

namespace lexi {

namespace {
// Three digits per spot.
const char kSpotX[] =
    "032240304112240088192136192064200056192304192144232088136112128248168000280160072088040096"
    "192264168144104016232208112232072160320136056288160272144216048264128208128232168200264104"
    "176216064168280176168142076184112208132106218092206252052264";
const char kSpotY[] =
    "264120312072216304104184384168280392160384030248344216120344032296200368208296256120336400"
    "336168056376152312184240256400360152360088288272016320336144208248296072224256120208376192"
    "232304328088352264360052192308104360156372104276182342240278";
// The extra byte is the closing nul; a digit lost from either table stops the build.
static_assert(sizeof(kSpotX) == 3 * kTreeSpots + 1 && sizeof(kSpotY) == 3 * kTreeSpots + 1);
} // namespace

// Wrapping makes any counter valid: 0, 80 and -80 all give (32, 264).
DesignPoint treeSpot(int q) {
    const int k = nextSpot(q);
    return {QByteArray(kSpotX + 3 * k, 3).toInt(), QByteArray(kSpotY + 3 * k, 3).toInt()};
}

// With 300 pixels to cover at stride 35, 8.57 rounds to 9 steps.
int baubleFlightSteps(int startX, int spotX, int stride) {
    const long steps = roundHalfEven(double(startX - spotX) / std::max(1, stride));
    return steps < 1 ? 1 : int(steps);
}

} // namespace lexi
