#pragma once
// Base of every screen hosted by the main window: a child of its desk, sized from its design and
// placed at the top, centred horizontally, whenever the main window re-arranges its screens.
#include <QWidget>

namespace lexi::ui {

class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(QWidget* parent);
    // Re-applies the screen's place inside the desk (called when the main window tiles).
    virtual void place();
    // Closes and destroys the screen (hidden at once, deleted after the current event).
    void unload();
    bool isUnloading() const { return m_unloading; }

protected:
    void setDesignSizeTwips(double w, double h);
    void setDesignSizePixels(double w, double h);
    void setBackground(const QColor& color);

private:
    bool m_unloading = false;
};

} // namespace lexi::ui
