#pragma once
// The main window: maximised, black, carrying the menu bar and hosting one screen at a time on
// its desk. Loaded once per run.
#include "core/data/wordbank.h"

#include <QMainWindow>
#include <array>

class QAction;
class QMenu;

namespace lexi::ui {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;
    static MainWindow* instance();

    QWidget* desk() const { return m_desk; }
    // Re-arranges the hosted screens (each takes its own place).
    void tile();
    void setTitle(const QByteArray& title);

    // Menus, named as the program's routines refer to them.
    QMenu* quitte = nullptr;
    std::array<QAction*, 2> quitter{};
    QAction* bilan = nullptr;
    QMenu* gestionnaire = nullptr;
    QAction* gestionnaireAction = nullptr;
    std::array<QAction*, 9> gestion{};
    QMenu* info = nullptr;
    std::array<QAction*, 2> infor{};
    QAction* aide = nullptr;
    QAction* total = nullptr;
    QAction* quitteAction = nullptr;

    void enableQuit(bool on);
    void enableReport(bool on);
    void enableManagement(bool on);
    void enableGuide(bool on);
    void enableHelp(bool on);

    void updateReportMenu();
    void updateMasteredTotal();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void onAide();
    void onEditeur();
    QWidget* m_desk = nullptr;
};

} // namespace lexi::ui
