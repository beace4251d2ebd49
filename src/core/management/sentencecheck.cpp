/*
 * Judges a typed sentence byte by byte and, separately, finds text the bank's code page cannot
 * hold. checkSentence stops at the first test that fails, so each later test may rely on what the
 * earlier ones have proved. firstUnwritable and unwritableText work on Unicode text instead: one
 * finds the character, the other words the refusal around it.
 */
#include "core/management/sentencecheck.h"

#include "core/codec.h"

namespace lexi {

SentenceCheck checkSentence(const QByteArray& sentence, const QByteArray& currentWord, bool newWord,
                            const std::function<bool(const QByteArray&)>& listed, const QByteArray& crlf) {
    SentenceCheck c;
    auto fail = [&c](SentenceVerdict v, const QByteArray& message) {
        c.verdict = v;
        c.message = message;
        return c;
    };
    if (sentence.isEmpty()) {
        if (newWord) return fail(SentenceVerdict::Abandoned, {});
        // The literal is split after \xe9 because a hex escape swallows every hex digit that
        // follows, and the c of "crit" is one.
        return fail(SentenceVerdict::Empty, "Le mot \xab " + currentWord + " \xbb doit \xeatre d\xe9" "crit dans une phrase." +
                                                crlf + crlf +
                                                "Dans cette phrase, le mot doit \xeatre plac\xe9 entre parenth\xe8ses.");
    }
    // Bytes are counted, parentheses and blanks included; exactly 20 passes.
    if (sentence.size() < kMinSentence)
        return fail(SentenceVerdict::TooShort, "La phrase est trop courte." + crlf + crlf +
                                                   "Une phrase doit compter au moins 20 caract\xe8res.");
    const qsizetype open = sentence.indexOf('('), close = sentence.indexOf(')');
    if (open < 0 || close < 0)
        return fail(SentenceVerdict::NoParentheses, "Le mot \xab " + currentWord +
                                                        " \xbb doit \xeatre plac\xe9 entre parenth\xe8ses." + crlf + crlf +
                                                        "Exemple : Le (chien) du voisin jappe souvent.");
    // Past this test, open and close mark the only pair, so the text between them is unambiguous.
    if (sentence.count('(') != 1 || sentence.count(')') != 1)
        return fail(SentenceVerdict::SeveralParentheses, "Seulement un mot doit \xeatre plac\xe9 entre parenth\xe8ses.");
    // ")mot(" passes the count above; its word stays empty and it is refused below as WordLength.
    const bool inOrder = close > open;
    c.word = inOrder ? sentence.mid(open + 1, close - open - 1) : QByteArray();
    // Comes before the length and character tests, so a listed word gets this verdict even if it
    // would fail those. The current word is exempt, since its own sentence may be rewritten.
    if (inOrder && c.word != currentWord && listed(c.word))
        return fail(SentenceVerdict::WordHasSentence,
                    "Il existe d\xe9j\xe0 une phrase qui d\xe9" "crit le mot \xab " + c.word + " \xbb.");
    if (!inOrder || c.word.size() < kMinWord || c.word.size() > kMaxWord)
        return fail(SentenceVerdict::WordLength,
                    "Le mot plac\xe9 entre parenth\xe8ses doit compter entre 2 et 15 caract\xe8res.");
    // Only these characters are refused; a hyphen or an apostrophe passes. The blank is spelled
    // out in the message, where it would be invisible.
    static const QByteArray forbidden = ";,!?.: 0123456789";
    for (char ch : c.word)
        if (forbidden.contains(ch))
            return fail(SentenceVerdict::ForbiddenCharacter,
                        "Le mot ne peut pas contenir le caract\xe8re \xab " + (ch == ' ' ? QByteArray("ESPACE") : QByteArray(1, ch)) +
                            " \xbb.");
    return c;
}

QString firstUnwritable(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate takes the next unit with it, so the pair is tested and returned whole;
        // one that ends the text stands alone.
        const qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString ch = text.mid(i, n);
        if (!isCp1252(ch)) return ch;
        // The loop adds one itself, so only the pair's second unit is skipped here.
        i += n - 1;
    }
    return {};
}

QString unwritableText(const QString& what, const QString& character) {
    return what + QString::fromUtf8(" contient le caract\u00e8re \u00ab ") + character +
           QString::fromUtf8(" \u00bb, que le logiciel ne peut pas enregistrer.") + QLatin1Char('\n') +
           QLatin1Char('\n') + QString::fromUtf8("Remplacer ce caract\u00e8re par un autre.");
}

} // namespace lexi
