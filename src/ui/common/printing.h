#pragma once
// Printing for every screen that prints: a job goes to the system's default printer, or, where the
// machine has none, becomes a PDF in the user's documents folder under a name that says what it is
// ("LEXIPLUME - Bilans - groupe 05 - 2026-12-14.pdf", "LEXIPLUME - Bilan - DUBÉ Marie - groupe 05 -
// 2026-12-14.pdf", then " (2)"... never over an earlier file),
// and a message says where. Every failure is said to the person. Drawing is in twips from the
// page's top-left corner, as the reports are laid out.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace lexi::ui {

// Draws Windows-1252 texts and lines in twips on a painter, on paper or on a window: texts are
// placed by the top of their line, as the layouts give them.
class TwipsPainter {
public:
    // Makes the font of a size in points (the window scales it, the paper takes it as it is).
    using FontMaker = std::function<QFont(double points, bool bold, const QString& family)>;
    TwipsPainter(QPainter& painter, double devicePerTwip, FontMaker fonts);

    void setFont(double points, bool bold, const QString& family = QStringLiteral("Arial"));
    void setColour(const QColor& c);
    int textWidth(const QByteArray& text) const;
    // Distance from one line of the current font to the next.
    int lineHeight() const;
    void text(double x, double y, const QByteArray& text);
    void textRight(double right, double y, const QByteArray& text);
    void textCentred(double centre, double y, const QByteArray& text);
    void line(double x1, double y1, double x2, double y2);
    // Lines drawn from now on are this wide (twips), at least one device pixel.
    void setLineWidth(double twips);
    QPainter& painter() { return m_painter; }
    double devicePerTwip() const { return m_scale; }
    // Run before anything is drawn (a print job begins a page it has been asked for).
    void setBeforeDraw(std::function<void()> f) { m_beforeDraw = std::move(f); }

private:
    void aboutToDraw();
    QPainter& m_painter;
    double m_scale;
    FontMaker m_fonts;
    std::function<void()> m_beforeDraw;
};

// Where jobs go instead of the machine's printer: a PDF at `pdfFile`, or, when that is empty,
// PDFs named as usual in `documentsFolder`. Tests set it so that nothing reaches a real printer.
struct PrintRedirect {
    QString pdfFile;
    QString documentsFolder;
};
void setPrintRedirect(std::optional<PrintRedirect> redirect);

// The folder documents are saved in: the redirected one, else the user's documents folder.
QString documentsFolder();
// "LEXIPLUME - <kind> - groupe 05 - 2026-12-14.<extension>" in the folder ("" group: no group
// part), with " (2)", " (3)"... when such a file is already there.
QString freeDocumentPath(const QString& folder, const QString& kind, const QByteArray& group,
                         const QString& extension);
// A pupil as a document's name shows him, "DUBÉ Marie": the last name in capitals, the first
// with a capital at the start of each of its words. Made safe for a file name wherever the
// documents folder lies (a school's shared folder too): no "/", "\\", control character or other
// character such a folder refuses, no dot or blank at either end, at most 60 characters. "" when
// nothing is left of the names.
QString pupilForDocumentName(const QByteArray& lastName, const QByteArray& firstName);

// Saves a document whole under a free name of the documents folder and says where, or says why
// it could not. True when saved.
bool saveDocument(const QString& kind, const QByteArray& group, const QString& extension, const QByteArray& bytes);

class PrintJob {
public:
    // kind: "Bilan", "Liste des mots", "Guide"...; group on two digits, or empty.
    explicit PrintJob(const QString& kind, const QByteArray& group = {});
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Opens the job; false when it cannot be (already said to the person).
    bool begin();
    TwipsPainter& page();
    int pageWidth() const { return m_pageWidth; }   // twips
    int pageHeight() const { return m_pageHeight; } // twips
    // The printer's font: Arial of that size, black.
    void setPrinterFont(double points, bool bold);
    // What is drawn next goes on a new page; a job asked for a page it never draws on does not end
    // on a blank sheet.
    void newPage();
    // Ends the job: says where a PDF was saved, or that it failed. True when printed or saved.
    bool finish();
    // Where the PDF went ("" when printed on paper or not saved).
    QString savedPath() const { return m_savedPath; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    QString m_kind;
    QByteArray m_group;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    QString m_savedPath;
};

} // namespace lexi::ui
