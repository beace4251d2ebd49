#pragma once
// The picture bank: numbered vector pictures (word pictures 1 to 1165 in three banks, the screens'
// own pictures at indexes 500 to 519 of the third) plus the title and activity pictures. Only the
// list of files is read at start-up; a picture is drawn when first needed, at the exact size it is
// shown, and kept in a cache.
#include "core/data/wordbank.h"

#include <QCache>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QString>

namespace lexi::ui {

// Folder of the pictures and default data: share/lexiplume beside the program's bin folder, which
// is /usr/share/lexiplume for /usr/bin/lexiplume and build/share/lexiplume in a build tree. Known
// before the application object exists, so the data folder is prepared before any window.
QString shareDir();
void setShareDir(const QString& dir);

class PictureBank : public PictureLookup {
public:
    static PictureBank& instance();

    // Lists the pictures once; false when the bank's folder is missing or empty.
    bool ensureLoaded();
    bool isLoaded() const { return m_loaded; }
    bool hasPicture(int bank, int index) const override;
    bool hasNumber(int number) const { return m_numbers.contains(number); }

    // Drawn stretched to `size` device pixels; a null image when there is no such picture.
    QImage image(int bank, int index, QSize size);
    QPixmap pixmap(int bank, int index, QSize size) { return QPixmap::fromImage(image(bank, index, size)); }
    QImage screenPicture(int index, QSize size) { return image(3, index, size); }
    // Title, activity, cancel, default pictures by file name without extension ("title", "activity01").
    QImage art(const QString& name, QSize size);

    void reset(); // tests: forget the listing and the cache

private:
    QImage render(const QString& file, QSize size);
    bool m_loaded = false;
    QSet<int> m_numbers;
    QCache<QString, QImage> m_cache{64 * 1024 * 1024};
};

} // namespace lexi::ui
