#pragma once
// A one-line text box whose key filter sees every character the user actually produces, typed
// directly or composed with a dead key (^ then e gives "ê" through the input method), so that a
// French keyboard's accents obey the same rules as direct keys.
#include <QLineEdit>
#include <functional>
#include <optional>

namespace lexi::ui {

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    // Given the character and the box, returns the character to insert, or nothing to refuse it.
    using Filter = std::function<std::optional<QChar>(QChar typed, TextBox& box)>;
    explicit TextBox(QWidget* parent = nullptr);
    void setKeyFilter(Filter f) { m_filter = std::move(f); }
    // Keys stop at `n` characters; the box itself holds more (its maximum length), so that a text
    // pasted too long stays in sight for the screen to refuse with a word, not cut in silence.
    void setTypingLimit(int n) { m_typingLimit = n; }
    // Inserts a character through the filter, as a key would.
    void typeCharacter(QChar c);

signals:
    // Enter, arrows and other navigation keys, before the box handles them; set *handled to stop it.
    void keyDown(int key, bool* handled);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool accept(QChar c);
    Filter m_filter;
    int m_typingLimit = 0; // 0: the box's maximum length
};

} // namespace lexi::ui
