/*
 * Shows learning results in one of two modes fixed by the constructor, with build() making the
 * common window. Pupil mode copies the signed-in pupil's lists from the shared state and paints
 * pies; management mode walks through the chosen files with step(), which moves m_current, and
 * showCurrent(), which reads a file into m_shown and asks for a repaint. Painting and the prints
 * of the shown pupil work from m_shown, while the batch print and the export read the files again
 * into records of their own. Opening a report first closes one already open.
 */
#include "ui/reports/learningreport.h"

#include "core/codec.h"
#include "core/data/files.h"
#include "core/data/pupilfile.h"
#include "core/reports/export.h"
#include "core/reports/learningreport.h"
#include "core/reports/wordlist.h"
#include "core/state/banks.h"
#include "core/state/clock.h"
#include "core/state/globals.h"
#include "core/state/screenstate.h"
#include "core/state/settings.h"
#include "ui/common/dialogs.h"
#include "ui/common/pace.h"
#include "ui/common/printing.h"
#include "ui/common/scaling.h"
#include "ui/reports/leveltable.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>
#include <utility>

namespace lexi::ui {

namespace {

// "Bilan - DUBÉ Marie": a document of one pupil says whose it is.
QString documentKind(const QString& kind, const PupilRecord& pupil) {
    const QString name = pupilForDocumentName(pupil.LastName, pupil.FirstName);
    return name.isEmpty() ? kind : kind + QStringLiteral(" - ") + name;
}

const QColor kBackground(0, 0, 128);
const QColor kText(192, 192, 192);
constexpr double kWidth = 9500;
constexpr double kHeight = 6450;
constexpr double kWindowFont = 7.5;
constexpr double kPi = 3.14159265358979323846;

QFont windowFont(double points, bool bold, const QString& family) { return designFont(points, bold, family); }

QLabel* reportLabel(QWidget* parent, double x, double y, double w, double h) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText); // a name is shown as typed, never as markup
    l->setGeometry(rectTw(x, y, w, h));
    l->setStyleSheet(QStringLiteral("color: rgb(192,192,192); background: transparent;"));
    return l;
}

// The pupil's file read whole into `record`; the names read so far (or "?") stay when it cannot be.
bool readPupil(const QString& path, PupilRecord& record) {
    record.FirstName = "?";
    record.LastName = "?";
    const auto data = readWholeFile(path);
    // Parsing fills the caller's record in place, so after a false return it may hold part of a
    // file: showCurrent empties the lists before painting, and the batch print drops the record.
    return data && parsePupilFile(*data, record, false).ok();
}

} // namespace

LearningReport::LearningReport(QWidget* parent) : Screen(parent) {
    // Taken before build() makes the report's own button, so that closeReport can return the keys
    // to the widget that had them. Being a QPointer, it turns null if that widget is deleted
    // meanwhile.
    m_focusBefore = QApplication::focusWidget();
    m_pupilMode = true;
    build();
}

// The selection and the callbacks are copied into members, so the caller's own may go once the
// report is built. The mode must be set before build(), which chooses fonts, texts and buttons by
// it.
LearningReport::LearningReport(QWidget* parent, const ReportSelection& selection, const ReportReturns& returns)
    : Screen(parent), m_selection(selection), m_returns(returns) {
    m_pupilMode = false;
    build();
}

LearningReport::~LearningReport() = default;

void LearningReport::build() {
    setObjectName(QStringLiteral("LearningReport"));
    setWindowTitle(QStringLiteral("Bilan des apprentissages"));
    setDesignSizeTwips(kWidth, kHeight);
    setBackground(kBackground);
    setFont(designFont(kWindowFont));
    installEventFilter(this);

    Etiquette1 = reportLabel(this, 120, 200, 650, 300);
    Etiquette1->setText(QStringLiteral("Nom :"));
    Etiquette2[0] = reportLabel(this, 780, 200, 8500, 300);
    Etiquette2[1] = reportLabel(this, 3400, 140, 5000, 300);
    Etiquette2[2] = reportLabel(this, 120, 5170, 7000, 300);
    Etiquette3 = reportLabel(this, 3260, 4400, 6120, 1400);
    Etiquette3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Etiquette3->setFont(designFont(10));
    Etiquette3->hide();

    if (m_pupilMode) {
        const PupilRecord& g = pupilRecord();
        // Tells the screen beneath that a report lies over it, until closeReport lowers the flag.
        // ActivityChoice, for one, closes the report on a background click while it is set.
        screenState().ReportOverlay = true;
        screenState().RepaintPending = true;
        Etiquette1->hide();
        setFont(designFont(8));
        for (QLabel* l : Etiquette2) l->setFont(designFont(8));
        Etiquette2[1]->setText(fromCp1252("Nombre de mots r\xe9ussis"));
        Etiquette2[2]->setText(fromCp1252(sameWordSentence()));
        Commande2 = new QPushButton(QStringLiteral("&Continuer"), this);
        Commande2->setGeometry(rectTw(4000, 5500, 1500, 420));
        Commande2->setFont(designFont(8));
        Commande2->setDefault(true);
        Commande2->setAutoDefault(true);
        Commande2->installEventFilter(this);
        connect(Commande2, &QPushButton::clicked, this, [this] { closeReport(); });
        // The pupil's counts come from his record in the shared state, as it is now.
        m_shown.LessonList = g.LessonList;
        m_shown.WordProgress = g.WordProgress;
    } else {
        for (QLabel* l : Etiquette2) l->setFont(designFont(kWindowFont));
        Etiquette1->setFont(designFont(kWindowFont));
        buildManagementButtons();
    }
    place();
    // Reading the first pupil can put up a warning and move the focus, so it is left until after
    // construction; step also refuses to work on a screen that is not open.
    if (!m_pupilMode) afterEvent(this, [this] { step(true); });
}

void LearningReport::buildManagementButtons() {
    // The captions are code page 1252 bytes. A hex escape takes in every hex digit after it, so
    // the literals are split: in one piece, \xe9 followed by c would be read as a single longer
    // escape.
    const char* const captions[8] = {"Lire l'inscription &suivante   ",
                                     "Lire l'inscription &pr\xe9" "c\xe9" "dente",
                                     "&Choisir un autre groupe      ",
                                     "Choisir d'&autres inscriptions",
                                     "&Imprimer le bilan ci-dessus",
                                     "Im&primer &tous les bilans choisis",
                                     "&Quitter",
                                     "Im&primer les mots"};
    // Three columns: moving and leaving, printing, going back and the export.
    const double columns[3] = {120, 3260, 6400};
    const double rows[3] = {4450, 4900, 5350};
    // Pairs of column and row, in the order of the buttons: number 6, {0, 2}, lands at x 120, y
    // 5350. The one free cell, {2, 2}, goes to the export button.
    const int cell[8][2] = {{0, 0}, {0, 1}, {2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 2}, {1, 2}};
    for (int i = 0; i < 8; ++i) {
        Commande1[i] = new QPushButton(fromCp1252(captions[i]), this);
        Commande1[i]->setGeometry(rectTw(columns[cell[i][0]], rows[cell[i][1]], 2980, 375));
        Commande1[i]->setFont(designFont(kWindowFont));
        // The focused button receives a key before the report does; filtering it here lets Page Up
        // and Page Down change pupil while a button has the focus.
        Commande1[i]->installEventFilter(this);
    }
    exportButton = new QPushButton(QStringLiteral("E&xporter les bilans choisis"), this);
    exportButton->setGeometry(rectTw(columns[2], rows[2], 2980, 375));
    exportButton->setFont(designFont(kWindowFont));
    exportButton->installEventFilter(this);

    connect(Commande1[0], &QPushButton::clicked, this, [this] { nextPupil(); });
    connect(Commande1[1], &QPushButton::clicked, this, [this] { previousPupil(); });
    connect(Commande1[2], &QPushButton::clicked, this, [this] { leave(m_returns.toGroupChoice); });
    connect(Commande1[3], &QPushButton::clicked, this, [this] { leave(m_returns.toRegistrationChoice); });
    connect(Commande1[4], &QPushButton::clicked, this, [this] { printShownReport(); });
    connect(Commande1[5], &QPushButton::clicked, this, [this] { printChosenReports(); });
    connect(Commande1[6], &QPushButton::clicked, this, [this] {
        resetLessonState();
        resetForNextPupil();
        leave(m_returns.leaveManagement);
        // Management always ends on the identification card, whoever opened it.
        ensureIdentificationCard();
    });
    connect(Commande1[7], &QPushButton::clicked, this, [this] { printShownWords(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportChosenReports(); });

    Commande1[0]->setEnabled(false);
    Commande1[1]->setEnabled(false);
    if (m_selection.groupSize >= 0 && m_selection.groupSize <= 1) Commande1[3]->setEnabled(false);
}

void LearningReport::place() {
    if (!parentWidget()) return;
    // Centred across the parent, but not beyond its left edge: a report 640 wide in a parent of
    // 600 gives -20, which becomes 0.
    move(std::max(0, (parentWidget()->width() - width()) / 2), tw(150));
}

void LearningReport::closeReport() {
    if (m_pupilMode) screenState().ReportOverlay = false;
    // The focus goes back before the report hides: hiding the focused button would pass it on as
    // a Tab does, and an answer box reached by Tab selects its text for the next key to replace.
    if (m_focusBefore && m_focusBefore->isVisible()) m_focusBefore->setFocus(Qt::OtherFocusReason);
    unload();
}

void LearningReport::leave(const std::function<void()>& to) {
    const std::function<void()> go = to; // the report goes first; the callback outlives it
    unload();
    if (go) go();
}

void LearningReport::nextPupil() {
    if (nextExists()) step(true);
}

void LearningReport::previousPupil() {
    if (previousExists()) step(false);
}

// Starts from m_current = -1: with three files the first step(true) goes to 0, and two more reach
// 2, where nextExists fails. A step that cannot move shows the present pupil again; when nobody is
// shown yet it does nothing.
void LearningReport::step(bool next) {
    if (!isOpen() || m_selection.files.isEmpty()) return;
    if (next && nextExists()) ++m_current;
    else if (!next && previousExists()) --m_current;
    else if (m_current < 0) return;
    // The buttons are switched before showCurrent, because a disabled button would not take the
    // focus given there.
    Commande1[0]->setEnabled(nextExists());
    Commande1[1]->setEnabled(previousExists());
    showCurrent();
}

void LearningReport::showCurrent() {
    m_shown = PupilRecord();
    const bool read = readPupil(m_selection.files[m_current], m_shown);
    for (QLabel* l : Etiquette2) l->clear();
    Etiquette2[0]->setText(fromCp1252(m_shown.FirstName + "  " + m_shown.LastName));
    // A failed read may have filled part of the lists. Emptied, they give a table without acquired
    // words under the names that were read, or question marks.
    if (!read) {
        m_shown.LessonList.clear();
        clearProgress(m_shown);
    }
    update();
    if (!read) warning("Le fichier de cet utilisateur est ab\xeem\xe9.");
    if (!isOpen()) return;
    // The focus goes to the next button while pupils remain; after the last of several it falls to
    // the previous button, and for a single pupil to the choice of another group.
    if (nextExists()) Commande1[0]->setFocus();
    else if (previousExists()) Commande1[1]->setFocus();
    else Commande1[2]->setFocus();
}

void LearningReport::paintEvent(QPaintEvent* event) {
    Screen::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The scale is device pixels per twip, with 15 twips to a design pixel: at a drawScale of 1
    // the width of 9500 twips comes to about 633 pixels.
    TwipsPainter p(painter, drawScale() / 15.0, windowFont);
    if (m_pupilMode) drawPies(p);
    else if (m_current >= 0) drawLevelTable(p, false, 0, m_shown, int(kWidth));
}

void LearningReport::drawPies(TwipsPainter& p) {
    QPainter& painter = p.painter();
    const double s = p.devicePerTwip();
    p.setFont(8, true);
    for (const LevelPie& pie : levelPies(countLevelWords(m_shown.LessonList))) {
        painter.setPen(QPen(Qt::red, lineWidth()));
        painter.setBrush(Qt::red);
        // The angle comes in radians and drawPie wants sixteenths of a degree: pi / 2 becomes 90 *
        // 16 = 1440, a quarter turn counterclockwise from three o'clock.
        painter.drawPie(QRectF((pie.x - 480) * s, (pie.y - 480) * s, 960 * s, 960 * s), 0,
                        int(std::lround(pie.angle * 180.0 / kPi * 16.0)));
        painter.setPen(QPen(Qt::white, lineWidth()));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(pie.x * s, pie.y * s), 475 * s, 475 * s);
        p.textCentred(pie.x, pie.y - 200, pie.title);
        p.textCentred(pie.x, pie.y + 50, pie.count);
    }
}

// Sees the keys of the report and of its buttons before they do. Returning true consumes the key,
// so Space does not also press the focused button, and a paging key at either end of the selection
// does nothing.
bool LearningReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_pupilMode && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Space)) {
            closeReport();
            return true;
        }
        if (!m_pupilMode && key->key() == Qt::Key_PageUp) {
            previousPupil();
            return true;
        }
        if (!m_pupilMode && key->key() == Qt::Key_PageDown) {
            nextPupil();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void LearningReport::keyPressEvent(QKeyEvent* event) {
    if (eventFilter(this, event)) return;
    Screen::keyPressEvent(event);
}

void LearningReport::showNotice(const QString& text) {
    m_focusBeforeNotice = QApplication::focusWidget();
    for (QPushButton* b : Commande1) b->setVisible(b == Commande1[6]);
    exportButton->hide();
    Etiquette3->setText(text);
    Etiquette3->show();
    repaint(); // printing holds the event loop: the notice is drawn now
}

// Also called when no notice was put up, after a batch of one or two: the buttons are then already
// visible and the remembered focus is null, so nothing changes.
void LearningReport::hideNotice() {
    Etiquette3->hide();
    for (QPushButton* b : Commande1) b->show();
    exportButton->show();
    // Hiding the pressed button passed the focus on, to "Quitter" at last: a key pressed next must
    // not leave management.
    const QPointer<QWidget> back = std::exchange(m_focusBeforeNotice, nullptr);
    if (back && back->isVisible()) back->setFocus(Qt::OtherFocusReason);
}

void LearningReport::printShownReport() {
    if (m_current < 0) return; // nobody shown yet
    PrintJob job(documentKind(QStringLiteral("Bilan"), m_shown), m_selection.group);
    if (!job.begin()) return;
    printPupilReport(job, kFirstReportTop, m_shown, m_selection.group);
    job.finish();
}

// The files are read before the print job begins, so the places are reckoned for the readable
// reports alone: three readable out of five fill one page and begin a second.
void LearningReport::printChosenReports() {
    const qsizetype chosen = m_selection.files.size();
    if (chosen > 2)
        showNotice(QStringLiteral("\nImpression du bilan\ndes %1 inscriptions choisies").arg(chosen));
    // Each pupil is read into a record of his own: the pupil on screen stays as he is.
    std::vector<PupilRecord> readable;
    for (const QString& file : m_selection.files) {
        PupilRecord record;
        if (readPupil(file, record)) readable.push_back(std::move(record));
    }
    if (readable.empty()) {
        // Unreadable files are skipped without a word; but when every one is, pressing the button
        // must not look like a print.
        hideNotice();
        warning(QString::fromUtf8("Aucun bilan n'a pu \u00eatre imprim\u00e9 : les fichiers des inscriptions "
                                  "choisies sont ab\u00eem\u00e9s."));
        return;
    }
    PrintJob job(QStringLiteral("Bilans"), m_selection.group);
    if (!job.begin()) {
        hideNotice();
        return;
    }
    const std::vector<PagePlace> places = reportPlaces(int(readable.size()));
    for (size_t k = 0; k < readable.size(); ++k) {
        printPupilReport(job, places[k].y, readable[k], m_selection.group);
        // A page is full after its second report. The job begins the page only if something is
        // drawn on it, so an even batch does not end on a blank sheet.
        if (places[k].y == kSecondReportTop) job.newPage();
    }
    hideNotice();
    job.finish();
}

void LearningReport::printShownWords() {
    if (m_current < 0) return;
    showNotice(QStringLiteral("\nImpression de la liste des mots"));
    PrintJob job(documentKind(QStringLiteral("Liste des mots"), m_shown), m_selection.group);
    if (!job.begin()) {
        hideNotice();
        return;
    }
    const PupilRecord& pupil = m_shown;
    const WordList list = pupilWordList(pupil.LessonList, pupil.WordProgress, banks().SentenceBankText,
                                        settings().NoCircumflex);
    const std::vector<PagePlace> places =
        wordListPlaces(int(list.entries.size()), job.pageWidth(), job.pageHeight());
    TwipsPainter& p = job.page();
    const QByteArray today = frenchDate(clock().today());
    // Sets the font before asking for the line height, which depends on the font in force, and
    // leaves the plain 9-point font set for the entries that follow.
    auto header = [&] {
        job.setPrinterFont(11, true);
        p.text(kWordListLeft, kWordListHeaderTop,
               "Liste des mots de " + pupil.FirstName + " " + pupil.LastName + " (" + today + ")");
        const int next = kWordListHeaderTop + p.lineHeight();
        job.setPrinterFont(9, false);
        p.text(kWordListLeft, next,
               "Le niveau des mots est \xe9" "crit entre parenth\xe8ses.  Les mots acquis sont pr\xe9" "c\xe9" "d\xe9s "
               "d'un ast\xe9risque (*).");
    };
    header();
    int page = 0;
    for (size_t i = 0; i < list.entries.size(); ++i) {
        // The loop relies on page numbers that do not go back: a changed number means a new sheet,
        // which needs its header before the first word goes on it.
        if (places[i].page != page) {
            page = places[i].page;
            job.newPage();
            header();
        }
        p.text(places[i].x, places[i].y, list.entries[i].text);
    }
    job.setPrinterFont(11, true);
    p.text(kWordListLeft, wordListBottom(job.pageHeight()) + 80,
           acquiredOfListSentence(list.acquired, int(list.entries.size())));
    hideNotice();
    job.finish();
}

// A damaged file still gets its row, so the export has one row per chosen inscription; its record
// holds the names read so far, or question marks.
void LearningReport::exportChosenReports() {
    QByteArray rows;
    for (const QString& file : m_selection.files) {
        PupilRecord record;
        rows += readPupil(file, record) ? csvLine(exportRow(m_selection.group, record))
                                        : csvLine(damagedExportRow(m_selection.group, record));
    }
    saveDocument(QStringLiteral("Export"), m_selection.group, QStringLiteral("csv"), exportDocument(rows));
}

// An open report is closed first: in pupil mode that lowers ReportOverlay and hands back the
// focus, and the new report then raises the flag and remembers that focus. The other way round the
// flag would end up lowered.
void openPupilReport() {
    closeLearningReport();
    QWidget* desk = desktopWidget();
    if (!desk) return;
    auto* r = new LearningReport(desk);
    r->show();
    r->raise();
    r->Commande2->setFocus();
}

void closeLearningReport() {
    if (auto* r = openScreen<LearningReport>()) r->closeReport();
}

// Has to run before openManagementReport is called, which returns false without an opener. The
// lambda captures nothing and looks the desktop up at each opening.
void installLearningReport() {
    setManagementReportOpener([](const ReportSelection& selection, const ReportReturns& returns) {
        closeLearningReport();
        QWidget* desk = desktopWidget();
        if (!desk) return;
        auto* r = new LearningReport(desk, selection, returns);
        r->show();
        r->raise();
    });
}

} // namespace lexi::ui
