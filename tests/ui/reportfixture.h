#pragma once
// The learning report's tests: pupils of group 05 written as files with known counts, the report
// opened over them as the registration screen hands it over, a documents folder the printing and
// the export go to (never a printer), a fixed date, and the PDFs read back with pdftotext.
#include "setupfixture.h"

#include "core/data/files.h"
#include "ui/common/printing.h"
#include "ui/reports/learningreport.h"
#include "ui/reports/reporthandover.h"

#include <QProcess>
#include <QRegularExpression>

namespace lexitest {

// A pupil's record: for each level, words and acquired words (word numbers taken in turn from 0,
// wrapping at the forty words of the bank); the acquired words acquired in his progress too.
struct LevelPlan {
    int level;
    int words;
    int acquired;
};

inline lexi::Globals reportPupil(const char* first, const char* last, const QList<LevelPlan>& plan) {
    lexi::Globals p = pupilRecord(cp(first), cp(last), "ABC", 1, 12);
    int w = 0;
    for (const LevelPlan& l : plan) {
        for (int k = 0; k < l.words; ++k, ++w) {
            QByteArray r = lexi::lessonRecord(w % 40, l.level, false);
            if (k < l.acquired) {
                r[3] = char(104);
                p.WordProgress[w % 40] = char(104);
            } else if (p.WordProgress[w % 40] == '#') {
                p.WordProgress[w % 40] = 'b';
            }
            p.LessonList += r;
        }
    }
    return p;
}

class ReportHarness : public SetupHarness {
public:
    ReportHarness() {
        clock.setToday(QDate(2026, 12, 14));
        lexi::ui::setPrintRedirect(lexi::ui::PrintRedirect{QString(), docs.path()});
    }
    ~ReportHarness() {
        lexi::ui::setPrintRedirect(std::nullopt);
        // To look at what was printed: LEXI_TEST_KEEP_DOCUMENTS=folder keeps a copy of each document.
        const QString keep = qEnvironmentVariable("LEXI_TEST_KEEP_DOCUMENTS");
        if (keep.isEmpty()) return;
        QDir().mkpath(keep);
        for (const QString& name : documents()) {
            const QString to = QDir(keep).filePath(QString::fromLatin1(QTest::currentTestFunction()) + " - " + name);
            QFile::remove(to);
            QFile::copy(document(name), to);
        }
    }

    bool startAtCardReady() { return startAtCard() != nullptr; }

    // Writes a pupil file of group 05 under its own name; returns its path.
    QString writeReportPupil(const QString& name, const lexi::Globals& p) {
        QDir().mkpath(groupPath(5));
        const QString file = groupPath(5) + QLatin1Char('/') + name;
        writeBytes(file, lexi::pupilFileBytes(p));
        return file;
    }
    QString writeDamaged(const QString& name, const QByteArray& bytes = "Paul\r\n") {
        QDir().mkpath(groupPath(5));
        const QString file = groupPath(5) + QLatin1Char('/') + name;
        writeBytes(file, bytes);
        return file;
    }

    lexi::ui::LearningReport* openReport(const QList<QString>& files, int groupSize = 10) {
        lexi::ui::ReportSelection s;
        s.files = files;
        for (int i = 0; i < files.size(); ++i) s.listedNames << QByteArray("listed");
        s.group = "05";
        s.groupSize = groupSize;
        lexi::ui::ReportReturns r;
        r.toGroupChoice = [this] { ++toGroupChoice; };
        r.toRegistrationChoice = [this] { ++toRegistrationChoice; };
        r.leaveManagement = [this] { ++leftManagement; };
        if (!lexi::ui::openManagementReport(s, r)) return nullptr;
        lexi::ui::LearningReport* report = nullptr;
        runUntil([&] {
            report = screen<lexi::ui::LearningReport>();
            return report && report->current() >= 0;
        });
        return report;
    }

    // The files of the documents folder, by name.
    QStringList documents() const { return QDir(docs.path()).entryList(QDir::Files, QDir::Name); }
    QString document(const QString& name) const { return QDir(docs.path()).filePath(name); }

    QTemporaryDir docs;
    int toGroupChoice = 0;
    int toRegistrationChoice = 0;
    int leftManagement = 0;
};

// The text of each page of a PDF (pdftotext keeps the layout; pages end with a form feed).
inline QStringList pdfPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// Blanks folded, so that a test reads the words of a line whatever the layout's spacing.
inline QString folded(const QString& s) { return s.simplified(); }

struct PdfWord {
    int page;
    double xMin, yMin, xMax, yMax;
    QString text;
};

// Every word of a PDF with its box in points (pdftotext -bbox).
inline QList<PdfWord> pdfWords(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<PdfWord> words;
    int page = -1;
    static const QRegularExpression tag(QString::fromLatin1(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.append({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

// The records of a ";"-separated file read as a spreadsheet program reads it (RFC 4180: a quoted
// field may hold ";", CR LF and doubled quotes).
inline QList<QStringList> csvRecords(const QString& text) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            record << field;
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            record << field;
            field.clear();
            records << record;
            record.clear();
            ++i;
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !record.isEmpty()) records << (record << field);
    return records;
}

} // namespace lexitest
