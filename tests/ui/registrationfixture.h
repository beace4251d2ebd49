#pragma once
// The registration screen opened from the "&Gestionnaire" menu as a teacher does, with levels 1
// (twelve words and three optional ones) and 2 (four words), pupil files of a group written from
// records, and the card driven with keys and clicks.
#include "setupfixture.h"

#include "core/management/registration.h"
#include "ui/management/registrationcard.h"
#include "ui/management/registrationscreen.h"
#include "ui/shell/messagepanel.h"

#include <QListWidget>
#include <QRadioButton>

namespace lexitest {

// Menu entries gestion(i): 0 register, 1 delete, 2 modify, 3 results.
enum Entry { RegisterEntry = 0, DeleteEntry = 1, ModifyEntry = 2, ResultsEntry = 3 };

class RegistrationHarness : public SetupHarness {
public:
    using SetupHarness::SetupHarness;

    lexi::ui::RegistrationScreen* open(Entry entry, const std::function<void(lexi::Globals&)>& change = {}) {
        writeLevel(1, "Un", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {20, 21, 22});
        writeLevel(2, "Deux", {30, 31, 32, 33});
        if (!startAtCard(change)) return nullptr;
        return reopen(entry);
    }
    // From the identification card again.
    lexi::ui::RegistrationScreen* reopen(Entry entry) {
        main()->gestion[entry]->trigger();
        lexi::ui::RegistrationScreen* s = nullptr;
        if (!runUntil([&] { return (s = screen<lexi::ui::RegistrationScreen>()) != nullptr; })) return nullptr;
        settle();
        return s;
    }
    // Lets the deferred steps run.
    void settle() { runUntil([] { return false; }, 40); }

    // Types the group number and presses Enter (the default button "&Ok").
    void openGroup(lexi::ui::RegistrationScreen* s, const QString& group) {
        s->eleve[0]->setFocus();
        typeText(s->eleve[0], group);
        QTest::keyClick(s->eleve[0], Qt::Key_Return);
        settle();
    }
    // Replaces the text of a card box by typed keys.
    static void retype(lexi::ui::TextBox* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, text);
    }
    void click(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
    static void clickRow(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    static QStringList rows(const QListWidget* list) {
        QStringList r;
        for (int i = 0; i < list->count(); ++i) r << list->item(i)->text();
        return r;
    }
    static QList<int> shownGroups(const lexi::ui::RegistrationScreen* s) { return s->shownGroups(); }

    // A pupil of a group, as the registration screens write one.
    lexi::Globals pupil(int group, const QByteArray& first, const QByteArray& last, int from = 1, int to = 1) {
        lexi::Globals p = pupilRecord(first, last, "AB", from, to);
        p.LessonList = lessonListOf(0, 11);
        writePupil(group, p);
        return p;
    }
    QStringList groupFiles(int group) const {
        return QDir(groupPath(group)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QString lastBox() const { return boxes.isEmpty() ? QString() : boxes.last().text; }
};

} // namespace lexitest
