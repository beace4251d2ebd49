#include "core/reports/guidepages.h"

namespace lexi {

namespace {

struct CutLine {
    QByteArray line;
    qsizetype next = 0;    // where the text goes on
    bool atBlank = false; // ended at a blank: the blanks that follow are dropped
};

bool beginsWithUnderscore(const QByteArray& line) {
    for (char c : line) {
        if (c == '_') return true;
        if (c != ' ' && c != '\t') return false;
    }
    return false;
}

class Cutter {
public:
    Cutter(const QByteArray& text, const TextMeasure& measure, int maxWidth)
        : m_text(text), m_measure(measure), m_max(maxWidth) {}

    CutLine cut(qsizetype pos) const {
        const qsizetype n = m_text.size();
        qsizetype p = pos; // end of the words gathered so far
        while (true) {
            const qsizetype blank = m_text.indexOf(' ', p);
            qsizetype lf = m_text.indexOf('\n', p);
            if (lf < 0 && blank < 0) lf = n; // the end of the text ends the last line like a break
            if (lf >= 0 && (blank < 0 || lf < blank)) {
                qsizetype end = lf;
                if (end > p && end < n && m_text[end - 1] == '\r') --end;
                const QByteArray upTo = m_text.mid(pos, end - pos);
                if (p == pos || width(upTo) < m_max) {
                    if (width(upTo) >= m_max) return hardCut(pos);
                    return {upTo, lf < n ? lf + 1 : n, false};
                }
                return {m_text.mid(pos, p - pos), p, true};
            }
            // The next word, its blank included.
            if (width(m_text.mid(pos, blank + 1 - pos)) >= m_max) {
                if (p == pos) return hardCut(pos);
                return {m_text.mid(pos, p - pos), p, true};
            }
            p = blank + 1;
        }
    }

private:
    int width(const QByteArray& s) const { return printedWidth(s, m_measure); }

    // A word wider than the line on its own: as much of it as fits (at least one character), so
    // that printing always moves on.
    CutLine hardCut(qsizetype pos) const {
        qsizetype k = 1;
        while (pos + k < m_text.size()) {
            const char c = m_text[pos + k];
            if (c == ' ' || c == '\n' || c == '\r') break;
            if (width(m_text.mid(pos, k + 1)) >= m_max) break;
            ++k;
        }
        const qsizetype next = pos + k;
        if (next < m_text.size() && m_text[next] == ' ') return {m_text.mid(pos, k), next, true};
        if (next < m_text.size() && (m_text[next] == '\n' || m_text[next] == '\r')) {
            qsizetype after = m_text.indexOf('\n', next);
            return {m_text.mid(pos, k), after < 0 ? m_text.size() : after + 1, false};
        }
        return {m_text.mid(pos, k), next, false};
    }

    const QByteArray& m_text;
    const TextMeasure& m_measure;
    int m_max;
};

} // namespace

std::vector<int> tabbedPieceStarts(const QByteArray& line, const TextMeasure& measure) {
    std::vector<int> starts{0};
    int x = 0;
    qsizetype from = 0;
    while (true) {
        const qsizetype tab = line.indexOf('\t', from);
        if (tab < 0) break;
        x += measure(line.mid(from, tab - from));
        x = (x / kGuideTabStop + 1) * kGuideTabStop; // the first stop to the right
        starts.push_back(x);
        from = tab + 1;
    }
    return starts;
}

int printedWidth(const QByteArray& line, const TextMeasure& measure) {
    const std::vector<int> starts = tabbedPieceStarts(line, measure);
    const qsizetype lastTab = line.lastIndexOf('\t');
    return starts.back() + measure(line.mid(lastTab + 1));
}

std::vector<GuidePage> cutGuidePages(const QByteArray& text, const TextMeasure& measure, int pageWidth,
                                     int pageHeight) {
    const int bottom = pageHeight - 1700;
    const Cutter cutter(text, measure, pageWidth - 3000);
    std::vector<GuidePage> pages;
    auto beginPage = [&] {
        GuidePage p;
        p.number = int(pages.size()) + 1;
        p.numbered = p.number > 1;
        pages.push_back(p);
    };
    beginPage();
    int y = kGuideTop;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const CutLine c = cutter.cut(pos);
        if (beginsWithUnderscore(c.line)) {
            pos = c.next;
            // A break at the very end of the text asks for no empty page.
            if (pos >= text.size()) break;
            beginPage();
            y = kGuideTop;
            continue;
        }
        // A full page, or a paragraph that would begin at its foot; never on a page still empty.
        if (y > kGuideTop && (y > bottom || (c.line.isEmpty() && y > bottom - 3 * kGuideLineHeight))) {
            beginPage();
            y = kGuideTop;
            continue;
        }
        pos = c.next;
        if (c.atBlank)
            while (pos < text.size() && text[pos] == ' ') ++pos;
        if (c.line.isEmpty() && y == kGuideTop && pages.back().number > 1) continue;
        pages.back().lines.push_back({y, c.line});
        y += kGuideLineHeight;
    }
    return pages;
}

} // namespace lexi
