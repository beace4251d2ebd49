/*
 * Provides the sample banks, the sample pupil and the simulated lessons that the targets share. A
 * target resets the globals, registers a pupil or reads one into G(), puts its own data in place,
 * then calls playLessons. That plans a lesson, lays out its activity, answers its words one by one
 * and ends it, checking between the steps that the slots still match the lesson list. After a
 * lesson the record is written and read back. The whole path works on the one G() and draws from
 * the one rng(), so the input that seeded the draws decides how the lesson goes.
 */
#include "session.h"

#include "harness.h"

#include "core/activities/bingo.h"
#include "core/activities/crane.h"
#include "core/activities/funfacts.h"
#include "core/activities/lettergrid.h"
#include "core/activities/puzzle.h"
#include "core/activities/tables.h"
#include "core/codec.h"
#include "core/data/pupilfile.h"
#include "core/data/sentencebank.h"
#include "core/data/wordbank.h"
#include "core/lesson/presentation.h"
#include "core/lesson/scheduler.h"
#include "core/lesson/scoring.h"
#include "core/reports/envelopes.h"
#include "core/shell/summary.h"
#include "core/state/globals.h"
#include "core/state/random.h"

#include <algorithm>

using namespace lexi;

namespace lexifuzz {

namespace {

// Words of two to fifteen letters, accents and circumflexes among them (the circumflex rule
// changes "î" and "û" but keeps "dû", "sûr" and "mûr").
const char* const kWords[] = {
    "le", "chat", "maison", "arbre", "école", "crayon", "cahier", "fenêtre", "aîné", "île", "flûte", "dû", "sûr",
    "mûre", "piqûre", "garçon", "élève", "hôpital", "château", "forêt", "août", "noël", "maïs", "bœuf", "cœur",
    "anticonstitué", "extraordinaire", "parapluie", "bibliothèque", "météorologique", "aujourd'hui",
    "ça", "où", "déjà", "très", "après", "bientôt", "goûter", "brûler", "connaître",
};

// Word w of the sample bank: the list above, then the same words with a letter added (never a
// digit, which no word holds), at most fifteen letters.
QByteArray sampleWord(int w) {
    // With 40 words in the list, word 45 is entry 5 plus the letter for 45 / 40 = 1: "crayonb".
    // The text is converted to one byte a letter before the cut at 15, so accents do not count
    // double. Among 300 words one letter at most is added, and the longest entries have 14, so the
    // cut removes nothing and the words stay distinct.
    const int n = int(sizeof(kWords) / sizeof(kWords[0]));
    QByteArray word = toCp1252(QString::fromUtf8(kWords[w % n]));
    for (int k = w / n; k > 0; k /= 26) word += char('a' + k % 26);
    return word.left(15);
}

constexpr int kSampleWords = 300;

// The width of a text as the screens measure it, near enough for the layouts.
double textWidth(const QByteArray& s) { return 8.0 * double(s.size()); }

// Decides in playLessons whether a saved lesson can be resumed: one slot without position,
// sentence or word is enough to say no.
bool slotsComplete(const Globals& g) {
    for (int k = 0; k < 10; ++k)
        if (g.SlotRecordPos[k] < 0 || g.SlotSentence[k].isEmpty() || g.SlotWord[k].isEmpty()) return false;
    return true;
}

// A slot the scheduler filled points at a record of the lesson list whose word has that sentence:
// the answers given on the slot are recorded on that record.
void checkSlotsPointAtTheirWords(const Globals& g, const char* when) {
    // Empty slots are passed over, since a lesson may fill fewer than ten. For the others the
    // expected sentence is rebuilt from the bank in the order needed for the comparison: line
    // breaks become blanks first, so that trimming also removes those at the ends.
    for (int k = 0; k < 10; ++k) {
        if (g.SlotWord[k].isEmpty()) continue;
        const int pos = g.SlotRecordPos[k];
        if (pos < 0 || pos + 3 >= g.LessonList.size()) fail(when, "slot position inside the lesson list");
        const int w = recordWord(g.LessonList, pos);
        if (w < 0) fail(when, "slot position on a record");
        QByteArray stored = sentenceOf(g.SentenceBankText, w);
        stored.replace('\r', ' ').replace('\n', ' '); // a line break in the bank shows as a blank
        const QByteArray shown = trimBlanks(g.NoCircumflex ? applyCircumflexRule(stored) : stored);
        if (shown != g.SlotSentence[k]) fail(when, "the slot's record is the record of the slot's word");
    }
}

// Answers yes to each lookup, so the picture search runs without picture files.
class EveryPicture : public PictureLookup {
public:
    bool hasPicture(int, int) const override { return true; }
};

// The lesson screen's set-up of the activity: returns the number of words the lesson asks.
int layOutActivity(Globals& g, int activity) {
    Random& r = rng();
    switch (activity) {
    case 1: {
        // The predicate refuses multiples of three, so the choice meets refused numbers as well as
        // accepted ones: 12 is refused, 13 accepted.
        chooseHiddenPicture(g.HiddenPictureIndex, r, [](int n) { return n % 3 != 0; });
        qint16 length = 0;
        const QByteArray field = fieldLetters(g, 1, r, &length);
        LEXI_FUZZ_CHECK(field.size() == 64, "the hidden drawing has 64 squares");
        return length;
    }
    case 6: {
        const QByteArray fact = funFact(chooseFunFact(g.FunFactIndex, r));
        LEXI_FUZZ_CHECK(!fact.isEmpty(), "a fun fact is shown");
        qint16 length = 0;
        const QByteArray field = fieldLetters(g, 6, r, &length);
        LEXI_FUZZ_CHECK(field.size() == 60, "the flowers are 60");
        return length;
    }
    case 2: {
        // The sort moves words between slots, which is why playLessons checks the slots again
        // after the layout.
        sortCraneSlots(g, [](const QByteArray& w) { return int(textWidth(w)); });
        // The length is the place of the last word of two letters or more, not a count: words in
        // slots 0 to 6 and in slot 8 give 9, and the loop in playLessons stops at the empty slot
        // 7.
        int length = 0;
        for (int s = 0; s < 10; ++s)
            if (g.SlotWord[s].size() > 1) length = s + 1;
        return length;
    }
    case 7: {
        const int length = lessonLengthFor(7, g);
        const BingoCard card = BingoCard::build(bingoWords(g, length), r);
        LEXI_FUZZ_CHECK(card.anywhere() <= kBingoCells, "the bingo card's letters fit its cells");
        return length;
    }
    default:
        return lessonLengthFor(activity, g);
    }
}

// One word on the lesson screen: its sentence cut into lines, its answer row and picture, the
// activity's pieces, then the answer.
void presentAndAnswer(Globals& g, int activity, LessonScreenState& st) {
    // Looks for the next slot whose sentence has an opening bracket with a closing one after it,
    // moving st.WordSlot past the others. Beyond slot 9 it returns with nothing answered.
    QByteArray sentence;
    while (true) {
        if (st.WordSlot < 0 || st.WordSlot > 9) return;
        sentence = g.SlotSentence[st.WordSlot] + ' ';
        const qsizetype open = sentence.indexOf('(');
        if (open >= 0 && sentence.indexOf(')', open) >= 0) break;
        ++st.WordSlot;
    }
    const int slot = st.WordSlot;
    // A reference: the word taken from the sentence replaces the one stored in the slot.
    QByteArray& word = g.SlotWord[slot];
    word = presentedWord(sentence);
    // The same n makes the gap in the text and the run of '#' given to the cutter, so the two
    // agree in length. At 8 units a character, the width of 400 holds 50 characters a line.
    const int n = gapLength(activity, int(word.size()));
    const QByteArray text = displayedText(g.SlotSentence[slot], n);
    const SentenceLayout cut = cutSentence(text, QByteArray(n, '#'), 400.0, textWidth);
    LEXI_FUZZ_CHECK(cut.lineCount >= 0, "a sentence cuts into lines");
    const AnswerBox box = answerBoxFor(activity, int(word.size()));
    LEXI_FUZZ_CHECK(box.maxLength <= 15, "an answer box takes at most 15 letters");
    LEXI_FUZZ_CHECK(initialAnswerLetters(word).size() == word.size(), "the answer row has a place per letter");
    // The lookup works on a copy, so the slot's word stays as presented.
    QByteArray shownWord = word;
    qint16 number = 0;
    findWordPicture(number, shownWord, g.WordBankText, EveryPicture());
    Random& r = rng();
    if (activity == 4) shuffledTray(std::min(int(word.size()), kPuzzleMaxPieces), r);
    if (activity == 10) LEXI_FUZZ_CHECK(poolLetters(word, r).size() == kPoolSize, "a word's pool has 15 tiles");

    // Presses a few seconds apart, as a pupil makes them.
    g.InputBusy = false;
    // Both presses carry the same time, 10.0, so the wait between them is imitated by clearing the
    // busy flag and the block by hand; otherwise a press could be refused instead of judged.
    st.CheckBlockedUntil = 0;
    if (beginCheck(st, 10.0) != PressResult::Judge) fail("a first press on Continue is judged", "beginCheck");
    // About three words in ten get one wrong answer before the right one.
    if (r.next() < 0.3) {
        scoreWrong(st);
        g.InputBusy = false;
        st.CheckBlockedUntil = 0;
        if (beginCheck(st, 10.0) != PressResult::Judge) fail("a press after a help is judged", "beginCheck");
    }
    scoreRight(st);
    g.InputBusy = false;
}

} // namespace

// Built once, at the first call, and kept for the life of the process. The check matters because
// lessonRecord is given w as the word's number in this bank.
const QByteArray& sampleSentenceBank() {
    static const QByteArray bank = [] {
        QByteArray b;
        for (int w = 0; w < kSampleWords; ++w) {
            const QByteArray sentence = "Dans cette phrase, le mot (" + sampleWord(w) + ") manque.";
            LEXI_FUZZ_CHECK(addSentence(b, sentence) == w, "the sample bank numbers its words in order");
        }
        return b;
    }();
    return bank;
}

// Only even words are entered, so the picture search meets both words it can find and words it
// cannot. The number stays within 1 to 1165: word 2 gets 15, word 168 gets 1 + 1176 % 1165 = 12.
const QByteArray& sampleWordBank() {
    static const QByteArray bank = [] {
        std::vector<std::pair<QByteArray, int>> entries;
        for (int w = 0; w < kSampleWords; w += 2) entries.push_back({sampleWord(w), 1 + (w * 7) % 1165});
        return wordBankBytes(entries);
    }();
    return bank;
}

int sampleWordCount() { return kSampleWords; }

// Overwrites both banks, the level range and the lesson list, so a target with its own bank or
// list must set it after this call. With words at 0 the list stays empty for the caller to fill.
// Past 300 the words repeat: w = 307 gives word 7, second argument 20, and the flag set because
// 307 % 7 is 6.
void registerSamplePupil(Globals& g, int words) {
    g.FirstName = "MARIE";
    g.LastName = "DUB\xc9";
    setNewPupilRecord(g, g);
    g.LevelFrom = 1;
    g.LevelTo = 3;
    g.SentenceBankText = sampleSentenceBank();
    g.WordBankText = sampleWordBank();
    g.LessonList.clear();
    for (int w = 0; w < words; ++w) g.LessonList += lessonRecord(w % kSampleWords, 1 + w % 36, w % 7 == 6);
}

// Needs the record and both banks in G() beforehand, and leaves the record there as the lessons
// changed it.
void playLessons(int lessons) {
    Globals& g = G();
    // Sign-in: the pupil's own activities, or those he picks on the activity choice.
    g.PupilSignedIn = true;
    // "0" stands for a pupil who picks his activities; he is given all ten.
    g.AllowedActivities = g.PupilActivities == "0" ? QByteArray("ABCDEFGHIJ") : g.PupilActivities;
    for (int lesson = 0; lesson < lessons; ++lesson) {
        // Worked out before planning, which may change these fields. A resumed lesson keeps slots
        // that came from the file and may not match the list, so the slot checks apply only to a
        // lesson planned afresh.
        const bool resumed = (g.LessonWordsDone > 0 || g.RepeatLesson) && slotsComplete(g);
        const LessonPlan plan = step("plan the next lesson", [&] { return planNextLesson(lesson == 0 ? 1 : 4); });
        if (plan != LessonPlan::OpenLesson) return;
        const int activity = g.CurrentActivity;
        LEXI_FUZZ_CHECK(activity >= 1 && activity <= 10, "a lesson has one of the ten activities");
        if (!resumed) checkSlotsPointAtTheirWords(g, "a planned lesson's slots point at their words");

        step("lay out and play the lesson", [&] {
            g.LessonLength = 0;
            g.HelpLimit = qint16(helpLimitFor(g.HelpLimitChoice));
            g.LessonLength = qint16(layOutActivity(g, activity));
            if (!resumed)
                checkSlotsPointAtTheirWords(g, "the slots still point at their words once the activity laid them out");
            LessonScreenState st;
            // A resumed lesson goes on where it stopped: with three words done, it starts at slot
            // 3.
            st.WordSlot = g.LessonWordsDone;
            // The count of words done is read afresh each turn. The limit of ten turns ends the
            // loop even when a turn answers nothing and that count stands still.
            for (int words = 0; words < 10; ++words) {
                const int done = g.LessonWordsDone;
                if (done >= g.LessonLength || done < 0 || done > 10 || g.SlotWord[done].isEmpty()) break;
                presentAndAnswer(g, activity, st);
            }
            if (g.RepeatLesson) endRepeatedLesson(g);
            else applyLessonEnd(g);
            // The summary and the caption are built only to run their code on this record; their
            // texts are dropped.
            dailySummaryText(g, g.WordProgress);
            masteredTotalCaption(countMastered(g.WordProgress));
        });
        checkRecordReadsBack("a lesson played");
    }
}

// Compares the pupil's record only, not the banks or the session's settings. A field added to the
// file belongs here too: if the writer drops it, both writings have the same bytes and only this
// comparison shows the loss.
bool sameRecord(const Globals& a, const Globals& b) {
    for (int k = 0; k < 10; ++k)
        if (a.SlotRecordPos[k] != b.SlotRecordPos[k] || a.SlotSentence[k] != b.SlotSentence[k] ||
            a.SlotWord[k] != b.SlotWord[k])
            return false;
    return a.FirstName == b.FirstName && a.LastName == b.LastName && a.LessonWordsDone == b.LessonWordsDone &&
           a.CurrentActivity == b.CurrentActivity && a.PupilOptionalWords == b.PupilOptionalWords &&
           a.LessonList == b.LessonList && a.PupilActivities == b.PupilActivities && a.LevelTo == b.LevelTo &&
           a.PupilLongDisplay == b.PupilLongDisplay && a.HiddenPictureIndex == b.HiddenPictureIndex &&
           a.LevelFrom == b.LevelFrom && a.EnvelopeTotal == b.EnvelopeTotal && a.WordProgress == b.WordProgress &&
           a.LevelsChosen == b.LevelsChosen && a.RepeatLesson == b.RepeatLesson && a.HelpedSlots == b.HelpedSlots &&
           a.FunFactIndex == b.FunFactIndex;
}

// Reads into a fresh Globals, so a value missing from the file cannot be hidden by the one in G().
// The last check, on the bytes, also catches differences in the file that sameRecord does not
// compare.
void checkRecordReadsBack(const char* after) {
    const QByteArray bytes = step("write the pupil's file", [] { return pupilFileBytes(G()); });
    Globals back;
    const ReadOutcome read = step("read the pupil's file", [&] { return parsePupilFile(bytes, back, false); });
    if (!read.ok()) fail(after, "the pupil's file written afterwards reads back whole");
    if (!sameRecord(G(), back)) fail(after, "the pupil's file written afterwards reads back the same");
    if (pupilFileBytes(back) != bytes) fail(after, "the file read back is written again byte for byte");
}

} // namespace lexifuzz
