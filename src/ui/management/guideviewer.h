#pragma once
// The user's guide: "mots.txt" of the program's folder shown in a box the reader may change (it is
// never saved), and printed as the box holds it, with word wrap, "_" page breaks, tab stops and
// page numbers from the second page on.
#include "ui/common/screen.h"

class QPlainTextEdit;
class QPushButton;

namespace lexi::ui {

class GuideViewer : public Screen {
    Q_OBJECT
public:
    explicit GuideViewer(QWidget* parent);

    QPlainTextEdit* Texte1 = nullptr;
    QPushButton* Commande1[2] = {nullptr, nullptr}; // "Imprimer", "Quitter"

    // Prints what the box holds and gives the box the focus back.
    void print();
    // Back to the identification card.
    void quit();

private:
    void load();
};

} // namespace lexi::ui
