// Nobody is trapped on a management screen: "&Quitter" (restart and quit) stays usable on every
// one, and a restart from one of them brings back the identification card alone. Work that a
// failed save left on a screen stays there, and leaving then asks first, whatever the way out.
// Saves are made to fail with the data folder mounted read-only (tests run as root, who may write
// anywhere otherwise).
#include "registrationfixture.h"

#include "readonlyfolder.h"

#include "ui/management/accesseditor.h"
#include "ui/management/guideviewer.h"
#include "ui/management/leveleditor.h"
#include "ui/management/sentenceeditor.h"
#include "ui/management/settingseditor.h"

#include <QCloseEvent>
#include <QWindow>

// Only the window system sends spontaneous events (the close button's close request);
// QCoreApplication lets this one function send them for it.
bool qt_sendSpontaneousEvent(QObject* receiver, QEvent* event) {
    return QCoreApplication::sendSpontaneousEvent(receiver, event);
}

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kLeaveAnyway = u("Les modifications n'ont pas été enregistrées. Voulez-vous quitter quand même ?");

// The screens open on the main window's desk, by name.
QStringList openScreens() {
    QStringList names;
    if (QWidget* desk = desktopWidget())
        for (Screen* s : desk->findChildren<Screen*>(QString(), Qt::FindDirectChildrenOnly))
            if (!s->isUnloading() && s->objectName() != QLatin1String("MessagePanel")) names << s->objectName();
    names.sort();
    return names;
}

// The management screen of a menu entry (99: the guide), open and filled.
Screen* openEntry(RegistrationHarness& h, int entry) {
    if (entry == 99) h.main()->infor[1]->trigger();
    else h.main()->gestion[size_t(entry)]->trigger();
    Screen* s = nullptr;
    h.runUntil([&] {
        const QStringList open = openScreens();
        if (open.size() != 1 || open[0] == QLatin1String("IdentificationCard")) return false;
        s = desktopWidget()->findChild<Screen*>(open[0], Qt::FindDirectChildrenOnly);
        return true;
    });
    h.settle();
    return s;
}

enum Kind { Settings, Passwords, Levels, Sentences, Card };
enum Way { Restart, Quit, CloseBox };

QString workShown(Kind kind, Screen* screen) {
    switch (kind) {
    case Settings: return static_cast<SettingsEditor*>(screen)->Option1[5]->isChecked() ? u("6 fois") : QString();
    case Passwords: {
        auto* p = static_cast<AccessEditor*>(screen);
        return p->Option1[1]->isChecked() ? p->Texte1[0]->text() : QString();
    }
    case Levels: {
        auto* e = static_cast<LevelEditor*>(screen);
        return e->List1[1]->count() == 1 ? e->List1[1]->item(0)->text() : QString();
    }
    case Sentences:
        return static_cast<SentenceEditor*>(screen)->List1->findItems(u("motzz"), Qt::MatchExactly).size() == 1
                   ? u("motzz")
                   : QString();
    case Card: {
        auto* s = static_cast<RegistrationScreen*>(screen);
        return s->eleve[1]->text() + QLatin1Char(' ') + s->eleve[2]->text();
    }
    }
    return {};
}

// Changes something on the screen (the sentence editor stores its sentence in the bank); returns
// what the screen shows of that work.
QString work(RegistrationHarness& h, Kind kind, Screen* screen) {
    switch (kind) {
    case Settings: static_cast<SettingsEditor*>(screen)->Option1[5]->setChecked(true); break; // "6 fois"
    case Passwords: {
        auto* p = static_cast<AccessEditor*>(screen);
        p->Option1[1]->setChecked(true); // the first entry for the teacher
        typeText(p->Texte1[0], QStringLiteral("CRAIE"));
        break;
    }
    case Levels: {
        auto* e = static_cast<LevelEditor*>(screen);
        e->Texte1[3]->setText(QStringLiteral("Trois"));
        e->chooseLevel(3);
        e->List1[0]->item(3)->setSelected(true);
        e->placeChosen(1);
        break;
    }
    case Sentences: {
        auto* e = static_cast<SentenceEditor*>(screen);
        h.answers.push_back(BoxAnswer::Yes); // a sentence for this new word
        typeText(e->Texte1[0], QStringLiteral("motzz"));
        QTest::keyClick(e->Texte1[0], Qt::Key_Return);
        typeText(e->Texte1[1], QStringLiteral("Je lis le (motzz) dans le livre."));
        QTest::keyClick(e->Texte1[1], Qt::Key_Return);
        break;
    }
    case Card: {
        auto* s = static_cast<RegistrationScreen*>(screen);
        h.openGroup(s, QStringLiteral("7"));
        RegistrationHarness::retype(s->eleve[1], QStringLiteral("MARIE"));
        RegistrationHarness::retype(s->eleve[2], QStringLiteral("DUBE"));
        RegistrationHarness::retype(s->eleve[4], QStringLiteral("1"));
        RegistrationHarness::retype(s->eleve[5], QStringLiteral("1"));
        break;
    }
    }
    return workShown(kind, screen);
}

// The screen's own way of saving what it holds (and of leaving, where it has one).
void pressSave(RegistrationHarness& h, Kind kind, Screen* screen) {
    switch (kind) {
    case Settings: QTest::mouseClick(static_cast<SettingsEditor*>(screen)->Commande1[0], Qt::LeftButton); break;
    case Passwords: QTest::mouseClick(static_cast<AccessEditor*>(screen)->Commande1[0], Qt::LeftButton); break;
    // "&Enregistrer et quitter"
    case Levels: QTest::mouseClick(static_cast<LevelEditor*>(screen)->Commande3[4], Qt::LeftButton); break;
    case Sentences: QTest::mouseClick(static_cast<SentenceEditor*>(screen)->Commande3[4], Qt::LeftButton); break;
    // "Inscription &suivante"; the Retry/Cancel box is answered Cancel.
    case Card: h.click(static_cast<RegistrationScreen*>(screen)->Commande3[0]); break;
    }
    h.settle();
}

void leave(RegistrationHarness& h, Way way) {
    switch (way) {
    case Restart: h.main()->quitter[0]->trigger(); break;
    case Quit: h.main()->quitter[1]->trigger(); break;
    case CloseBox: {
        QCloseEvent close; // as the window system sends it for the window's close button
        qt_sendSpontaneousEvent(h.main()->windowHandle(), &close);
        break;
    }
    }
    h.settle();
}

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Way)

class TestLeaving : public QObject {
    Q_OBJECT
private slots:
    void quitStaysUsableOnEveryManagementScreen_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("screen");
        QTest::newRow("register") << 0 << u("RegistrationScreen");
        QTest::newRow("delete") << 1 << u("RegistrationScreen");
        QTest::newRow("modify") << 2 << u("RegistrationScreen");
        QTest::newRow("results") << 3 << u("RegistrationScreen");
        QTest::newRow("settings") << 5 << u("SettingsEditor");
        QTest::newRow("levels") << 6 << u("LevelEditor");
        QTest::newRow("sentences") << 7 << u("SentenceEditor");
        QTest::newRow("passwords") << 8 << u("AccessEditor");
        QTest::newRow("guide") << 99 << u("GuideViewer");
    }
    void quitStaysUsableOnEveryManagementScreen() {
        QFETCH(int, entry);
        QFETCH(QString, screen);
        RegistrationHarness h;
        QVERIFY(writeBytes(h.path(QStringLiteral("mots.txt")), "Le guide.\r\n"));
        QVERIFY(h.startAtCard());
        Screen* s = openEntry(h, entry);
        QVERIFY(s);
        QCOMPARE(s->objectName(), screen);
        MainWindow* m = h.main();
        QVERIFY(m->quitteAction->isEnabled());
        QVERIFY(m->quitter[0]->isEnabled());
        QVERIFY(m->quitter[1]->isEnabled());
        QVERIFY(!m->gestionnaireAction->isEnabled()); // the other menus wait for the card

        // Nothing was changed: the restart asks nothing and leaves the card alone in front.
        h.main()->quitter[0]->trigger();
        QVERIFY(h.runUntil([] { return openScreens() == QStringList{u("IdentificationCard")}; }));
        QVERIFY(h.boxes.isEmpty());
        QVERIFY(m->gestionnaireAction->isEnabled());
        QCOMPARE(G().ManagementMode, qint16(0));
    }

    void workThatCouldNotBeSavedIsLeftOnlyWhenSaidSo_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Way>("way");
        QTest::addColumn<bool>("failing"); // a failed save, or changes not saved yet
        const std::pair<const char*, Kind> kinds[] = {
            {"settings", Settings}, {"passwords", Passwords}, {"levels", Levels},
            {"sentences", Sentences}, {"registration card", Card}};
        const std::pair<const char*, Way> ways[] = {{"restart", Restart}, {"quit", Quit}, {"close box", CloseBox}};
        for (const auto& [kindName, kind] : kinds)
            for (const auto& [wayName, way] : ways) QTest::addRow("%s, %s", kindName, wayName) << kind << way << true;
        // The editors whose lists change before any save ask for those changes too.
        QTest::addRow("levels not saved yet, restart") << Levels << Restart << false;
        QTest::addRow("sentences not saved yet, restart") << Sentences << Restart << false;
    }
    void workThatCouldNotBeSavedIsLeftOnlyWhenSaidSo() {
        QFETCH(Kind, kind);
        QFETCH(Way, way);
        QFETCH(bool, failing);
        RegistrationHarness h;
        h.writeLevel(1, "Un", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        QVERIFY(h.startAtCard());
        const int entries[] = {5, 8, 6, 7, 0};
        Screen* screen = openEntry(h, entries[kind]);
        QVERIFY(screen);
        const QByteArray bank = G().SentenceBankText;
        const QByteArray settings = readBytes(h.path(QStringLiteral("defaut")));
        const QString done = work(h, kind, screen);
        QVERIFY(!done.trimmed().isEmpty());
        if (failing) {
            ReadOnlyFolder readOnly(h.path()); // until the person leaves, the disk is mended
            if (!readOnly.ready()) QSKIP(qPrintable(readOnly.why()));
            pressSave(h, kind, screen);
            QVERIFY(!h.boxes.isEmpty());
            const QString said = h.boxes.last().text;
            QVERIFY2(said.startsWith(u("Impossible d'")), qPrintable(said));
        }
        QCOMPARE(workShown(kind, screen), done);
        QCOMPARE(openScreens(), QStringList{screen->objectName()});
        QCOMPARE(G().HelpLimitChoice, qint16(2)); // the settings in use are those of the file

        // Leaving asks; "Non" (also what Enter answers) keeps the screen and its work.
        const qsizetype before = h.boxes.size();
        leave(h, way);
        QCOMPARE(h.boxes.size(), before + 1);
        QCOMPARE(h.boxes.last().text, kLeaveAnyway);
        QCOMPARE(h.boxes.last().buttons, BoxButtons::YesNo);
        QCOMPARE(h.boxes.last().defaultAnswer, BoxAnswer::No);
        QCOMPARE(h.ended, 0);
        QVERIFY(h.main()->isVisible());
        QCOMPARE(openScreens(), QStringList{screen->objectName()});
        QCOMPARE(workShown(kind, screen), done);

        // "Oui" leaves, and nothing of the work stays behind in the program.
        h.answers.push_back(BoxAnswer::Yes);
        leave(h, way);
        QCOMPARE(h.boxes.last().text, kLeaveAnyway);
        if (way == Restart) {
            QVERIFY(h.runUntil([] { return openScreens() == QStringList{u("IdentificationCard")}; }));
            QCOMPARE(h.ended, 0);
        } else {
            QCOMPARE(h.ended, 1);
        }
        if (way == Restart) QCOMPARE(G().SentenceBankText, bank); // a program that ends keeps nothing anyway
        QCOMPARE(G().HelpLimitChoice, qint16(2));
        QCOMPARE(readBytes(h.path(QStringLiteral("defaut"))), settings);
        QVERIFY(h.groupFiles(7).isEmpty());
    }
};

QTEST_MAIN(TestLeaving)
#include "tst_leaving.moc"
