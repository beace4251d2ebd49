/*
 * Feeds computeScale a table of screen sizes and resolutions and compares the returned scale
 * factor and pixel ratio with the expected values, allowing for float rounding.
 */
#include "core/state/scale.h"

#include <QtTest>

using namespace lexi;

class TestScale : public QObject {
    Q_OBJECT
private slots:
    void factors_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<float>("scale");
        QTest::addColumn<float>("ratio");
        QTest::newRow("640x480") << 640 << 480 << 96.0 << 1.0f << 1.0f;
        QTest::newRow("800x600") << 800 << 600 << 96.0 << 1.25f << 1.0f;
        QTest::newRow("1024x768") << 1024 << 768 << 96.0 << 1.6f << 1.0f;
        // The scale is the smaller of width/640 and height/480: here 1920/640 is 3 but 1080/480 is
        // 2.25, so the height decides. The result is kept between 1.0 and 3.2.
        QTest::newRow("1920x1080 height wins") << 1920 << 1080 << 96.0 << 2.25f << 1.0f;
        QTest::newRow("3840x2160 clipped") << 3840 << 2160 << 96.0 << 3.2f << 1.0f;
        // At 120 dpi the ratio is 120/96 = 1.25, and the scale is divided by it: 1280/640 = 2,
        // then 2/1.25 = 1.6.
        QTest::newRow("120 dpi 1280x1024") << 1280 << 1024 << 120.0 << 1.6f << 1.25f;
        QTest::newRow("smaller than the design") << 320 << 240 << 96.0 << 1.0f << 1.0f;
    }
    void factors() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, dpi);
        QFETCH(float, scale);
        QFETCH(float, ratio);
        const ScaleResult r = computeScale(width, height, dpi);
        QVERIFY2(qAbs(r.scaleFactor - scale) < 1e-5f, qPrintable(QString::number(r.scaleFactor)));
        QVERIFY(qAbs(r.pixelRatio - ratio) < 1e-5f);
        if (dpi == 120.0) QVERIFY(qAbs(r.scaleFactor * r.pixelRatio - 2.0f) < 1e-5f); // DrawScale
    }
};

QTEST_GUILESS_MAIN(TestScale)
#include "tst_scale.moc"
