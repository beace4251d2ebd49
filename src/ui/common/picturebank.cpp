/*
 * Finds the program's SVG pictures on disk and draws them at the size asked for. ensureLoaded()
 * collects the numbers of the files present, and image() serves only those, so it returns null
 * images until that has succeeded. art() goes by file name and needs no such list. Both end in
 * render(), which keeps its results in a cache by path and size.
 */
#include "ui/common/picturebank.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace lexi::ui {

namespace {
QString gShareDir;

QString picturesDir() { return shareDir() + QStringLiteral("/pictures"); }
// Padded to four digits: 519 becomes 0519.svg.
QString numberFile(int number) { return picturesDir() + QStringLiteral("/%1.svg").arg(number, 4, 10, QLatin1Char('0')); }
} // namespace

QString shareDir() {
    if (!gShareDir.isEmpty()) return gShareDir;
    // The kernel's name of the running program, links resolved, as applicationDirPath() reads it.
    const QString bin = QCoreApplication::instance()
                            ? QCoreApplication::applicationDirPath()
                            : QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).path();
    // The ".." is resolved in the text of the path: a program in /usr/bin gives
    // /usr/share/lexiplume.
    return QDir::cleanPath(bin + QStringLiteral("/../share/lexiplume"));
}

void setShareDir(const QString& dir) {
    gShareDir = dir;
    // The numbers and images held so far came from the previous directory.
    PictureBank::instance().reset();
}

PictureBank& PictureBank::instance() {
    static PictureBank bank;
    return bank;
}

void PictureBank::reset() {
    m_loaded = false;
    m_numbers.clear();
    m_cache.clear();
}

bool PictureBank::ensureLoaded() {
    if (m_loaded) return true;
    const QStringList files = QDir(picturesDir()).entryList({QStringLiteral("*.svg")}, QDir::Files);
    for (const QString& f : files) {
        bool ok = false;
        // The name must be a whole decimal number: 0519.svg gives 519, while a name with letters
        // in it is passed over.
        const int n = QFileInfo(f).baseName().toInt(&ok);
        if (ok && n > 0) m_numbers.insert(n);
    }
    // When no picture was found the bank stays unloaded, so the next call looks at the directory
    // again.
    m_loaded = !m_numbers.isEmpty();
    return m_loaded;
}

bool PictureBank::hasPicture(int bank, int index) const {
    if (bank < 1 || bank > 3 || index < 0) return false;
    // Banks 1 and 2 take indexes 0 to 469; for bank 3 only the set of files found sets a limit.
    if (bank < 3 && index >= 470) return false;
    return m_numbers.contains(pictureNumber(bank, index));
}

QImage PictureBank::render(const QString& file, QSize size) {
    if (size.width() <= 0 || size.height() <= 0) return {};
    // Each size has its own entry, such as one ending in "0519.svg@321x345".
    const QString key = file + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
                        QString::number(size.height());
    // The cache owns the object; the returned copy shares its pixels and stays valid if the entry
    // is later evicted.
    if (QImage* cached = m_cache.object(key)) return *cached;
    QSvgRenderer renderer(file);
    if (!renderer.isValid()) return {};
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size))); // stretched to the control, as designed
    p.end();
    // The cost is the size in bytes: 321 x 345 pixels at 4 bytes make 442980. The cache owns its
    // copy and may delete it at once if it is too costly, so img is what gets returned.
    m_cache.insert(key, new QImage(img), int(img.sizeInBytes()));
    return img;
}

QImage PictureBank::image(int bank, int index, QSize size) {
    if (!hasPicture(bank, index)) return {};
    return render(numberFile(pictureNumber(bank, index)), size);
}

QImage PictureBank::art(const QString& name, QSize size) {
    // A missing or unreadable file gives a null image, through the isValid() test in render().
    return render(shareDir() + QStringLiteral("/art/") + name + QStringLiteral(".svg"), size);
}

} // namespace lexi::ui
