#pragma once
// The printed word lists of the editors, decided without a printer: a level's two lists and the
// list of all words, in columns 1800 twips wide and 220 apart from (1500, 1300), a new column when
// a line would end below page height - 1300, a new page (with its title) when a column would end
// past page width - 1500. Places in twips from the page's top-left corner.
#include <QByteArray>
#include <vector>

namespace lexi {

inline constexpr int kListLeft = 1500;
inline constexpr int kListTitleTop = 900;
inline constexpr int kListTop = 1300;
inline constexpr int kListPitch = 220;
inline constexpr int kListColumn = 1800;

struct PrintedLine {
    enum Kind { Title, Heading, Word };
    Kind kind = Word;
    int page = 0;
    int x = 0;
    int y = 0;
    QByteArray text;
};

// "Liste des mots du niveau 7", then "Mots" / "obligatoires" and the mandatory words, then, from
// a new column, "Mots" / "facultatifs" and the optional words.
std::vector<PrintedLine> levelPrintLines(int level, const std::vector<QByteArray>& mandatory,
                                         const std::vector<QByteArray>& optional, int pageWidth, int pageHeight);
// "Liste de tous les mots du logiciel LEXIPLUME", then the words.
std::vector<PrintedLine> allWordsPrintLines(const std::vector<QByteArray>& words, int pageWidth, int pageHeight);

} // namespace lexi
