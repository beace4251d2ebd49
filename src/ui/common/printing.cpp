/*
 * Lays out text and lines in twips on a painter and carries print jobs from opening to the final
 * message. PrintJob::begin opens the default printer or else a PDF held in memory, the caller
 * draws through page() and asks for pages with newPage, and finish closes the painter and writes
 * the PDF to disk. saveDocument uses the same folder and naming for documents that are already
 * bytes. The redirect is one setting shared by the whole program, read both by begin and when the
 * folder is looked up, so it has to stay in place until finish returns.
 */
#include "ui/common/printing.h"

#include "core/codec.h"
#include "core/data/files.h"
#include "core/state/clock.h"
#include "ui/common/dialogs.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace lexi::ui {

namespace {

// An empty optional means that jobs go to the machine's own printer.
std::optional<PrintRedirect>& redirect() {
    static std::optional<PrintRedirect> r;
    return r;
}

constexpr double kTwipsPerInch = 1440.0;

QString noPrinterText() {
    return QString::fromUtf8("Impossible d'imprimer : aucune imprimante n'est install\u00e9e et le dossier des "
                             "documents n'est pas accessible.");
}

QString printerFailedText() {
    return QString::fromUtf8("Impossible d'imprimer : l'imprimante n'a pas accept\u00e9 le document et le dossier "
                             "des documents n'est pas accessible.");
}

QString savedText(const QString& path) {
    return QString::fromUtf8("Le document a \u00e9t\u00e9 enregistr\u00e9 dans le fichier :") + QLatin1Char('\n') +
           QDir::toNativeSeparators(path);
}

// A folder the documents can go in, made when it is missing; "" when there is none.
QString usableFolder() {
    const QString folder = documentsFolder();
    if (folder.isEmpty()) return {};
    QFileInfo info(folder);
    // mkpath also fails when a plain file already has this name, and the caller then gets "" as if
    // there were no folder.
    if (!info.isDir() && !QDir().mkpath(folder)) return {};
    return folder;
}

QFont paperFont(double points, bool bold, const QString& family) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

// The painter is held by reference and must outlive this object. The scale turns twips into device
// pixels: at 600 dpi it is 600 / 1440, about 0.417.
TwipsPainter::TwipsPainter(QPainter& painter, double devicePerTwip, FontMaker fonts)
    : m_painter(painter), m_scale(devicePerTwip), m_fonts(std::move(fonts)) {}

void TwipsPainter::setFont(double points, bool bold, const QString& family) {
    m_painter.setFont(m_fonts(points, bold, family));
}

void TwipsPainter::setColour(const QColor& c) {
    // Changing a copy of the current pen keeps the line width set earlier; setLineWidth keeps the
    // colour in the same way.
    QPen pen = m_painter.pen();
    pen.setColor(c);
    m_painter.setPen(pen);
}

int TwipsPainter::textWidth(const QByteArray& text) const {
    // Measuring for the painter's own device gives widths at its resolution rather than the
    // display's. At 600 dpi, 250 pixels come back as 600 twips.
    const QFontMetricsF fm(m_painter.font(), m_painter.device());
    return int(std::lround(fm.horizontalAdvance(fromCp1252(text)) / m_scale));
}

int TwipsPainter::lineHeight() const {
    const QFontMetricsF fm(m_painter.font(), m_painter.device());
    return int(std::lround(fm.lineSpacing() / m_scale));
}

void TwipsPainter::setLineWidth(double twips) {
    QPen pen = m_painter.pen();
    // At 600 dpi a line of 10 twips is about 4.2 pixels wide, while one of 1 twip would be 0.4 and
    // is raised to 1.
    pen.setWidthF(std::max(1.0, twips * m_scale));
    m_painter.setPen(pen);
}

// text and line call this before they draw, which is how a requested page gets started. Drawing
// directly on painter() does not go through it.
void TwipsPainter::aboutToDraw() {
    if (m_beforeDraw) m_beforeDraw();
}

void TwipsPainter::text(double x, double y, const QByteArray& text) {
    aboutToDraw();
    const QFontMetricsF fm(m_painter.font(), m_painter.device());
    // The caller's y is the top of the line, and the ascent moves it down to the baseline that
    // drawText expects.
    m_painter.drawText(QPointF(x * m_scale, y * m_scale + fm.ascent()), fromCp1252(text));
}

// The width is measured in the current font, so setFont has to come before this call, as it does
// for textCentred.
void TwipsPainter::textRight(double right, double y, const QByteArray& t) { text(right - textWidth(t), y, t); }

void TwipsPainter::textCentred(double centre, double y, const QByteArray& t) {
    text(centre - textWidth(t) / 2.0, y, t);
}

void TwipsPainter::line(double x1, double y1, double x2, double y2) {
    aboutToDraw();
    m_painter.drawLine(QPointF(x1 * m_scale, y1 * m_scale), QPointF(x2 * m_scale, y2 * m_scale));
}

void setPrintRedirect(std::optional<PrintRedirect> r) { redirect() = std::move(r); }

QString documentsFolder() {
    // A redirect decides even when its folder is empty; the user's real folder is then not used.
    if (redirect()) return redirect()->documentsFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString freeDocumentPath(const QString& folder, const QString& kind, const QByteArray& group,
                         const QString& extension) {
    QString base = QStringLiteral("LEXIPLUME - ") + kind;
    if (!group.isEmpty()) base += QStringLiteral(" - groupe ") + fromCp1252(group);
    base += QStringLiteral(" - ") + clock().today().toString(QStringLiteral("yyyy-MM-dd"));
    const QDir dir(folder);
    QString path = dir.filePath(base + QLatin1Char('.') + extension);
    // Numbering starts at 2 because the plain name counts as the first. The number is put into the
    // suffix alone, so a "%1" in the kind or the group stays as it is.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(base + QStringLiteral(" (%1).").arg(n) + extension);
    return path;
}

// "Dubé" and "MARIE-ÈVE" become "DUBÉ Marie-Ève": the first name is lowered whole, then a capital
// is put at the start and after each blank, hyphen or apostrophe.
QString pupilForDocumentName(const QByteArray& lastName, const QByteArray& firstName) {
    QString first = fromCp1252(firstName).toLower();
    bool wordStart = true;
    for (QChar& c : first) {
        if (wordStart) c = c.toUpper();
        wordStart = c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\'');
    }
    QString name = fromCp1252(lastName).trimmed().toUpper() + QLatin1Char(' ') + first.trimmed();
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    // Refused characters are replaced rather than dropped, so "A/B" becomes "A_B" and its two
    // parts stay apart.
    for (QChar& c : name)
        if (c.unicode() < 32 || c.unicode() == 127 || refused.contains(c)) c = QLatin1Char('_');
    constexpr int kLongest = 60;
    name = name.left(kLongest);
    // The ends are trimmed after the cut to 60, since the cut itself can leave a blank or a dot
    // last. Two empty names leave only the joining blank, which goes here too and gives "".
    auto atEnd = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(' '); };
    while (!name.isEmpty() && atEnd(name.front())) name.remove(0, 1);
    while (!name.isEmpty() && atEnd(name.back())) name.chop(1);
    return name;
}

bool saveDocument(const QString& kind, const QByteArray& group, const QString& extension, const QByteArray& bytes) {
    const QString folder = usableFolder();
    const QString path = folder.isEmpty() ? QString() : freeDocumentPath(folder, kind, group, extension);
    // An empty path stands for a missing folder and stops the test before any write, so both
    // failures share one message.
    if (path.isEmpty() || !writeFileAtomic(path, bytes)) {
        warning(QString::fromUtf8("Impossible d'enregistrer le document : le dossier des documents n'est pas "
                                  "accessible."));
        return false;
    }
    messageBox(savedText(path), BoxIcon::Information);
    return true;
}

// The order of the members matters: they are destroyed from last to first, so the TwipsPainter
// goes before the painter it refers to, and the painter before its printer, PDF writer and buffer.
struct PrintJob::Impl {
    QBuffer buffer;
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    std::unique_ptr<TwipsPainter> twips;
    QPagedPaintDevice* device = nullptr;
    bool pagePending = false;
    bool triedPrinter = false;
    QString pdfFile; // a fixed file instead of a free name in the folder

    ~Impl() {
        // A job dropped without finish is closed here while its device still exists; a PDF is then
        // lost with the buffer, because only finish writes it to disk.
        if (painter.isActive()) painter.end();
    }
};

PrintJob::PrintJob(const QString& kind, const QByteArray& group)
    : m_impl(std::make_unique<Impl>()), m_kind(kind), m_group(group) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
PrintJob::~PrintJob() = default;

bool PrintJob::begin() {
    Impl& d = *m_impl;
    if (!redirect()) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (!info.isNull()) {
            // Remembered so that a later failure is worded as a refusal by the printer and not as
            // a missing one.
            d.triedPrinter = true;
            d.printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
            d.printer->setDocName(QStringLiteral("LEXIPLUME - ") + m_kind);
            d.printer->setPageSize(QPageSize(QPageSize::A4));
            if (d.painter.begin(d.printer.get())) {
                d.device = d.printer.get();
            } else {
                d.printer.reset(); // the printer refused the job: the PDF takes its place
            }
        }
    } else {
        d.pdfFile = redirect()->pdfFile;
    }
    if (!d.device) {
        // The folder is checked before any drawing, so the person hears of the trouble at the
        // start. A fixed file needs no folder.
        if (d.pdfFile.isEmpty() && usableFolder().isEmpty()) {
            warning(d.triedPrinter ? printerFailedText() : noPrinterText());
            return false;
        }
        d.buffer.open(QIODevice::WriteOnly);
        d.pdf = std::make_unique<QPdfWriter>(&d.buffer);
        d.pdf->setTitle(QStringLiteral("LEXIPLUME - ") + m_kind);
        d.pdf->setCreator(QStringLiteral("LEXIPLUME"));
        // Without margins the origin is the corner of the sheet and the page width is that of the
        // full A4 sheet, about 11,900 twips.
        d.pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        if (!d.painter.begin(d.pdf.get())) {
            warning(noPrinterText());
            return false;
        }
        d.device = d.pdf.get();
    }
    const double perTwip = d.device->logicalDpiX() / kTwipsPerInch;
    m_pageWidth = int(std::lround(d.device->width() / perTwip));
    m_pageHeight = int(std::lround(d.device->height() * kTwipsPerInch / d.device->logicalDpiY()));
    d.twips = std::make_unique<TwipsPainter>(d.painter, perTwip, paperFont);
    // Clearing the flag before starting the page makes one request give one page, however many
    // texts follow.
    d.twips->setBeforeDraw([this] {
        if (!m_impl->pagePending) return;
        m_impl->pagePending = false;
        m_impl->device->newPage();
    });
    d.painter.setPen(Qt::black);
    // This goes through the TwipsPainter, so it can only come once that is made. For the same
    // reason page() and setPrinterFont may be used only after begin has returned true.
    setPrinterFont(11, false);
    return true;
}

TwipsPainter& PrintJob::page() { return *m_impl->twips; }

void PrintJob::setPrinterFont(double points, bool bold) {
    m_impl->twips->setFont(points, bold);
    m_impl->twips->setColour(Qt::black);
}

// Only a request: the next text or line starts the page. Two calls in a row therefore give one
// page, and a last call with nothing drawn after it gives none.
void PrintJob::newPage() { m_impl->pagePending = true; }

bool PrintJob::finish() {
    Impl& d = *m_impl;
    // begin opened no device, so there is nothing to close and no second message is shown.
    if (!d.device) return false;
    // The painter must end before the buffer is read, as the PDF's closing part is written at that
    // moment.
    const bool ended = d.painter.end();
    if (d.printer) {
        if (!ended) warning(QString::fromUtf8("L'impression n'a pas pu \u00eatre termin\u00e9e."));
        return ended;
    }
    const QByteArray bytes = d.buffer.data();
    QString path = d.pdfFile;
    if (path.isEmpty()) {
        const QString folder = usableFolder();
        // The name is chosen now and not in begin, so the date and the free number are those of
        // the moment of saving.
        if (!folder.isEmpty()) path = freeDocumentPath(folder, m_kind, m_group, QStringLiteral("pdf"));
    }
    // The tests run in this order so that nothing is written for a job that ended badly, has no
    // content or has no path.
    if (!ended || bytes.isEmpty() || path.isEmpty() || !writeFileAtomic(path, bytes)) {
        warning(d.triedPrinter ? printerFailedText() : noPrinterText());
        return false;
    }
    m_savedPath = path;
    messageBox(savedText(path), BoxIcon::Information);
    return true;
}

} // namespace lexi::ui
