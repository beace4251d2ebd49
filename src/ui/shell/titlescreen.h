#pragma once
// The start-up form: a full-screen title page shown while the data files load. It measures the
// screen, reads the banks and the password file, keeps the title up for a fixed time, reads the
// settings and opens the main window with the identification card, or, on the very first run,
// explains that the settings must be chosen and opens the settings screen.
#include <QWidget>

class QLabel;
class QPushButton;

namespace lexi::ui {

class AnimTimer;
class PictureBox;

class TitleScreen : public QWidget {
    Q_OBJECT
public:
    TitleScreen();
    // Loading the form: steps 1 to 11 (shows the form). False when a data file failed (the
    // program then ends through quitProgram).
    bool load();

    PictureBox* Dessin1 = nullptr;
    QLabel* Etiquette1 = nullptr;
    QLabel* Etiquette2 = nullptr;
    QLabel* Etiquette3 = nullptr;
    QLabel* Etiquette4 = nullptr;
    QWidget* Forme1 = nullptr;
    QPushButton* Commande1 = nullptr;
    AnimTimer* Minuterie1 = nullptr;

signals:
    void firstPainted();
    // Emitted when the form hands over to the main window.
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void tick();
    void continueFirstRun();
    void layoutControls();
    void handOver(bool firstRun);
    double m_startTime = 0;
    bool m_painted = false;
    bool m_closingByCode = false;
};

// The title page's labels: the publisher, the author and the year.
extern const char* const kPublisherName;
extern const char* const kAuthorName;
extern const char* const kYear;

} // namespace lexi::ui
