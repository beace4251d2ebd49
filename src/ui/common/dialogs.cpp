/*
 * Shows the modal boxes and reduces their result to a BoxAnswer. The byte form of messageBox and
 * the shorthands all lead to the QString form, which first fills a BoxRecord with the title, text
 * and default actually in force. An installed responder then answers from that record; otherwise a
 * QMessageBox runs until the person closes it.
 */
#include "ui/common/dialogs.h"

#include "core/codec.h"
#include "core/state/globals.h"
#include "ui/common/scaling.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace lexi::ui {

namespace {
// Empty means real boxes are shown; installing an empty function brings them back.
BoxResponder gResponder;
}

void setBoxResponder(BoxResponder responder) { gResponder = std::move(responder); }

BoxAnswer messageBox(const QByteArray& text, BoxIcon icon, BoxButtons buttons, const QByteArray& title,
                     BoxAnswer defaultAnswer) {
    return messageBox(fromCp1252(text), icon, buttons, title, defaultAnswer);
}

BoxAnswer messageBox(const QString& text, BoxIcon icon, BoxButtons buttons, const QByteArray& title,
                     BoxAnswer defaultAnswer) {
    BoxRecord record;
    record.title = fromCp1252(title.isEmpty() ? G().MessageTitle : title);
    record.text = text;
    record.icon = icon;
    record.buttons = buttons;
    // The caller's default counts only for Yes/No, where anything but Yes becomes No: passing Ok
    // there gives No.
    switch (buttons) {
    case BoxButtons::Ok: record.defaultAnswer = BoxAnswer::Ok; break;
    case BoxButtons::YesNo: record.defaultAnswer = defaultAnswer == BoxAnswer::Yes ? BoxAnswer::Yes : BoxAnswer::No; break;
    case BoxButtons::RetryCancel: record.defaultAnswer = BoxAnswer::Retry; break;
    }
    // Asked once the record is complete and before any widget exists, so an answer from here opens
    // no window.
    if (gResponder) return gResponder(record);

    // With no active window the parent is null and the box stands on its own.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(record.title);
    box.setText(record.text);
    box.setFont(designFont(10));
    switch (icon) {
    case BoxIcon::Information: box.setIcon(QMessageBox::Information); break;
    case BoxIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case BoxIcon::Question: box.setIcon(QMessageBox::Question); break;
    case BoxIcon::None: break;
    }
    switch (buttons) {
    case BoxButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case BoxButtons::YesNo:
        // The standard buttons must be set first: button() returns null for one that has not been
        // added, and the captions below are set through it. The "&" marks the Alt shortcut letter.
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(record.defaultAnswer == BoxAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Oui"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Non"));
        break;
    case BoxButtons::RetryCancel:
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box.button(QMessageBox::Retry)->setText(QStringLiteral("&Recommencer"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuler"));
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return BoxAnswer::Yes;
    case QMessageBox::No: return BoxAnswer::No;
    case QMessageBox::Retry: return BoxAnswer::Retry;
    case QMessageBox::Cancel: return BoxAnswer::Cancel;
    // Ok ends up here too, along with any result not listed; for a Yes/No box such a result counts
    // as No, so nothing is agreed to by accident.
    default: return buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
    }
}

void warning(const QByteArray& text) { messageBox(text, BoxIcon::Warning); }
void warning(const QString& text) { messageBox(text, BoxIcon::Warning); }
void information(const QByteArray& text) { messageBox(text, BoxIcon::Information); }
bool askYesNo(const QByteArray& text, BoxAnswer defaultAnswer) {
    // Only an explicit Yes is true; any other answer, a responder's included, reads as a refusal.
    return messageBox(text, BoxIcon::Question, BoxButtons::YesNo, {}, defaultAnswer) == BoxAnswer::Yes;
}
bool askRetryCancel(const QByteArray& text) {
    return messageBox(text, BoxIcon::Warning, BoxButtons::RetryCancel) == BoxAnswer::Retry;
}

} // namespace lexi::ui
