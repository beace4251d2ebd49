#pragma once
// The learning report. Pupil mode: the signed-in pupil's acquired words as one pie per level, over
// the screen he was on (a lesson included), closed by "&Continuer", Esc or Space. Management mode:
// the chosen pupils one at a time as a 36-level table, read from their files into the screen's own
// records (never into the shared state), with next and previous, printing, the class export and
// the ways back to the registration screen.
#include "core/state/pupilrecord.h"
#include "ui/common/screen.h"
#include "ui/reports/reporthandover.h"

#include <QPointer>
#include <array>

class QLabel;
class QPushButton;

namespace lexi::ui {

class TwipsPainter;

class LearningReport : public Screen {
    Q_OBJECT
public:
    // Pupil mode, over the screen in front.
    explicit LearningReport(QWidget* parent);
    // Management mode over the chosen pupils.
    LearningReport(QWidget* parent, const ReportSelection& selection, const ReportReturns& returns);
    ~LearningReport() override;

    // 0 next, 1 previous, 2 group choice, 3 other registrations, 4 print shown, 5 print all chosen,
    // 6 quit, 7 print the words.
    std::array<QPushButton*, 8> Commande1{};
    QPushButton* Commande2 = nullptr;    // "&Continuer" (pupil mode)
    QPushButton* exportButton = nullptr; // "E&xporter les bilans choisis"
    QLabel* Etiquette1 = nullptr;        // "Nom :"
    std::array<QLabel*, 3> Etiquette2{}; // names line, chart title, footnote
    QLabel* Etiquette3 = nullptr;        // printing notice

    bool pupilMode() const { return m_pupilMode; }
    // Index of the pupil shown in the selection (-1 before the first).
    int current() const { return m_current; }
    // The record of the pupil shown (management mode).
    const PupilRecord& shown() const { return m_shown; }

    void place() override;
    // Closes the report and gives the screen beneath it back its keys.
    void closeReport();

    // The buttons' actions.
    void nextPupil();
    void previousPupil();
    void printShownReport();
    void printChosenReports();
    void printShownWords();
    void exportChosenReports();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildManagementButtons();
    // Moves to the next or previous chosen pupil and shows him.
    void step(bool next);
    void showCurrent();
    void drawPies(TwipsPainter& p);
    bool nextExists() const { return m_current + 1 < m_selection.files.size(); }
    bool previousExists() const { return m_current > 0; }
    // Hides every button but "&Quitter" and shows the notice while printing; back afterwards.
    void showNotice(const QString& text);
    void hideNotice();
    void leave(const std::function<void()>& to);

    bool m_pupilMode = true;
    ReportSelection m_selection;
    ReportReturns m_returns;
    int m_current = -1;
    PupilRecord m_shown;
    QPointer<QWidget> m_focusBefore;
    QPointer<QWidget> m_focusBeforeNotice; // the button pressed to print
};

// "&Bilan": closes the report if it is open and opens it again for the signed-in pupil.
void openPupilReport();
// Closes the report, whichever mode it is in.
void closeLearningReport();
// Installs the report as the management report's opener.
void installLearningReport();

} // namespace lexi::ui
