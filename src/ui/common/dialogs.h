#pragma once
// The program's modal message boxes. Texts come as Windows-1252 bytes exactly as the screens
// build them, or as QString where they carry a file path, which may hold any character. A test can
// install a responder that answers instead of a person.
#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

namespace lexi::ui {

enum class BoxIcon { None, Information, Warning, Question };
enum class BoxButtons { Ok, YesNo, RetryCancel };
enum class BoxAnswer { Ok, Yes, No, Retry, Cancel };

struct BoxRecord {
    QString title;
    QString text;
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    // The button Enter answers: for Yes/No, the one the person most likely wants.
    BoxAnswer defaultAnswer = BoxAnswer::Ok;
};

BoxAnswer messageBox(const QByteArray& text, BoxIcon icon, BoxButtons buttons = BoxButtons::Ok,
                     const QByteArray& title = {}, BoxAnswer defaultAnswer = BoxAnswer::No);
BoxAnswer messageBox(const QString& text, BoxIcon icon, BoxButtons buttons = BoxButtons::Ok,
                     const QByteArray& title = {}, BoxAnswer defaultAnswer = BoxAnswer::No);
// A literal is Windows-1252 bytes, like every text of the screens.
inline BoxAnswer messageBox(const char* text, BoxIcon icon, BoxButtons buttons = BoxButtons::Ok,
                            const QByteArray& title = {}) {
    return messageBox(QByteArray(text), icon, buttons, title);
}
// Shorthands with the title MessageTitle ("Message").
void warning(const QByteArray& text);
void warning(const QString& text);
inline void warning(const char* text) { warning(QByteArray(text)); }
void information(const QByteArray& text);
// A question with Yes and No; Enter answers `defaultAnswer`. True for Yes.
bool askYesNo(const QByteArray& text, BoxAnswer defaultAnswer = BoxAnswer::No);
// The warning box with Retry and Cancel of a file that could not be written; true for Retry.
bool askRetryCancel(const QByteArray& text);

using BoxResponder = std::function<BoxAnswer(const BoxRecord&)>;
void setBoxResponder(BoxResponder responder);

} // namespace lexi::ui
