/*
 * Deals the shuffled letter pool of a word and converts between slots, letter positions and pixels
 * for the two tables.
 */
#include "core/activities/tables.h"

#include "core/state/random.h"

#include <utility>

namespace lexi {

namespace {
const QByteArray kPoolFiller = "estdr\xe9mnoa\xe8iestd";
constexpr int kExchanges = 30;
} // namespace

// A word longer than the pool loses its end before the shuffle.
QByteArray poolLetters(const QByteArray& word, Random& r) {
    // The filler alone is longer than the pool, so the pool is always full.
    QByteArray pool = (word + kPoolFiller).left(kPoolSize);
    for (int k = 0; k < kExchanges; ++k) {
        const int a = drawOneTo(r, kPoolSize);
        const int b = drawOneTo(r, kPoolSize);
        std::swap(pool[a - 1], pool[b - 1]);
    }
    return pool;
}

int tableLeft(int slot) {
    return slot <= 4 ? 37 : 357;
}

int tableRowY(int slot) {
    // Slots 2 and 7 share the row at y 79, one in each table.
    return 33 * (slot % 5) + 13;
}

DesignPoint tableRowPlace(int slot, int position) {
    return {tableLeft(slot) + kTileWidth * position - 8, tableRowY(slot)};
}

DesignPoint poolPlace(int slot, int place) {
    return {tableLeft(slot) + 17 * place, kPoolY};
}

int tableRowPosition(int slot, int left) {
    // Undoes tableRowPlace: position 3 of slot 0 stands at 77, and (77 - 37 - 8) / 16 + 1 gives 3
    // again.
    return int(roundHalfEven(double(left - tableLeft(slot) - 8) / kTileWidth)) + 1;
}

} // namespace lexi
