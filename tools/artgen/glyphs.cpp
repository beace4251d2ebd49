// Prints a text's outline as SVG path data for the picture generator (lib.py):
//   glyphs FAMILY PIXELS BOLD TEXT
// first line: advance, ascent and cap height; second line: the path, baseline at y = 0.
// The outlines are read from the font file itself (Liberation 2, under the SIL Open Font
// License), never from whatever font the machine would substitute for the family's name.
// Build: g++ -std=c++17 -fPIC glyphs.cpp $(pkg-config --cflags --libs Qt6Gui) -o glyphs
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <QTextStream>
#include <cstdio>

static QString number(qreal v)
{
    QString s = QString::number(v, 'f', 2);
    return s == QLatin1String("-0.00") ? QStringLiteral("0.00") : s;
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: glyphs FAMILY PIXELS BOLD TEXT\n");
        return 2;
    }
    const QString family = QString::fromUtf8(argv[1]);
    const bool bold = QByteArray(argv[3]) == "1";
    if (family != QLatin1String("Liberation Sans")) {
        std::fprintf(stderr, "glyphs: only Liberation Sans is known\n");
        return 2;
    }
    const QString dir = qEnvironmentVariable("LIBERATION2_DIR",
                                             QStringLiteral("/usr/share/fonts/truetype/liberation2"));
    const QString file = dir + (bold ? QStringLiteral("/LiberationSans-Bold.ttf")
                                     : QStringLiteral("/LiberationSans-Regular.ttf"));
    QRawFont font(file, QByteArray(argv[2]).toDouble());
    if (!font.isValid()) {
        std::fprintf(stderr, "glyphs: cannot read %s\n", qPrintable(file));
        return 1;
    }
    const QString text = QString::fromUtf8(argv[4]);
    QList<quint32> indexes = font.glyphIndexesForString(text);
    QList<QPointF> advances = font.advancesForGlyphIndexes(indexes, QRawFont::KernedAdvances);
    QPainterPath path;
    qreal x = 0;
    for (int i = 0; i < indexes.size(); ++i) {
        path.addPath(font.pathForGlyph(indexes[i]).translated(x, 0));
        x += advances[i].x();
    }
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            d += QLatin1Char('M') + number(e.x) + QLatin1Char(' ') + number(e.y);
        } else if (e.isLineTo()) {
            d += QLatin1Char('L') + number(e.x) + QLatin1Char(' ') + number(e.y);
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            d += QLatin1Char('C') + number(e.x) + QLatin1Char(' ') + number(e.y) + QLatin1Char(' ')
                 + number(c2.x) + QLatin1Char(' ') + number(c2.y) + QLatin1Char(' ') + number(end.x)
                 + QLatin1Char(' ') + number(end.y);
            i += 2;
        }
    }
    QTextStream out(stdout);
    out << QString::number(x, 'f', 3) << ' ' << QString::number(font.ascent(), 'f', 3) << ' '
        << QString::number(font.capHeight(), 'f', 3) << '\n'
        << d << '\n';
    return 0;
}
