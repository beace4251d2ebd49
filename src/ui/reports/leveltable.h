#pragma once
// The one routine that draws a pupil's 36-level table and its totals, on the report window and on
// the printed page, and the printed report that carries it.
#include <QByteArray>

namespace lexi {
struct PupilRecord;
}

namespace lexi::ui {

class PrintJob;
class TwipsPainter;

// The table of the pupil's record: on the window (printer false, `top` unused) or on paper with
// the report's header at `top`. `width` is the window's or the page's width in twips: the title is
// centred across it.
void drawLevelTable(TwipsPainter& p, bool printer, int top, const PupilRecord& pupil, int width);

// One printed report: the table, then "LEXIPLUME (<date>)" with "Groupe <group>" right-aligned to
// the table's right edge, then the pupil's names.
void printPupilReport(PrintJob& job, int top, const PupilRecord& pupil, const QByteArray& group);

} // namespace lexi::ui
