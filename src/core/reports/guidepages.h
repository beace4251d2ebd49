#pragma once
// The printed pages of the user's guide, decided without a printer: lines cut at blanks to the
// width of the page, "_" lines as page breaks, tabs at stops every 1200 twips, a paragraph never
// begun at the foot of a page, and the page numbers from the second page on. Places are in twips.
#include <QByteArray>
#include <functional>
#include <vector>

namespace lexi {

inline constexpr int kGuideLeft = 1500;
inline constexpr int kGuideTop = 900;
inline constexpr int kGuideLineHeight = 240;
inline constexpr int kGuideTabStop = 1200;

struct GuideLine {
    int y = 0;
    QByteArray text; // may hold tabs; printed from the left margin
};

struct GuidePage {
    std::vector<GuideLine> lines;
    int number = 0;       // from 1
    bool numbered = false; // the number is printed (every page but the first)
};

// Width in twips of a text without tabs.
using TextMeasure = std::function<int(const QByteArray&)>;

// Width of a line printed from the left margin, each tab moving to the next stop to its right.
int printedWidth(const QByteArray& line, const TextMeasure& measure);
// Where each piece between tabs begins, relative to the left margin (first piece at 0).
std::vector<int> tabbedPieceStarts(const QByteArray& line, const TextMeasure& measure);

// Lines end at CR LF or LF. A word wider than the line on its own is cut at the width.
std::vector<GuidePage> cutGuidePages(const QByteArray& text, const TextMeasure& measure, int pageWidth,
                                     int pageHeight);

// Page-number line: page height - 1300; the number goes at page width / 2 - 100.
inline int guideNumberLine(int pageHeight) { return pageHeight - 1300; }

} // namespace lexi
