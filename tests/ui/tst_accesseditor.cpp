// The access-rights and passwords editor driven as a manager does: the rights and passwords it
// writes, the refusals, removal, the cancel button, a file that cannot be written, and the menus
// that follow what was saved.
#include "setupfixture.h"

#include "core/data/passwordfile.h"
#include "ui/management/accesseditor.h"
#include "ui/shell/access.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

AccessEditor* openEditor(SetupHarness& h) {
    h.main()->gestion[8]->trigger();
    AccessEditor* e = nullptr;
    h.runUntil([&] {
        e = h.screen<AccessEditor>();
        return e && !e->passwordState[0]->text().isEmpty();
    });
    return e;
}

// Answers the password prompt.
void answerPrompt(SetupHarness& h, const QString& typed) {
    PasswordPrompt* p = nullptr;
    QVERIFY(h.runUntil([&] { return (p = h.screen<PasswordPrompt>()) != nullptr; }));
    typeText(p->Texte1, typed);
    QTest::keyClick(p->Texte1, Qt::Key_Return);
}

QList<QByteArray> fileLines(SetupHarness& h) {
    QList<QByteArray> lines = readBytes(h.path(QStringLiteral("motpasse"))).split('\n');
    for (QByteArray& l : lines) l = l.endsWith('\r') ? l.chopped(1) : l;
    return lines;
}

} // namespace

class TestAccessEditor : public QObject {
    Q_OBJECT
private slots:
    void setKeepAndRemoveTakeEffectOnTheMenus() {
        SetupHarness h;
        QVERIFY(h.startAtCard());
        AccessEditor* e = openEditor(h);
        QVERIFY(e);
        QCOMPARE(h.main()->windowTitle(), QStringLiteral("LEXIPLUME  -- Modifier le mot de passe"));
        QCOMPARE(e->passwordState[0]->text(), QStringLiteral("(aucun mot de passe)"));
        QVERIFY(!e->removePassword[0]->isEnabled());
        QCOMPARE(e->Etiquette1[6]->text(), QStringLiteral(" Modifier les phrases"));

        // The levels need the teacher: refused while there is no teacher password.
        e->Option1[3 * 5 + 1]->setChecked(true);
        QTest::mouseClick(e->Commande1[0], Qt::LeftButton);
        QCOMPARE(h.boxTexts(), QStringList{QString::fromUtf8(
                                   "Comme certains menus sont réservés à l'enseignant, il faut écrire un mot de passe pour l'enseignant.")});
        QCOMPARE(QApplication::focusWidget(), e->Texte1[0]);
        QVERIFY(!QFile::exists(h.path(QStringLiteral("motpasse"))));

        // Typed in small letters, stored as the prompt will compare it: in capitals.
        typeText(e->Texte1[0], QStringLiteral("ecole 7!"));
        QCOMPARE(e->Texte1[0]->text(), QStringLiteral("ECOLE7"));
        QTest::mouseClick(e->Commande1[0], Qt::LeftButton);
        QVERIFY(h.runUntil([&] { return !h.screen<AccessEditor>() && h.screen<IdentificationCard>(); }));
        QList<QByteArray> lines = fileLines(h);
        QCOMPARE(lines[0], QByteArray("000001000000000"));
        QVERIFY(verifyPassword("ECOLE7", lines[1]));
        QVERIFY(!readBytes(h.path(QStringLiteral("motpasse"))).contains("ECOLE"));
        QCOMPARE(lines[2], QByteArray());
        QCOMPARE(G().FirstPasswordHash, lines[1]);

        // The levels now ask for the teacher's password; a wrong one is refused.
        h.boxes.clear();
        h.main()->gestion[6]->trigger();
        answerPrompt(h, QStringLiteral("faux"));
        QVERIFY(h.runUntil([&] { return h.boxTexts().contains(QStringLiteral("Mot de passe inexact")); }));

        // The editor itself now asks for the only password there is.
        h.main()->gestion[8]->trigger();
        answerPrompt(h, QStringLiteral("ecole7"));
        QVERIFY(h.runUntil([&] { return h.screen<AccessEditor>() && !h.screen<AccessEditor>()->passwordState[0]->text().isEmpty(); }));
        e = h.screen<AccessEditor>();
        QCOMPARE(e->Texte1[0]->text(), QString()); // never prefilled
        QCOMPARE(e->passwordState[0]->text(), QString::fromUtf8("(un mot de passe est défini)"));
        QVERIFY(e->Option1[3 * 5 + 1]->isChecked());

        // A box left empty keeps the password; a manager password is added.
        typeText(e->Texte1[1], QStringLiteral("CHEF"));
        e->Option1[3 * 6 + 2]->setChecked(true);
        QTest::mouseClick(e->Commande1[0], Qt::LeftButton);
        QVERIFY(h.runUntil([&] { return !h.screen<AccessEditor>(); }));
        const QByteArray teacherLine = lines[1];
        lines = fileLines(h);
        QCOMPARE(lines[0], QByteArray("000001200000000"));
        QCOMPARE(lines[1], teacherLine);
        QVERIFY(verifyPassword("CHEF", lines[2]));
        QCOMPARE(requiredAccessLevel(8), 2);

        // Removing the teacher password is refused while a row needs it, then allowed.
        h.boxes.clear();
        h.main()->gestion[8]->trigger();
        answerPrompt(h, QStringLiteral("CHEF"));
        QVERIFY(h.runUntil([&] { return h.screen<AccessEditor>() && !h.screen<AccessEditor>()->passwordState[0]->text().isEmpty(); }));
        e = h.screen<AccessEditor>();
        typeText(e->Texte1[0], QStringLiteral("AUTRE"));
        e->removePassword[0]->setChecked(true);
        QCOMPARE(e->Texte1[0]->text(), QString());
        QVERIFY(!e->Texte1[0]->isEnabled());
        QTest::mouseClick(e->Commande1[0], Qt::LeftButton);
        QCOMPARE(h.boxes.size(), 1);
        QVERIFY(h.boxes[0].text.contains(QStringLiteral("l'enseignant")));
        e->Option1[3 * 5 + 0]->setChecked(true);
        QTest::mouseClick(e->Commande1[0], Qt::LeftButton);
        QVERIFY(h.runUntil([&] { return !h.screen<AccessEditor>(); }));
        lines = fileLines(h);
        QCOMPARE(lines[0], QByteArray("000000200000000"));
        QCOMPARE(lines[1], QByteArray());
        QVERIFY(verifyPassword("CHEF", lines[2]));
        QVERIFY(!G().hasPassword1());
    }

    void cancelRestoresAndEmptiesTheBoxes() {
        SetupHarness h;
        QVERIFY(h.startAtCard());
        AccessEditor* e = openEditor(h);
        QVERIFY(e);
        e->Option1[3 * 2 + 2]->setChecked(true);
        typeText(e->Texte1[1], QStringLiteral("CHEF"));
        QTest::mouseClick(e->Commande1[1], Qt::LeftButton);
        QVERIFY(e->Option1[3 * 2]->isChecked());
        QCOMPARE(e->Texte1[1]->text(), QString());
        QVERIFY(h.screen<AccessEditor>() == e);
        QVERIFY(h.boxes.isEmpty());
    }

    // A rights line of three characters (an older or hand-made file) is padded before a row is set.
    void aShortRightsStringIsPadded() {
        SetupHarness h;
        QVERIFY(writeBytes(h.path(QStringLiteral("motpasse")), "000\r\n\r\n\r\n"));
        QVERIFY(h.startAtCard());
        AccessEditor* e = openEditor(h);
        QVERIFY(e);
        for (int k = 3; k < 7; ++k) QVERIFY(e->Option1[size_t(3 * k)]->isChecked());
        e->Option1[3 * 4 + 2]->setChecked(true);
        typeText(e->Texte1[1], QStringLiteral("CHEF"));
        QTest::mouseClick(e->Commande1[0], Qt::LeftButton);
        QVERIFY(h.runUntil([&] { return !h.screen<AccessEditor>(); }));
        QCOMPARE(fileLines(h)[0], QByteArray("0000200"));
        QCOMPARE(G().AccessRights, QByteArray("0000200"));
    }

    // The password file cannot be written: the manager is told, the screen keeps the work, and
    // nothing changes in memory.
    void aFailedSaveIsSaidAndKeepsTheWork() {
        SetupHarness h;
        QVERIFY(h.startAtCard());
        QVERIFY(writeBytes(h.path(QStringLiteral("plain")), "x"));
        G().PasswordFilePath = h.path(QStringLiteral("plain/motpasse"));
        AccessEditor* e = openEditor(h);
        QVERIFY(e);
        e->Option1[3 * 1 + 1]->setChecked(true);
        typeText(e->Texte1[0], QStringLiteral("ECOLE"));
        QTest::mouseClick(e->Commande1[0], Qt::LeftButton);
        QCOMPARE(h.boxTexts(), QStringList{QStringLiteral("Impossible d'enregistrer\r\n") + G().PasswordFilePath});
        QVERIFY(h.screen<AccessEditor>() == e);
        QCOMPARE(e->Texte1[0]->text(), QStringLiteral("ECOLE"));
        QVERIFY(e->Option1[3 * 1 + 1]->isChecked());
        QCOMPARE(G().AccessRights, QByteArray(15, '0'));
        QVERIFY(G().FirstPasswordHash.isEmpty());
    }
};

QTEST_MAIN(TestAccessEditor)
#include "tst_accesseditor.moc"
