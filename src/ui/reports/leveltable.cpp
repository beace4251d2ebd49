/*
 * Draws three bands of twelve levels for one pupil and writes the totals under them; the printed
 * report adds a header to the same table. The record is first reduced to counts and totals, then
 * lines, row names, cells and closing sentences are placed from one geometry, chosen for window or
 * paper.
 */
#include "ui/reports/leveltable.h"

#include "core/reports/learningreport.h"
#include "core/state/clock.h"
#include "core/state/pupilrecord.h"
#include "ui/common/printing.h"

#include <QColor>

namespace lexi::ui {

namespace {
const QColor kWindowText(192, 192, 192);
const QColor kWindowNumbers(192, 255, 255);
const QColor kWindowCounts(0, 255, 255);
const QColor kWindowTitle(255, 255, 0);
constexpr double kWindowFontPoints = 7.5;
} // namespace

void drawLevelTable(TwipsPainter& p, bool printer, int top, const PupilRecord& pupil, int width) {
    const LevelCounts counts = countLevelWords(pupil.LessonList);
    const ProgressTotals totals = progressTotals(pupil.WordProgress);
    const LevelTableGeometry t = printer ? paperTableGeometry(top) : windowTableGeometry();
    const QColor ink = printer ? QColor(Qt::black) : kWindowText;
    // On the window everything is in its bold font; on paper in the printer's plain Arial.
    const bool bold = !printer;

    p.setFont(10, bold);
    p.setColour(printer ? QColor(Qt::black) : kWindowTitle);
    p.textCentred(width / 2.0, t.top - 280, levelTableTitle());

    p.setColour(printer ? QColor(Qt::black) : QColor(Qt::white));
    p.setLineWidth(printer ? 10 : 15);
    const int b = t.band();
    // Fourteen verticals per band: i = -1 is the left edge of the row names, and 0 to 12 bound the
    // twelve level columns.
    for (int j = 0; j < 3; ++j)
        for (int i = -1; i <= 12; ++i)
            p.line(t.columnLine(i), t.bandTop(j), t.columnLine(i), t.bandTop(j) + b - 170);
    for (int j = 0; j < 3; ++j)
        for (int r = 0; r <= 2; ++r) p.line(t.left, t.rowLine(j, r), t.right(), t.rowLine(j, r));

    const double cellPoints = printer ? 9 : kWindowFontPoints;
    p.setFont(cellPoints, bold);
    p.setColour(ink);
    for (int j = 0; j < 3; ++j) {
        p.text(t.left + 50, t.rowLine(j, 0) + 30, "Niveaux");
        p.text(t.left + 50, t.rowLine(j, 1) + 30, "Mots acquis");
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 12; ++i) {
            // Levels run on from band to band: i = 0 in band 1 is level 13, i = 11 in band 2 is
            // level 36.
            const int level = i + 12 * j + 1;
            const double centre = (t.columnLine(i) + t.columnLine(i + 1)) / 2.0;
            p.setColour(printer ? QColor(Qt::black) : kWindowNumbers);
            p.textCentred(centre, t.bandTop(j) + 30, levelCellTitle(level, counts));
            // A level without acquired words keeps an empty cell rather than a zero.
            if (counts.acquired[level] > 0) {
                p.setColour(printer ? QColor(Qt::black) : kWindowCounts);
                p.textRight(t.columnLine(i + 1) - 20, t.bandTop(j) + t.height / 9 + 100,
                            QByteArray::number(counts.acquired[level]));
            }
        }
    }

    p.setColour(ink);
    const QByteArray sentence = totalsSentence(totals);
    // The totals line is left out when empty; the two below keep their places.
    if (!sentence.isEmpty()) p.text(t.left, t.top + t.height + 100, sentence);
    p.text(t.left, t.top + t.height + 500, sameWordSentence());
    p.text(t.left, t.top + t.height + 750, finishedLevelsSentence());
}

// Draws on the job's current page; beginning, turning and finishing pages is the caller's task.
// The table goes first because it sets fonts of its own, and the header needs 11 points.
void printPupilReport(PrintJob& job, int top, const PupilRecord& pupil, const QByteArray& group) {
    TwipsPainter& p = job.page();
    drawLevelTable(p, true, top, pupil, job.pageWidth());
    job.setPrinterFont(11, false);
    p.text(1000, top, "LEXIPLUME (" + frenchDate(clock().today()) + ")");
    // Right-aligned to the table's edge: a fixed print column would run off an A4 page.
    p.textRight(paperTableGeometry(top).right(), top, "Groupe " + group);
    p.text(1000, top + 700, "Nom : " + pupil.FirstName + "  " + pupil.LastName);
}

} // namespace lexi::ui
