/*
 * Sends typed keys, committed input-method text and typeCharacter through accept, which filters
 * each character, checks the length and inserts it. Other keys reach QLineEdit only if no keyDown
 * listener claims them.
 */
#include "ui/common/textbox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace lexi::ui {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, true);
}

bool TextBox::accept(QChar c) {
    std::optional<QChar> out = c;
    if (m_filter) out = m_filter(c, *this);
    if (!out) return false;
    const int limit = m_typingLimit > 0 ? m_typingLimit : maxLength();
    // The insertion replaces the selection, so selected letters don't count: with a limit of 5,
    // five letters and two selected, 5 - 2 = 3 and the key passes.
    if (limit > 0 && text().size() - selectedText().size() >= limit) return false;
    insert(QString(*out));
    return true;
}

void TextBox::typeCharacter(QChar c) { accept(c); }

void TextBox::keyPressEvent(QKeyEvent* event) {
    bool handled = false;
    emit keyDown(event->key(), &handled);
    if (handled) return;
    const QString t = event->text();
    const bool printable = t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() != 127 &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (printable) {
        accept(t[0]);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit returnPressed(); // Enter acts, it is never inserted
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    // Composition in progress (a dead key waiting for its letter): show nothing yet.
    const QString committed = event->commitString();
    // The base class gets an empty event, which clears any preedit text; given the real one, it
    // would insert the commit string unfiltered.
    QInputMethodEvent empty;
    QLineEdit::inputMethodEvent(&empty);
    for (QChar c : committed) accept(c);
    event->accept();
}

} // namespace lexi::ui
