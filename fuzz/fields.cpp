// The field reader under every text file of the program: numbers with their blanks, texts up to a
// comma or a line end, whole lines. The first bytes of the input choose the reads, the rest is the
// file.
#include "harness.h"

#include "core/data/fields.h"

#include <limits>

using namespace lexi;

namespace lexifuzz {

namespace {

constexpr int kChoices = 8;

bool isTerminator(char c) { return c == ',' || c == '\r' || c == '\n'; }

// A number the writer writes is read back as that number, and the next field starts after it.
void numberReadsBack(qint64 n) {
    for (const char* end : {"\r\n", ",", "\r"}) {
        const QByteArray written = formatNumber(n) + end + "suite";
        FieldReader r(written);
        qint64 back = 0;
        QByteArray rest;
        LEXI_FUZZ_CHECK(r.readNumber(back) && back == n, "a number written reads back the same");
        LEXI_FUZZ_CHECK(r.readText(rest) && rest == "suite", "the field after a number starts after its terminator");
    }
    const QByteArray alone = formatNumber(n);
    FieldReader last(alone);
    qint64 back = 0;
    LEXI_FUZZ_CHECK(last.readNumber(back) && back == n && last.atEnd(), "a number at the end of a file reads back");
}

// A text read is written unchanged and reads back the same.
void textReadsBack(const QByteArray& text) {
    const QByteArray written = text + "\r\n" + formatNumber(-1);
    FieldReader r(written);
    QByteArray back;
    qint16 n = 0;
    LEXI_FUZZ_CHECK(r.readText(back) && back == text, "a text written reads back the same");
    LEXI_FUZZ_CHECK(r.readShort(n) && n == -1, "the field after a text is the next field");
}

} // namespace

std::vector<Seed> seeds() {
    const QByteArray choices("\x00\x01\x02\x03\x04\x05\x06\x07", kChoices);
    return {
        {"numbers-and-texts", choices + formatNumber(3) + "\r\n" + formatNumber(-1) + "\r\nMARIE\r\n" +
                                  formatNumber(2147483647) + "\r\n" + formatNumber(-32768) + "\r\n"},
        {"settings-line", choices + "/srv/eleves/\r" + formatNumber(-1) + "\r\n" + formatNumber(0) + "\r" +
                              formatNumber(2) + "\r" + formatNumber(0) + "\r\n"},
        {"commas", choices + "un,deux, 3 ,trois\r\n,,\r\n"},
    };
}

void fuzzOne(const QByteArray& input) {
    const QByteArray choices = input.left(kChoices);
    const QByteArray data = input.mid(kChoices);
    FieldReader r(data);
    // Every successful read moves on, so at most one read per byte (and as many failed number
    // reads, which stay in place) reaches the end.
    const int limit = 2 * int(data.size()) + 4;
    for (int k = 0; k < limit && !r.atEnd(); ++k) {
        const int choice = choices.isEmpty() ? 0 : (quint8(choices[k % choices.size()]) % 4);
        step("read a field", [&] {
            switch (choice) {
            case 0: {
                QByteArray text;
                LEXI_FUZZ_CHECK(r.readText(text), "a text field is read before the end");
                for (char c : text) LEXI_FUZZ_CHECK(!isTerminator(c), "a text field holds no terminator");
                LEXI_FUZZ_CHECK(text.isEmpty() || (text[0] != ' ' && text[0] != '\t'),
                                "a text field starts at its first non-blank character");
                textReadsBack(text);
                break;
            }
            case 1: {
                qint64 n = 0;
                if (r.readNumber(n)) {
                    LEXI_FUZZ_CHECK(n >= -std::numeric_limits<qint32>::max() && n <= std::numeric_limits<qint32>::max(),
                                    "a number read fits in 32 bits");
                    numberReadsBack(n);
                }
                break;
            }
            case 2: {
                qint16 n = 0;
                if (r.readShort(n)) numberReadsBack(n);
                break;
            }
            default: {
                QByteArray line;
                LEXI_FUZZ_CHECK(r.readLine(line), "a line is read before the end");
                LEXI_FUZZ_CHECK(!line.contains('\r') && !line.contains('\n'), "a line holds no line end");
                break;
            }
            }
        });
    }
    // Whole lines always move on: the rest of the file is read to its end.
    QByteArray line;
    for (int k = 0; k <= data.size() && !r.atEnd(); ++k) r.readLine(line);
    LEXI_FUZZ_CHECK(r.atEnd(), "reading lines reaches the end of the file");
    LEXI_FUZZ_CHECK(!r.readLine(line) && !r.readText(line), "nothing is read past the end");
}

} // namespace lexifuzz
