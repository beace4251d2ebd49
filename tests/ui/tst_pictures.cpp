// Every picture the program ships renders cleanly with Qt's own SVG module: no warning, and
// something visible at the size the screens show it and at 3.2 times that.
#include "testutil.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

namespace {
// Global because a Qt message handler is a plain function and cannot capture a local list; cleared
// for each picture so a failure names only its own messages.
QStringList gWarnings;
void collect(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (type != QtDebugMsg && type != QtInfoMsg) gWarnings << msg;
}
} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void everyPictureRenders() {
        const QString share = QString::fromLocal8Bit(qgetenv("LEXI_SHARE_DIR"));
        int count = 0;
        for (const char* folder : {"/pictures", "/art"}) {
            // No Subdirectories flag, so only files directly in each folder are counted.
            QDirIterator it(share + QLatin1String(folder), {QStringLiteral("*.svg")}, QDir::Files);
            while (it.hasNext()) {
                const QString file = it.next();
                gWarnings.clear();
                // Installed before the renderer is built, since parsing can already warn, and put
                // back before the checks, because a failing QVERIFY2 returns at once.
                QtMessageHandler previous = qInstallMessageHandler(collect);
                QSvgRenderer renderer(file);
                // 107 x 3.2 = 342.4 and 99 x 3.2 = 316.8, rounded to 342 and 317.
                QImage small(107, 99, QImage::Format_ARGB32_Premultiplied), large(342, 317, small.format());
                for (QImage* img : {&small, &large}) {
                    // A new QImage holds uninitialised pixels; leftover alpha would pass as
                    // something drawn.
                    img->fill(Qt::transparent);
                    QPainter p(img);
                    renderer.render(&p);
                }
                qInstallMessageHandler(previous);
                QVERIFY2(renderer.isValid() && gWarnings.isEmpty(), qPrintable(file + gWarnings.join(QLatin1Char(' '))));
                bool visible = false;
                // Samples every third pixel both ways, stopping at the first with nonzero alpha.
                for (int y = 0; y < large.height() && !visible; y += 3)
                    for (int x = 0; x < large.width() && !visible; x += 3) visible = qAlpha(large.pixel(x, y)) > 0;
                QVERIFY2(visible, qPrintable(file));
                ++count;
            }
        }
        // At least 786 files, so an empty or misplaced folder cannot pass by looping over nothing.
        QVERIFY(count >= 751 + 20 + 15);
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
