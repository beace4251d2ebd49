// The sentence bank "phrases.mot": read whole at start-up. The scheduler takes each lesson word's
// sentence from it and the lesson shows the sentence with the word blanked out; the sentence
// editor scans its words, replaces and adds records, and writes it back whole.
#include "harness.h"
#include "session.h"

#include "core/data/sentencebank.h"
#include "core/lesson/scheduler.h"
#include "core/state/globals.h"

#include <algorithm>

using namespace lexi;

namespace lexifuzz {

namespace {

QByteArray bankOf(const std::vector<QByteArray>& sentences) {
    QByteArray bank;
    for (const QByteArray& s : sentences) addSentence(bank, s);
    return bank;
}

// The sentence editor's changes: an existing record replaced, then a new word added after the last
// one.
void edit(const QByteArray& bank, int record) {
    QByteArray edited = bank;
    const QByteArray replacement = "Le (lapin) mange une carotte.";
    step("replace a sentence", [&] { replaceSentence(edited, record, replacement); });
    LEXI_FUZZ_CHECK(sentenceOf(edited, record) == padRecord(replacement), "the record holds its new sentence");
    LEXI_FUZZ_CHECK(edited.left(qsizetype(record) * kSentenceRecord) == bank.left(qsizetype(record) * kSentenceRecord),
                    "the records before the one replaced are kept");
    LEXI_FUZZ_CHECK(edited.mid(qsizetype(record + 1) * kSentenceRecord) == bank.mid(qsizetype(record + 1) * kSentenceRecord),
                    "the records after the one replaced are kept");
    const QByteArray added = "Voici une (nouvelle) phrase pour un mot.";
    const int n = step("add a sentence", [&] { return addSentence(edited, added); });
    LEXI_FUZZ_CHECK(n >= 0 && sentenceOf(edited, n) == padRecord(added), "the new word has its record");
    LEXI_FUZZ_CHECK(edited.size() % kSentenceRecord == bank.size() % kSentenceRecord || edited.size() % kSentenceRecord == 0,
                    "records stay whole");
}

} // namespace

std::vector<Seed> seeds() {
    return {
        {"sample-bank", sampleSentenceBank()},
        {"three-words", bankOf({"Le (chien) aboie dans la cour.", "Un (arbre) pousse au jardin.",
                                "Nous habitons une (maison) blanche."})},
        {"eighty-characters", bankOf({"Une phrase de quatre-vingts caract\xe8res pile, avec son mot (extraordinaire) ici."})},
    };
}

void fuzzOne(const QByteArray& data) {
    resetAllGlobals();
    hooks() = Hooks();
    seedRandomFrom(data);
    Globals& g = G();

    // The editors' word list, and each word's record found again from its text.
    const std::vector<BankWord> words = step("list the bank's words", [&] { return scanBankWords(data); });
    for (size_t k = 0; k < words.size() && k < 40; ++k) {
        const QByteArray sentence = sentenceOf(data, words[k].number);
        wordOfSentence(sentence);
        const int record = step("find a word's record", [&] { return recordOfWord(data, words[k].word); });
        LEXI_FUZZ_CHECK(record >= 0 && qsizetype(record) * kSentenceRecord < data.size(),
                        "a word of the list is found in a record of the bank");
    }
    // The editor replaces the record of a word it found.
    if (!words.empty()) edit(data, recordOfWord(data, words[qHash(data) % words.size()].word));

    // A pupil whose list holds the bank's first words works on them.
    registerSamplePupil(g, 0);
    g.SentenceBankText = data;
    const int records = int(std::min<qsizetype>(data.size() / kSentenceRecord + 1, 60));
    for (int w = 0; w < records; ++w) g.LessonList += lessonRecord(w, 1 + w % 36, false);
    playLessons(2);
}

} // namespace lexifuzz
