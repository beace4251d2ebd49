/*
 * Lays out word lists as positioned lines of text, without drawing them. ColumnWriter keeps the
 * current page, column and height; word() moves down and calls nextColumn() when a column is full,
 * which in turn opens a page when the width is used up. The two public functions only feed it
 * words in print order and take its lines.
 */
#include "core/management/listprint.h"

namespace lexi {

namespace {
class ColumnWriter {
public:
    ColumnWriter(QByteArray title, int pageWidth, int pageHeight)
        : m_title(std::move(title)), m_bottom(pageHeight - 1300), m_right(pageWidth - 1500) {
        add(PrintedLine::Title, kListLeft, kListTitleTop, m_title);
    }
    void add(PrintedLine::Kind kind, int x, int y, const QByteArray& text) { lines.push_back({kind, m_page, x, y, text}); }
    // The next column, on a new page when it would end past the right limit.
    void nextColumn() {
        m_x += kListColumn;
        // On a page 11906 wide the limit is 10406: columns start at 1500, 3300, 5100 and 6900, and
        // the next, 8700 + 1800 = 10500, opens a new page.
        if (m_x + kListColumn > m_right && m_x > kListLeft) {
            ++m_page;
            m_x = kListLeft;
            add(PrintedLine::Title, kListLeft, kListTitleTop, m_title);
        }
        m_y = kListTop;
    }
    void word(const QByteArray& text) {
        // The second test lets a column's top line be written even on a page too short for it.
        if (m_y + kListPitch > m_bottom && m_y > kListTop) nextColumn();
        add(PrintedLine::Word, m_x, m_y, text);
        m_y += kListPitch;
    }
    // Call it at the start of a column: it writes at the fixed top whatever m_y is. Columns that
    // word() opens later carry no heading.
    void heading(const QByteArray& second) {
        add(PrintedLine::Heading, m_x, kListTop, "Mots");
        add(PrintedLine::Heading, m_x, kListTop + kListPitch, second);
        m_y = kListTop + 2 * kListPitch;
    }
    std::vector<PrintedLine> lines;

private:
    QByteArray m_title;
    int m_bottom;
    int m_right;
    int m_page = 0;
    int m_x = kListLeft;
    int m_y = kListTop;
};
} // namespace

std::vector<PrintedLine> levelPrintLines(int level, const std::vector<QByteArray>& mandatory,
                                         const std::vector<QByteArray>& optional, int pageWidth, int pageHeight) {
    ColumnWriter w("Liste des mots du niveau " + QByteArray::number(level), pageWidth, pageHeight);
    w.heading("obligatoires");
    for (const QByteArray& t : mandatory) w.word(t);
    w.nextColumn();
    w.heading("facultatifs");
    for (const QByteArray& t : optional) w.word(t);
    return w.lines;
}

std::vector<PrintedLine> allWordsPrintLines(const std::vector<QByteArray>& words, int pageWidth, int pageHeight) {
    ColumnWriter w("Liste de tous les mots du logiciel LEXIPLUME", pageWidth, pageHeight);
    for (const QByteArray& t : words) w.word(t);
    return w.lines;
}

} // namespace lexi
