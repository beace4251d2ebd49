/*
 * Builds the shuffled letters of the two grid activities, picks the number of the picture or fact
 * behind them and computes lesson lengths. fieldLetters and lessonLengthFor both count words
 * through fittingSlots, so they agree for the same record. The two choose functions bring the
 * caller's index into range and write it back, but do not advance it past the entry they return.
 */
#include "core/activities/lettergrid.h"

#include "core/codec.h"
#include "core/state/pupilrecord.h"
#include "core/state/sizes.h"
#include "core/state/random.h"

#include <utility>

namespace lexi {

namespace {

// The 47 pictures that make good hidden drawings, four digits each.
const char kHiddenPictures[] =
    "00010156037601180097006700630272028311451133111711091098108710761057106710200960089505290803"
    "079607800697066506470639101806240599058805400234046904570405039003390335030600500293026202421008";

// The most frequent letters of French words, so the field looks like a field of words.
const QByteArray kFiller = "estdr\xe9mnoa";

// Both limits lie below the field sizes of 60 and 64, so at least 3 or 4 filler letters remain.
int lettersLimit(int activity) { return activity == 6 ? 57 : 60; }

// Number of slots from slot 0 whose words fit together in the limit.
int fittingSlots(const PupilRecord& g, int limit) {
    int letters = 0;
    int count = 0;
    for (int s = 0; s < 10; ++s) {
        const int n = int(g.SlotWord[s].size());
        // An empty slot ends the run even if later slots hold words. With limit 57, words of 30,
        // 20 and 10 letters give 2, as the third would reach 60.
        if (n == 0 || letters + n > limit) break;
        letters += n;
        count = s + 1;
    }
    return count;
}

} // namespace

int hiddenPictureNumber(int entry) {
    if (entry < 1 || entry > kHiddenPictureCount) return 0;
    return QByteArray(kHiddenPictures + 4 * (entry - 1), 4).toInt();
}

QByteArray fieldLetters(const PupilRecord& g, int activity, Random& r, qint16* lessonLength) {
    const int taken = fittingSlots(g, lettersLimit(activity));
    QByteArray field;
    for (int s = 0; s < taken; ++s)
        field += s < g.LessonWordsDone ? QByteArray(g.SlotWord[s].size(), ' ') : g.SlotWord[s];
    const int size = activity == 6 ? 60 : 64;
    // The filler has 10 letters, so 80 or 70 of them fill the field even when no word was taken.
    field += kFiller.repeated(activity == 6 ? 8 : 7);
    field.truncate(size);
    for (int k = 0; k < 300; ++k) {
        const int a = drawOneTo(r, size);
        const int b = drawOneTo(r, size);
        std::swap(field[a - 1], field[b - 1]);
    }
    if (lessonLength) *lessonLength = qint16(taken);
    return field;
}

int chooseHiddenPicture(qint16& hiddenPictureIndex, Random& r,
                        const std::function<bool(int pictureNumber)>& exists) {
    if (hiddenPictureIndex < 1) hiddenPictureIndex = qint16(drawOneTo(r, kHiddenPictureCount));
    if (hiddenPictureIndex > kHiddenPictureCount) hiddenPictureIndex = 1;
    for (int tries = 0; tries < kHiddenPictureCount; ++tries) {
        const int picture = hiddenPictureNumber(hiddenPictureIndex);
        if (exists(picture)) return picture;
        // Entry 46 leads to 47 and 47 back to 1, so the loop tries each entry once from any start.
        hiddenPictureIndex = qint16(hiddenPictureIndex % kHiddenPictureCount + 1);
    }
    return 0;
}

int chooseFunFact(qint16& funFactIndex, Random& r) {
    if (funFactIndex < 1) funFactIndex = qint16(drawOneTo(r, kFunFactCount));
    if (funFactIndex > kFunFactCount) funFactIndex = 1;
    return funFactIndex;
}

int lessonLengthFor(int activity, const PupilRecord& g) {
    int length = 0;
    switch (activity) {
    case 1:
    case 6:
        return fittingSlots(g, lettersLimit(activity));
    case 2:
        // The last word long enough decides, so shorter ones before it still count: sizes 5, 1 and
        // 4 give 3.
        for (int s = 0; s < 10; ++s)
            if (g.SlotWord[s].size() > 1) length = s + 1;
        return length;
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
        for (int s = 0; s < 10; ++s)
            if (!trimBlanks(g.SlotSentence[s]).isEmpty()) length = s + 1;
        return length;
    default:
        return 0;
    }
}

} // namespace lexi
