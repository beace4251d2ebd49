#pragma once
// Base of every screen hosted by the main window: a child of its desk, sized from its design and
// placed at the top, centred horizontally, whenever the main window re-arranges its screens.
//
// Closing a screen (unload) hides it at once, silences its timers and ends every wait under way
// on it; the object itself is destroyed only when the outermost of those waits has returned, so
// that the routines coming back from them find the screen closed, not freed (see pace.h).
#include <QPointer>
#include <QWidget>

namespace lexi::ui {

class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(QWidget* parent);
    // Re-applies the screen's place inside the desk (called when the main window tiles).
    virtual void place();
    // Closes and destroys the screen (hidden at once, deleted when no wait runs on it).
    void unload();
    bool isUnloading() const { return m_unloading; }
    // True while the screen is open and the program is not ending: what a routine checks after
    // anything that may have waited.
    bool isOpen() const;
    // Work on the screen that is not saved (a save failed, or an editor's changes not saved yet):
    // leaving through the menus or the window's close box asks first.
    virtual bool hasUnsavedWork() const { return false; }

    // Held by every wait on the screen; the screen is destroyed after the last one ends.
    class WaitScope {
    public:
        explicit WaitScope(Screen* screen);
        ~WaitScope();
        WaitScope(const WaitScope&) = delete;
        WaitScope& operator=(const WaitScope&) = delete;

    private:
        QPointer<Screen> m_screen;
    };

signals:
    // The screen is being closed: waits on it return.
    void closing();

protected:
    void setDesignSizeTwips(double w, double h);
    void setDesignSizePixels(double w, double h);
    void setBackground(const QColor& color);

private:
    bool m_unloading = false;
    int m_waits = 0;
};

} // namespace lexi::ui
