/*
 * Chooses the class that runs an activity and builds it for a lesson screen. Two static tables
 * share one index, the activity number minus one: a fixed table and a writable one whose filled
 * slots win. The choice is made at each creation, so a replacement affects only activities created
 * after it.
 */
#include "ui/activities/catalogue.h"

#include "core/activities/catalogue.h"
#include "ui/activities/activity.h"
#include "ui/activities/bingo/bingo.h"
#include "ui/activities/board/lightedboard.h"
#include "ui/activities/crane/crane.h"
#include "ui/activities/firtree/firtree.h"
#include "ui/activities/lettergrid/lettergrid.h"
#include "ui/activities/puzzle/puzzle.h"
#include "ui/activities/strips/strips.h"
#include "ui/activities/tables/tables.h"

#include <array>

namespace lexi::ui {

namespace {

// LetterGrid and Strips each serve two activities, so the number passed on is what tells their
// instances apart.
template <class T> ActivityFactory module() {
    return [](LessonScreen& screen, int number) -> std::unique_ptr<Activity> {
        return std::make_unique<T>(screen, number);
    };
}

const std::array<ActivityFactory, kActivityCount>& modules() {
    static const std::array<ActivityFactory, kActivityCount> table = [] {
        std::array<ActivityFactory, kActivityCount> t;
        t[0] = module<LetterGrid>();   // 1 "Le dessin caché"
        t[1] = module<Crane>();        // 2 "La grue"
        t[2] = module<LightedBoard>(); // 3 "Le panneau lumineux"
        t[3] = module<Puzzle>();       // 4 "Le casse-tête"
        t[4] = module<Strips>();       // 5 "Les ballons"
        t[5] = module<LetterGrid>();   // 6 "Les fleurs"
        t[6] = module<Bingo>();        // 7 "Le Bingo"
        t[7] = module<Strips>();       // 8 "Les canards"
        t[8] = module<FirTree>();      // 9 "Le sapin"
        t[9] = module<Tables>();       // 10 "Les tableaux"
        return t;
    }();
    return table;
}

// Slots start as empty functions, which test false and so leave the fixed table in charge.
std::array<ActivityFactory, kActivityCount>& replacements() {
    static std::array<ActivityFactory, kActivityCount> table;
    return table;
}

} // namespace

std::unique_ptr<Activity> createActivity(LessonScreen& screen, int n) {
    if (n < 1 || n > kActivityCount) return nullptr;
    // For n = 7 this reads slot 6: the replacement if one is set, otherwise Bingo. The range check
    // above keeps n = 0 from indexing before the table.
    const ActivityFactory& f = replacements()[n - 1] ? replacements()[n - 1] : modules()[n - 1];
    return f(screen, n);
}

void setActivityFactory(int n, ActivityFactory factory) {
    if (n < 1 || n > kActivityCount) return;
    replacements()[n - 1] = std::move(factory);
}

} // namespace lexi::ui
