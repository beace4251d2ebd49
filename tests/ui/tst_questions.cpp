// Enter on a question answers what the person most likely wants: "Oui" where he has just asked for
// it (a new word's sentence, the level he pressed), "Non" where the answer destroys or strands
// registrations. Each question is the real message box, answered with the Enter key.
#include "registrationfixture.h"

#include "ui/management/sentenceeditor.h"
#include "ui/management/settingseditor.h"

#include <QMessageBox>
#include <QTimer>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Answers every message box that opens with the Enter key, as a person does, and keeps its text.
class EnterOnEveryBox {
public:
    // A modal box runs its own event loop and holds up the code that opened it, so the test cannot
    // press a key after the call. The timer keeps firing inside that loop and presses Enter from
    // there.
    EnterOnEveryBox() {
        setBoxResponder(nullptr); // the program's own boxes
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The timer may fire again while an answered box is still closing; remembering the box
            // gives it one key press and one entry in texts. Since m_last is a QPointer, it
            // becomes null when the box is destroyed, so a later box at the same address is not
            // taken for the old one.
            if (!box || box == m_last) return;
            m_last = box;
            texts << box->text();
            // The key goes to the widget holding the focus, as it would from a keyboard, so the
            // box's own default decides the answer. The box itself is the fallback when nothing in
            // it has the focus.
            QWidget* target = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(target, Qt::Key_Return);
        });
        m_timer.start(5);
    }
    QStringList texts;

private:
    QTimer m_timer;
    QPointer<QMessageBox> m_last;
};

enum Question { NewWord, LevelChoice, DeleteChosen, DeleteGroup, DeleteEveryGroup, FolderChange };

} // namespace

// Lets the enum travel through the test table and QFETCH. The macro specializes a Qt template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Question)

class TestQuestions : public QObject {
    Q_OBJECT
private slots:
    void enterAnswersWhatIsMostLikelyWanted_data() {
        QTest::addColumn<Question>("question");
        // Just the beginning is compared, since some questions go on with text that this table
        // leaves out.
        QTest::addColumn<QString>("asked"); // how the question begins
        QTest::newRow("a new word's sentence: Oui") << NewWord << u("Aucune phrase ne décrit le mot « motzz ».");
        QTest::newRow("the level pressed: Oui") << LevelChoice << u("Ton choix est-il le NIVEAU 1 ?");
        QTest::newRow("chosen registrations: Non") << DeleteChosen << u("Désirez-vous supprimer les inscriptions");
        QTest::newRow("a whole group: Non") << DeleteGroup << u("Désirez-vous supprimer toutes les inscriptions de ce");
        QTest::newRow("every group: Non") << DeleteEveryGroup << u("Cette option permet de détruire tous les groupes.");
        QTest::newRow("the pupils' folder: Non") << FolderChange << u("Le nom du dossier où les fichiers des élèves");
    }
    // Each case brings the program to the point just before its question, installs the Enter
    // presser, asks the question, and checks the effect of the answer. The checks common to all
    // six follow the switch.
    void enterAnswersWhatIsMostLikelyWanted() {
        QFETCH(Question, question);
        QFETCH(QString, asked);
        RegistrationHarness h;
        h.writeLevel(1, "Un", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        h.pupil(7, "ANNE", "NOM");
        h.pupil(7, "BOB", "NOM");
        // LEO exists for this one row, which is why the file count at the end is 3 there and 2
        // elsewhere.
        if (question == LevelChoice) h.writePupil(7, pupilRecord("LEO", "MARTIN", "AB", 0, 0));
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        // Built inside each case right before the step that asks, so nothing opened during the
        // preparation is answered or counted. It is declared out here so that its texts outlive
        // the switch.
        std::unique_ptr<EnterOnEveryBox> enter;
        switch (question) {
        case NewWord: {
            h.main()->gestion[7]->trigger();
            SentenceEditor* e = nullptr;
            // Waits for the word list to be filled as well as for the screen, so the typed word is
            // looked up against loaded words.
            QVERIFY(h.runUntil([&] { return (e = h.screen<SentenceEditor>()) && e->List1->count() > 0; }));
            typeText(e->Texte1[0], QStringLiteral("motzz"));
            enter = std::make_unique<EnterOnEveryBox>();
            QTest::keyClick(e->Texte1[0], Qt::Key_Return);
            QVERIFY(e->writingNewWord());
            QCOMPARE(e->currentWord(), QByteArray("motzz"));
            QCOMPARE(h.main()->focusWidget(), e->Texte1[1]); // where the keys go once the box is gone
            break;
        }
        case LevelChoice:
            SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("leo"), QStringLiteral("martin"));
            QVERIFY(card->Command1[0]->isVisible());
            enter = std::make_unique<EnterOnEveryBox>();
            QTest::mouseClick(card->Command1[0], Qt::LeftButton);
            QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
            QCOMPARE(G().LevelsChosen.left(1), QByteArray("1"));
            break;
        case DeleteChosen:
        case DeleteGroup: {
            RegistrationScreen* s = h.reopen(DeleteEntry);
            QVERIFY(s);
            h.openGroup(s, QStringLiteral("7"));
            // A row is selected for the whole-group question too; the button pressed below is what
            // tells the two cases apart.
            RegistrationHarness::clickRow(s->Liste3, 0);
            enter = std::make_unique<EnterOnEveryBox>();
            h.click(s->Commande3[question == DeleteChosen ? 0 : 1]);
            // Both pupils must still be listed: a "Oui" would have removed at least the selected
            // one.
            QCOMPARE(h.rows(s->Liste3), (QStringList{QStringLiteral("NOM ANNE"), QStringLiteral("NOM BOB")}));
            break;
        }
        case DeleteEveryGroup: {
            // Set before the screen is reopened, and the button is then checked to be enabled; a
            // click on a disabled button would ask nothing.
            G().AccessLevel = 2;
            RegistrationScreen* s = h.reopen(DeleteEntry);
            QVERIFY(s);
            QVERIFY(s->Commande4[0]->isEnabled());
            enter = std::make_unique<EnterOnEveryBox>();
            h.click(s->Commande4[0]);
            QCOMPARE(h.shownGroups(s), QList<int>{7});
            break;
        }
        case FolderChange: {
            h.main()->gestion[5]->trigger();
            SettingsEditor* p = nullptr;
            // Waits until the folder field has its current value, so the new path replaces a
            // loaded setting.
            QVERIFY(h.runUntil([&] { return (p = h.screen<SettingsEditor>()) && !p->Texte1[1]->text().isEmpty(); }));
            p->Texte1[1]->setText(h.path(QStringLiteral("ailleurs")));
            enter = std::make_unique<EnterOnEveryBox>();
            QTest::mouseClick(p->Commande1[0], Qt::LeftButton);
            QVERIFY(h.runUntil([&] { return h.screen<IdentificationCard>() != nullptr; }));
            // "Non" keeps the old folder in the running program, and the next check shows that the
            // new one was not created on disk either.
            QCOMPARE(G().StudentFolder, h.folder.folder() + "eleves/");
            QVERIFY(!QFileInfo::exists(h.path(QStringLiteral("ailleurs"))));
            break;
        }
        }
        QVERIFY(enter);
        // Exactly one question: a second confirmation, or none at all, fails here before texts[0]
        // is read.
        QCOMPARE(enter->texts.size(), 1);
        QVERIFY2(enter->texts[0].startsWith(asked), qPrintable(enter->texts[0]));
        // Counted on disk and not on screen: ANNE and BOB survive every refusal, and LEO makes
        // three in the level case.
        QCOMPARE(h.groupFiles(7).size(), question == LevelChoice ? 3 : 2);
    }
};

QTEST_MAIN(TestQuestions)
#include "tst_questions.moc"
