#pragma once
// The program started up to the identification card, with a bank of forty sentences ("motaa" to
// "motbn"), the pupils' folder, pupil files written from a record, and the card driven with keys.
#include "uifixture.h"

#include "core/data/pupilfile.h"
#include "core/lesson/scheduler.h"
#include "ui/common/picturebox.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/lesson/lessonscreen.h"
#include "ui/setup/identificationcard.h"
#include "ui/setup/activitychoice.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <random>

namespace lexitest {

inline QByteArray setupWord(int k) { return "mot" + QByteArray(1, char('a' + k / 26)) + char('a' + k % 26); }

inline QList<QByteArray> setupSentences(int count = 40) {
    QList<QByteArray> s;
    for (int k = 0; k < count; ++k) s << "Je lis le (" + setupWord(k) + ") dans le livre.";
    return s;
}

// A record of a known pupil, as the registration screens write it.
inline lexi::Globals pupilRecord(const QByteArray& first, const QByteArray& last, const QByteArray& activities,
                                 int from, int to) {
    lexi::Globals p;
    p.FirstName = first;
    p.LastName = last;
    p.PupilActivities = activities;
    p.LevelFrom = qint16(from);
    p.LevelTo = qint16(to);
    p.WordProgress = lexi::freshWordProgress();
    p.LevelsChosen = lexi::freshLevelsChosen();
    return p;
}

// Records of words first..last of level `level`, in that order.
inline QByteArray lessonListOf(int first, int last, int level = 1) {
    QByteArray list;
    for (int w = first; w <= last; ++w) list += lexi::lessonRecord(w, level, false);
    return list;
}

// Scripted values first (a known shuffle), then an ordinary generator, so that whatever draws
// afterwards (the lesson screen) never waits on a value that does not come.
class ScriptThenRandom : public lexi::Random {
public:
    explicit ScriptThenRandom(std::vector<double> values) : m_values(std::move(values)) {}
    double next() override {
        if (m_pos < m_values.size()) return m_values[m_pos++];
        return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine);
    }
    bool allUsed() const { return m_pos >= m_values.size(); }

private:
    std::vector<double> m_values;
    size_t m_pos = 0;
    std::mt19937 m_engine{12345};
};

class SetupHarness : public ProgramHarness {
public:
    using ProgramHarness::ProgramHarness;

    // Banks, settings changed by `change`, start-up and the card in front of an active window.
    lexi::ui::IdentificationCard* startAtCard(const std::function<void(lexi::Globals&)>& change = {}) {
        writeBanks(setupSentences());
        writeSettings(change);
        if (!start()) return nullptr;
        if (!runUntil([&] { return screen<lexi::ui::IdentificationCard>() != nullptr; })) return nullptr;
        main()->activateWindow();
        if (!QTest::qWaitForWindowActive(main())) return nullptr;
        runUntil([] { return false; }, 20);
        return screen<lexi::ui::IdentificationCard>();
    }

    QString groupPath(int group) const {
        return path(QStringLiteral("eleves/mots#%1").arg(group, 2, 10, QLatin1Char('0')));
    }
    QString pupilPath(int group, const QByteArray& first, const QByteArray& last) const {
        return groupPath(group) + QLatin1Char('/') + QString::fromLatin1(lexi::studentFileName(first, last));
    }
    void writePupil(int group, const lexi::Globals& p) {
        QVERIFY(QDir().mkpath(groupPath(group)));
        QVERIFY(writeBytes(pupilPath(group, p.FirstName, p.LastName), lexi::pupilFileBytes(p)));
    }

    // Types the three fields as a pupil does, Enter after each, and Enter on "&OK".
    static void signIn(lexi::ui::IdentificationCard* card, const QString& group, const QString& first, const QString& last) {
        const QString texts[3] = {group, first, last};
        for (int i = 0; i < 3; ++i) {
            card->eleve[i]->setFocus();
            typeText(card->eleve[i], texts[i]);
            QTest::keyClick(card->eleve[i], Qt::Key_Return);
        }
        QTest::keyClick(card->Commande1, Qt::Key_Return);
    }

    // A pupil no file knows signs in, answers "&Oui" to the question and types his range of levels;
    // "&OK" is left to the caller. False when the question or the level frame does not come.
    bool typeSelfRegistration(lexi::ui::IdentificationCard* card, const QString& group, const QString& first,
                              const QString& last, const QString& from, const QString& to) {
        signIn(card, group, first, last);
        if (!card->Cadre2->isVisible()) return false;
        QTest::mouseClick(card->Commande5[0], Qt::LeftButton);
        if (!runUntil([&] { return card->Cadre1->isVisible(); })) return false;
        typeText(card->Texte1[0], from);
        QTest::keyClick(card->Texte1[0], Qt::Key_Return);
        typeText(card->Texte1[1], to);
        return true;
    }

    // Presses and releases a picture button.
    static void press(lexi::ui::PictureBox* b) {
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
    }
};

} // namespace lexitest
