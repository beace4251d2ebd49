// The registration screen and its card driven as a teacher does: registering pupils, refusing a
// duplicate and a 41st pupil, modifying names and levels, deleting pupils and groups, choosing
// pupils for their reports, with the folders and files checked byte for byte. Tests run as root,
// who may write anywhere: a write is made to fail by putting a file where the group folder is, a
// deletion by putting a folder where the pupil's file is.
#include "registrationfixture.h"
#include "ui/reports/learningreport.h"

#include "ui/reports/reporthandover.h"

#include "readonlyfolder.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kSameName = u("Dans ce groupe, un autre élève\r\na le même prénom et le même nom.\r\n\r\n"
                            "Ajouter un nombre au prénom ou au nom\r\npour distinguer ces deux élèves.");
const QString kGroupFull = u("Le groupe 7 contient 40 utilisateurs.\r\nChoisir un autre groupe.");
const QString kDamaged = u("Le fichier de cet utilisateur est abîmé.");
const QString kCannotDelete = u("Impossible de supprimer la ou les inscriptions");

QWidget* focused() { return QApplication::focusWidget(); }

// The records of a lesson list, each section sorted (a level's words are shuffled in it).
QList<QByteArray> sortedSections(const QByteArray& list, const QList<int>& sizes) {
    QList<QByteArray> out;
    int pos = 0;
    for (int n : sizes) {
        QList<QByteArray> part;
        for (int i = 0; i < n; ++i, pos += 5) part << list.mid(pos, 5);
        std::sort(part.begin(), part.end());
        out << part.join();
    }
    out << list.mid(pos); // nothing may follow
    return out;
}

// The file holds exactly `expected`, whose lesson list is given in sorted sections.
void expectPupilFile(const QString& path, Globals expected, const QList<int>& sections) {
    const QByteArray bytes = readBytes(path);
    Globals read;
    QVERIFY(parsePupilFile(bytes, read, false).ok());
    QCOMPARE(sortedSections(read.LessonList, sections), sortedSections(expected.LessonList, sections));
    expected.LessonList = read.LessonList;
    QCOMPARE(bytes, pupilFileBytes(expected));
}

// Levels from..to of the fixture as a new lesson list (records in their sections' order).
QByteArray levelRecords(int from, int to, bool optional) {
    QByteArray list;
    for (int level = from; level <= to; ++level) {
        if (level == 1) {
            list += lessonListOf(0, 11, 1);
            if (optional)
                for (int w : {20, 21, 22}) list += lessonRecord(w, 1, true);
        } else {
            list += lessonListOf(30, 33, 2);
        }
    }
    return list;
}

// A new pupil as the card registers him: activities "ABCDEFGHIJ" (the default), options "Non" and
// "normale".
Globals registered(const QByteArray& first, const QByteArray& last, int from, int to) {
    Globals p = pupilRecord(first, last, "ABCDEFGHIJ", from, to);
    p.LessonList = levelRecords(from, to, false);
    return p;
}

// Types the card of a pupil, moving with Enter as a teacher does.
void typeCard(RegistrationScreen* s, const QString& first, const QString& last, const QString& from,
              const QString& to) {
    const QString texts[6] = {{}, first, last, {}, from, to};
    for (int i = 1; i <= 5; ++i) {
        if (i != 3) RegistrationHarness::retype(s->eleve[i], texts[i]);
        else s->eleve[i]->setFocus();
        QTest::keyClick(s->eleve[i], Qt::Key_Return);
    }
}

// A file in the place of the group folder makes every write there fail; mend() puts it back.
class BrokenFolder {
public:
    explicit BrokenFolder(QString folder) : m_folder(std::move(folder)) {}
    bool breakIt() { return QDir().rename(m_folder, m_folder + ".aside") && writeBytes(m_folder, "not a folder"); }
    void mend() {
        QFile::remove(m_folder);
        QDir().rename(m_folder + ".aside", m_folder);
    }

private:
    QString m_folder;
};

} // namespace

class TestRegistration : public QObject {
    Q_OBJECT
private slots:
    // The first pupil of a new group, typed key by key; the card then waits for the next one
    // with the activities, levels and options kept.
    void registeringPupils() {
        RegistrationHarness h;
        RegistrationScreen* s = h.open(RegisterEntry);
        QVERIFY(s);
        QCOMPARE(s->mode(), RegistrationScreen::Register);
        QCOMPARE(h.main()->windowTitle(), QStringLiteral("LEXIPLUME   Inscrire des utilisateurs"));
        QCOMPARE(int(G().ActiveScreen), 40);
        QCOMPARE(s->grid->texts().size(), 1);
        QCOMPARE(s->grid->texts()[0].text, u("Aucun groupe n'a été créé."));
        QVERIFY(s->Commande1->isEnabled()); // a new group can be made
        QCOMPARE(focused(), s->eleve[0]);

        h.openGroup(s, QStringLiteral("7"));
        QVERIFY(QFileInfo(h.groupPath(7)).isDir());
        QCOMPARE(s->Etiquette1[1]->text(), QStringLiteral("Fiche d'inscription #1"));
        QCOMPARE(s->eleve[3]->text(), QStringLiteral("ABCDEFGHIJ"));
        QCOMPARE(focused(), s->eleve[1]);
        QVERIFY(!s->Commande1->isEnabled());

        typeText(s->eleve[1], QStringLiteral("marie"));
        QTest::keyClick(s->eleve[1], Qt::Key_Return);
        QCOMPARE(s->eleve[1]->text(), QStringLiteral("MARIE"));
        QCOMPARE(focused(), s->eleve[2]);
        typeText(s->eleve[2], u("dubé"));
        QTest::keyClick(s->eleve[2], Qt::Key_Return);
        QCOMPARE(focused(), s->eleve[3]);
        MessagePanel* panel = h.screen<MessagePanel>();
        QVERIFY(panel);
        QCOMPARE(panel->content(), 1); // the activity letters
        QTest::keyClick(s->eleve[3], Qt::Key_Return);
        QCOMPARE(focused(), s->eleve[4]);
        QVERIFY((panel = h.screen<MessagePanel>()));
        QCOMPARE(panel->content(), 2); // the level titles
        typeText(s->eleve[4], QStringLiteral("1"));
        QTest::keyClick(s->eleve[4], Qt::Key_Down);
        typeText(s->eleve[5], QStringLiteral("2"));
        QTest::keyClick(s->eleve[5], Qt::Key_Return);
        QVERIFY(!h.screen<MessagePanel>());
        QCOMPARE(focused(), s->card->Option1[4]); // "normale", the chosen display time
        QTest::keyClick(focused(), Qt::Key_Space);
        QCOMPARE(focused(), s->card->Option1[1]); // "Non", the chosen optional words
        QTest::keyClick(focused(), Qt::Key_Space);
        QCOMPARE(focused(), s->Commande3[0]);
        QTest::keyClick(focused(), Qt::Key_Return); // "Inscription &suivante"
        h.settle();

        expectPupilFile(h.pupilPath(7, "MARIE", cp("DUBÉ")), registered("MARIE", cp("DUBÉ"), 1, 2), {12, 4});
        if (QTest::currentTestFailed()) return;
        QCOMPARE(h.groupFiles(7), QStringList{QStringLiteral("MARCYDUB.CAJ")});
        QCOMPARE(s->Etiquette1[1]->text(), QStringLiteral("Fiche d'inscription #2"));
        QCOMPARE(s->Etiquette3->text(), u("Noms des  élèves"));
        QCOMPARE(h.rows(s->Liste1), QStringList{u("DUBÉ MARIE")});
        // her registration made the group: its number replaces the notice in the grid at once
        QCOMPARE(h.shownGroups(s), QList<int>{7});
        QCOMPARE(s->grid->texts().size(), 1);
        QCOMPARE(s->grid->texts()[0].text, QStringLiteral(" 7"));
        QCOMPARE(s->eleve[1]->text(), QString());
        QCOMPARE(s->eleve[2]->text(), QString());
        QCOMPARE(s->eleve[3]->text(), QStringLiteral("ABCDEFGHIJ"));
        QCOMPARE(s->eleve[4]->text(), QStringLiteral("1"));
        QCOMPARE(s->eleve[5]->text(), QStringLiteral("2"));
        QCOMPARE(focused(), s->eleve[1]);

        // The second pupil picks his levels himself: "0" fills the last level and skips it.
        typeText(s->eleve[1], QStringLiteral("al"));
        typeText(s->eleve[2], QStringLiteral("roy"));
        h.retype(s->eleve[3], QStringLiteral("cab"));
        h.retype(s->eleve[4], QStringLiteral("0"));
        QTest::keyClick(s->eleve[4], Qt::Key_Return);
        QCOMPARE(s->eleve[5]->text(), QStringLiteral("0"));
        QCOMPARE(focused(), s->card->Option1[4]);
        h.click(s->card->Option1[3]); // "longue"
        h.click(s->card->Option1[0]); // "Oui"
        h.click(s->Commande3[4]);     // "&Quitter" saves the card first
        Globals roy = pupilRecord("AL", "ROY", "CAB", 0, 0);
        roy.PupilLongDisplay = true;
        roy.PupilOptionalWords = true;
        expectPupilFile(h.pupilPath(7, "AL", "ROY"), roy, {});
        QVERIFY(h.boxes.isEmpty());
        QVERIFY(!h.screen<RegistrationScreen>());
        QVERIFY(h.screen<IdentificationCard>());
        QVERIFY(h.main()->gestionnaireAction->isEnabled());
    }

    // "&Quitter" or "&Changer de &groupe" with both names empty leave at once; "&Annuler" never saves.
    void leavingWithoutSaving_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("first");
        QTest::newRow("quit, no names") << 4 << QString();
        QTest::newRow("change group, no names") << 2 << QString();
        QTest::newRow("cancel, a complete card") << 3 << QStringLiteral("MARIE");
    }
    void leavingWithoutSaving() {
        QFETCH(int, button);
        QFETCH(QString, first);
        RegistrationHarness h;
        RegistrationScreen* s = h.open(RegisterEntry);
        QVERIFY(s);
        h.openGroup(s, QStringLiteral("7"));
        typeText(s->eleve[1], first);
        if (!first.isEmpty()) typeText(s->eleve[2], QStringLiteral("DUBE"));
        typeText(s->eleve[4], QStringLiteral("1"));
        typeText(s->eleve[5], QStringLiteral("1"));
        h.click(s->Commande3[button]);
        QVERIFY(h.boxes.isEmpty());
        QVERIFY(h.groupFiles(7).isEmpty());
        if (button == 2) {
            QVERIFY(s->Commande1->isEnabled());
            QCOMPARE(focused(), s->eleve[0]);
        } else {
            QVERIFY(h.screen<IdentificationCard>());
        }
    }

    // Each value the card refuses is said, the focus goes to it, and nothing is written.
    void refusedValues_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("activities");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("message");
        QTest::newRow("one-letter first name") << "A" << "DUBE" << "AB" << "1" << "1" << 1 << u("Écrire le prénom de l'élève.");
        QTest::newRow("no last name") << "MARIE" << "" << "AB" << "1" << "1" << 2 << u("Écrire le nom de l'élève.");
        QTest::newRow("no activity") << "MARIE" << "DUBE" << "" << "1" << "1" << 3
                                     << u("Il faut écrire « 0 » ou indiquer au moins la lettre d'une des activités.");
        QTest::newRow("level 37") << "MARIE" << "DUBE" << "AB" << "37" << "1" << 4 << u("Écrire un nombre entre 0 et 36.");
        QTest::newRow("no last level") << "MARIE" << "DUBE" << "AB" << "1" << "" << 5 << u("Écrire un nombre entre 0 et 36.");
        QTest::newRow("too few words") << "MARIE" << "DUBE" << "AB" << "2" << "2" << 4
                                       << u("Il n'y a pas assez de mots dans les niveaux choisis.");
    }
    void refusedValues() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, activities);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, box);
        QFETCH(QString, message);
        RegistrationHarness h;
        RegistrationScreen* s = h.open(RegisterEntry);
        QVERIFY(s);
        h.openGroup(s, QStringLiteral("7"));
        const QString texts[6] = {{}, first, last, activities, from, to};
        for (int i = 1; i <= 5; ++i) h.retype(s->eleve[i], texts[i]);
        h.click(s->Commande3[0]);
        QCOMPARE(h.boxes.size(), 1);
        QCOMPARE(h.lastBox(), message);
        QCOMPARE(focused(), s->eleve[box]);
        QVERIFY(h.groupFiles(7).isEmpty());
        QCOMPARE(s->eleve[1]->text(), first); // the card keeps what was typed
    }

    // A name that arrives by paste skips the key filter; the card checks it again when it is
    // saved, so that a comma never reaches the pupil's file, and says what is wrong with it.
    void pastedValuesAreCheckedAgain() {
        RegistrationHarness h;
        RegistrationScreen* s = h.open(RegisterEntry);
        QVERIFY(s);
        QGuiApplication::clipboard()->setText(QStringLiteral("1a"));
        s->eleve[0]->setFocus();
        QTest::keyClick(s->eleve[0], Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(s->eleve[0]->text(), QStringLiteral("1a"));
        QTest::keyClick(s->eleve[0], Qt::Key_Return);
        QCOMPARE(h.lastBox(), u("Écrire le numéro du groupe."));
        QVERIFY(!QFileInfo::exists(h.groupPath(1)));

        s->eleve[0]->clear();
        h.openGroup(s, QStringLiteral("7"));
        typeText(s->eleve[1], QStringLiteral("MARIE"));
        QGuiApplication::clipboard()->setText(QStringLiteral("du,bois"));
        s->eleve[2]->setFocus();
        QTest::keyClick(s->eleve[2], Qt::Key_V, Qt::ControlModifier);
        typeText(s->eleve[4], QStringLiteral("1"));
        typeText(s->eleve[5], QStringLiteral("1"));
        h.click(s->Commande3[0]);
        QCOMPARE(h.lastBox(), u("Le nom contient un caractère qui ne peut pas être enregistré : « , »."));
        QCOMPARE(focused(), s->eleve[2]);
        QCOMPARE(s->eleve[2]->text(), QStringLiteral("du,bois"));
        QVERIFY(h.groupFiles(7).isEmpty());

        // A first name too long for the card stays whole in its box, and its limit is said.
        const QString longName = QStringLiteral("Marie-Christine-Alexandrine");
        QGuiApplication::clipboard()->setText(longName);
        s->eleve[1]->selectAll();
        QTest::keyClick(s->eleve[1], Qt::Key_V, Qt::ControlModifier);
        h.click(s->Commande3[0]);
        QCOMPARE(h.lastBox(), u("Le prénom de l'élève ne peut pas compter plus de 24 caractères."));
        QCOMPARE(focused(), s->eleve[1]);
        QCOMPARE(s->eleve[1]->text(), longName);
        QVERIFY(h.groupFiles(7).isEmpty());
        // Keys still stop at 24 characters.
        s->eleve[1]->clear();
        typeText(s->eleve[1], longName);
        QCOMPARE(s->eleve[1]->text(), longName.left(24).toUpper());
        RegistrationHarness::retype(s->eleve[1], QStringLiteral("MARIE"));

        // Small letters pasted are held as the capitals a key would have given.
        QGuiApplication::clipboard()->setText(u("dubé"));
        s->eleve[2]->selectAll();
        QTest::keyClick(s->eleve[2], Qt::Key_V, Qt::ControlModifier);
        h.click(s->Commande3[0]);
        QCOMPARE(h.groupFiles(7), QStringList{QStringLiteral("MARCYDUB.CAJ")});
        Globals read;
        QVERIFY(parsePupilFile(readBytes(h.pupilPath(7, "MARIE", cp("DUBÉ"))), read, true).ok());
        QCOMPARE(read.LastName, cp("DUBÉ"));
    }

    void aDuplicateIsRefused() {
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        const Globals marie = h.pupil(7, "MARIE", cp("DUBÉ"));
        RegistrationScreen* s = h.open(RegisterEntry);
        QVERIFY(s);
        QCOMPARE(h.shownGroups(s), QList<int>{7});
        h.openGroup(s, QStringLiteral("7"));
        QCOMPARE(s->Etiquette1[1]->text(), QStringLiteral("Fiche d'inscription #2"));
        QCOMPARE(h.rows(s->Liste1), QStringList{u("DUBÉ MARIE")});
        // Another spelling with the same file name.
        typeCard(s, QStringLiteral("MARIE"), QStringLiteral("DUBE"), QStringLiteral("1"), QStringLiteral("1"));
        h.click(s->Commande3[2]);
        QCOMPARE(h.boxTexts(), QStringList{kSameName});
        QCOMPARE(h.boxes.last().icon, BoxIcon::Information);
        QCOMPARE(focused(), s->eleve[1]);
        QCOMPARE(readBytes(h.pupilPath(7, "MARIE", "DUBE")), pupilFileBytes(marie));
        QVERIFY(!s->Commande1->isEnabled()); // still on the card
    }

    // A new pupil's file that cannot be written asks Retry or Cancel: Retry once the disk is back
    // saves him and opens the next card; Cancel saves nothing and keeps the card as typed.
    void aRegistrationThatCannotBeWritten_data() {
        QTest::addColumn<bool>("retry");
        QTest::newRow("retry") << true;
        QTest::newRow("cancel") << false;
    }
    void aRegistrationThatCannotBeWritten() {
        QFETCH(bool, retry);
        RegistrationHarness h;
        RegistrationScreen* s = h.open(RegisterEntry);
        QVERIFY(s);
        h.openGroup(s, QStringLiteral("7"));
        typeCard(s, QStringLiteral("MARIE"), QStringLiteral("DUBE"), QStringLiteral("1"), QStringLiteral("1"));
        BrokenFolder group(h.groupPath(7));
        QVERIFY(group.breakIt());
        setBoxResponder([&](const BoxRecord& r) {
            h.boxes.append(r);
            if (retry) group.mend();
            return retry ? BoxAnswer::Retry : BoxAnswer::Cancel;
        });
        h.click(s->Commande3[0]);
        QCOMPARE(h.boxTexts(), QStringList{u("Impossible d'écrire sur le disque.")});
        QCOMPARE(h.boxes[0].buttons, BoxButtons::RetryCancel);
        QCOMPARE(h.boxes[0].icon, BoxIcon::Warning);
        if (retry) {
            expectPupilFile(h.pupilPath(7, "MARIE", "DUBE"), registered("MARIE", "DUBE", 1, 1), {12});
            QCOMPARE(s->Etiquette1[1]->text(), QStringLiteral("Fiche d'inscription #2"));
            QCOMPARE(s->eleve[1]->text(), QString());
        } else {
            group.mend();
            QVERIFY(h.groupFiles(7).isEmpty());
            QCOMPARE(s->Etiquette1[1]->text(), QStringLiteral("Fiche d'inscription #1"));
            QCOMPARE(s->eleve[1]->text(), QStringLiteral("MARIE"));
            QCOMPARE(s->eleve[4]->text(), QStringLiteral("1"));
            QCOMPARE(focused(), s->eleve[1]);
            QCOMPARE(h.rows(s->Liste1), QStringList());
        }
    }

    // The fortieth pupil is saved and fills the group: the card empties and the grid comes back,
    // whatever button was used. A group of forty takes no one more.
    void theFortiethPupilFillsTheGroup() {
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        for (int i = 0; i < 39; ++i) h.pupil(7, "P" + QByteArray(1, char('A' + i / 26)) + char('A' + i % 26), "NOM");
        QCOMPARE(h.groupFiles(7).size(), 39);
        RegistrationScreen* s = h.open(RegisterEntry);
        QVERIFY(s);
        h.openGroup(s, QStringLiteral("7"));
        QCOMPARE(s->Etiquette1[1]->text(), QStringLiteral("Fiche d'inscription #40"));
        QCOMPARE(s->Etiquette3->text(), u("Noms des 39 élèves"));
        typeCard(s, QStringLiteral("MARIE"), QStringLiteral("DUBE"), QStringLiteral("1"), QStringLiteral("1"));
        h.click(s->Commande3[4]); // "&Quitter"
        QCOMPARE(h.boxTexts(), QStringList{kGroupFull});
        QCOMPARE(h.groupFiles(7).size(), 40);
        QVERIFY(h.groupFiles(7).contains(QStringLiteral("MARCYDUB.CAJ")));
        QCOMPARE(h.screen<RegistrationScreen>(), s); // back to the grid, not out
        QVERIFY(s->Commande1->isEnabled());
        for (int i = 1; i <= 5; ++i) QCOMPARE(s->eleve[i]->text(), QString());

        h.openGroup(s, QStringLiteral("7"));
        QCOMPARE(h.boxTexts(), (QStringList{kGroupFull, kGroupFull}));
        QVERIFY(s->Commande1->isEnabled());
        QVERIFY(!s->eleve[1]->isEnabled());
        QCOMPARE(h.groupFiles(7).size(), 40);
    }

    // A rename writes the pupil's whole file under his new name and removes the old one; the
    // list follows in its order.
    void modifyingNamesRenamesTheFile() {
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        Globals marie = h.pupil(7, "MARIE", "DUBE");
        marie.WordProgress[3] = char(160);
        marie.EnvelopeTotal = 12;
        marie.HiddenPictureIndex = 4;
        h.writePupil(7, marie);
        h.pupil(7, "AL", "ROY");
        RegistrationScreen* s = h.open(ModifyEntry);
        QVERIFY(s);
        QCOMPARE(h.main()->windowTitle(), QStringLiteral("LEXIPLUME   Modifier des inscriptions"));
        h.openGroup(s, QStringLiteral("7"));
        QCOMPARE(h.rows(s->Liste2), (QStringList{QStringLiteral("DUBE MARIE"), QStringLiteral("ROY AL")}));
        QCOMPARE(s->Etiquette3->text(), u("Noms des 2 élèves"));
        QVERIFY(s->Image3->isVisible());
        QCOMPARE(focused(), s->Liste2);

        h.click(s->Commande4[0]); // "&Choisir" with nothing chosen
        QCOMPARE(h.lastBox(), u("Pour choisir un nom, le pointer avec la souris ou le placer dans la fenêtre et "
                                "appuyer sur la barre d'espacement.\r\n\r\nPour annuler un nom déjà choisi, le "
                                "sélectionner une seconde fois."));
        h.clickRow(s->Liste2, 0);
        h.click(s->Commande4[0]);
        QCOMPARE(s->eleve[1]->text(), QStringLiteral("MARIE"));
        QCOMPARE(s->eleve[3]->text(), QStringLiteral("AB"));
        QCOMPARE(s->eleve[4]->text(), QStringLiteral("1"));
        QVERIFY(s->card->Option1[4]->isChecked());
        QVERIFY(s->card->Option1[1]->isChecked());
        QCOMPARE(focused(), s->eleve[1]);
        QVERIFY(!s->Commande4[0]->isEnabled());

        h.retype(s->eleve[1], QStringLiteral("ZOE"));
        h.click(s->Commande3[0]); // "Choisir un autre &nom"
        QVERIFY(!QFileInfo::exists(h.pupilPath(7, "MARIE", "DUBE")));
        Globals zoe = marie;
        zoe.FirstName = "ZOE";
        QCOMPARE(readBytes(h.pupilPath(7, "ZOE", "DUBE")), pupilFileBytes(zoe));
        QCOMPARE(h.groupFiles(7).size(), 2);
        QCOMPARE(h.rows(s->Liste2), (QStringList{QStringLiteral("DUBE ZOE"), QStringLiteral("ROY AL")}));
        QVERIFY(s->Commande4[0]->isEnabled()); // back to the list
        QVERIFY(h.boxes.size() == 1);

        // Renamed after ROY: the list keeps its order.
        h.clickRow(s->Liste2, 0);
        h.click(s->Commande4[0]);
        h.retype(s->eleve[2], QStringLiteral("SAMSON"));
        h.click(s->Commande3[0]);
        QCOMPARE(h.rows(s->Liste2), (QStringList{QStringLiteral("ROY AL"), QStringLiteral("SAMSON ZOE")}));
        QCOMPARE(s->entries()[1].path, h.pupilPath(7, "ZOE", "SAMSON"));
    }

    // The pupil last shown on the card is nobody's once the teacher leaves: the card that comes
    // next does not show his total of words mastered.
    void leavingForgetsTheLastPupilShown() {
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        Globals marie = h.pupil(7, "MARIE", "DUBE");
        marie.WordProgress[3] = char(200);
        marie.WordProgress[4] = char(200);
        h.writePupil(7, marie);
        RegistrationScreen* s = h.open(ModifyEntry);
        QVERIFY(s);
        h.openGroup(s, QStringLiteral("7"));
        h.clickRow(s->Liste2, 0);
        h.click(s->Commande4[0]);
        QCOMPARE(s->eleve[1]->text(), QStringLiteral("MARIE"));
        h.click(s->Commande3[4]); // "&Quitter"
        QVERIFY(h.screen<IdentificationCard>());
        QVERIFY(!h.main()->total->isVisible());
        QVERIFY(!h.main()->bilan->isEnabled());
        QCOMPARE(pupilRecord().WordProgress, freshWordProgress());
    }

    // New levels rebuild the lesson list and end the lesson in progress, whose slots pointed into
    // the old list; the progress stays.
    void modifyingLevelsRebuildsTheList() {
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        Globals marie = pupilRecord("MARIE", "DUBE", "AB", 1, 1);
        marie.LessonList = levelRecords(1, 1, false);
        marie.WordProgress[31] = char(170);
        marie.LessonWordsDone = 3;
        marie.HelpedSlots = "1";
        for (int k = 0; k < 10; ++k) {
            marie.SlotRecordPos[k] = 5 * k;
            marie.SlotSentence[k] = "Je lis le (mota" + QByteArray(1, char('a' + k)) + ") dans le livre.";
            marie.SlotWord[k] = "mota" + QByteArray(1, char('a' + k));
        }
        h.writePupil(7, marie);
        RegistrationScreen* s = h.open(ModifyEntry);
        QVERIFY(s);
        h.openGroup(s, QStringLiteral("7"));
        h.clickRow(s->Liste2, 0);
        h.click(s->Commande4[0]);
        h.click(s->card->Option1[0]); // with the optional words
        h.retype(s->eleve[4], QStringLiteral("1"));
        h.retype(s->eleve[5], QStringLiteral("2"));
        h.click(s->Commande3[2]); // "&Changer de &groupe"
        QVERIFY(h.boxes.isEmpty());
        QVERIFY(s->Commande1->isEnabled());

        Globals expected = pupilRecord("MARIE", "DUBE", "AB", 1, 2);
        expected.WordProgress = marie.WordProgress;
        expected.PupilOptionalWords = true;
        expected.LessonList = levelRecords(1, 2, true);
        // Word 31 was acquired under another level: its record says so.
        const int at = expected.LessonList.indexOf(lessonRecord(31, 2, false));
        expected.LessonList[at + 2] = '1';
        expected.LessonList[at + 3] = char(170);
        expectPupilFile(h.pupilPath(7, "MARIE", "DUBE"), expected, {12, 3, 4});
    }

    // A change whose save was given up (Cancel) is still there to save: the next press writes it.
    void aChangeNotSavedIsSavedByTheNextPress() {
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        const Globals marie = h.pupil(7, "MARIE", "DUBE");
        RegistrationScreen* s = h.open(ModifyEntry);
        QVERIFY(s);
        h.openGroup(s, QStringLiteral("7"));
        h.clickRow(s->Liste2, 0);
        h.click(s->Commande4[0]);
        h.retype(s->eleve[3], QStringLiteral("CD"));
        BrokenFolder group(h.groupPath(7));
        QVERIFY(group.breakIt());
        h.answers.push_back(BoxAnswer::Cancel);
        h.click(s->Commande3[0]);
        QCOMPARE(h.boxTexts(), QStringList{u("Impossible d'écrire sur le disque.")});
        QCOMPARE(h.boxes.last().buttons, BoxButtons::RetryCancel);
        QCOMPARE(focused(), s->eleve[1]);
        QVERIFY(s->Commande3[0]->isEnabled()); // the card stays open

        group.mend();
        h.click(s->Commande3[0]);
        Globals changed = marie;
        changed.PupilActivities = "CD";
        QCOMPARE(readBytes(h.pupilPath(7, "MARIE", "DUBE")), pupilFileBytes(changed));
        QVERIFY(s->Commande4[0]->isEnabled());
    }

    // A file whose names cannot be read shows as what it is, never under the name of the pupil
    // read before it; it cannot be edited, and it can be deleted.
    void aDamagedFileIsShownAndNeverEdited() {
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        h.pupil(7, "MARIE", "DUBE");
        const QByteArray damaged = "AL\r\nROY\r\n 3 \r\n";
        QVERIFY(QDir().mkpath(h.groupPath(7)));
        QVERIFY(writeBytes(h.groupPath(7) + "/ALA7ROY.CQF", damaged));
        QVERIFY(writeBytes(h.groupPath(7) + "/ZZZAABBB.CCD", {}));
        RegistrationScreen* s = h.open(ModifyEntry);
        QVERIFY(s);
        h.openGroup(s, QStringLiteral("7"));
        QCOMPARE(h.rows(s->Liste2), (QStringList{QStringLiteral("DUBE MARIE"), QStringLiteral("ROY AL"),
                                                 u("ZZZAABBB.CCD (fichier abîmé)")}));
        // Marie is read first; then the file damaged after its names, then the unreadable one.
        h.clickRow(s->Liste2, 0);
        h.click(s->Commande4[0]);
        h.click(s->Commande3[0]);
        for (int row : {1, 2}) {
            h.clickRow(s->Liste2, row);
            h.click(s->Commande4[0]);
            QCOMPARE(h.lastBox(), kDamaged);
            QCOMPARE(h.boxes.last().icon, BoxIcon::Warning);
            QVERIFY(!s->Commande3[0]->isEnabled());
            QVERIFY(!s->eleve[1]->isEnabled());
            QCOMPARE(focused(), s->Liste2);
        }
        QCOMPARE(readBytes(h.groupPath(7) + "/ALA7ROY.CQF"), damaged);
        QCOMPARE(readBytes(h.groupPath(7) + "/ZZZAABBB.CCD"), QByteArray());
        h.click(s->Commande4[1]); // "&Annuler"
        QVERIFY(s->Commande1->isEnabled());
        h.click(s->Commande2);

        s = h.reopen(DeleteEntry);
        QVERIFY(s);
        h.openGroup(s, QStringLiteral("7"));
        QCOMPARE(s->Liste3->item(2)->text(), u("ZZZAABBB.CCD (fichier abîmé)"));
        h.clickRow(s->Liste3, 2);
        h.answers.push_back(BoxAnswer::Yes);
        h.click(s->Commande3[0]);
        QCOMPARE(h.groupFiles(7), (QStringList{QStringLiteral("ALA7ROY.CQF"), QStringLiteral("MARCYDUB.CAJ")}));
    }

    // The duplicate test of a rename looks at the folder, not at the list read when the group
    // opened: a pupil registered since on another computer keeps his file.
    void aRenameNeverOverwritesAnUnlistedFile() {
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        h.pupil(7, "MARIE", "DUBE");
        RegistrationScreen* s = h.open(ModifyEntry);
        QVERIFY(s);
        h.openGroup(s, QStringLiteral("7"));
        QCOMPARE(s->Liste2->count(), 1);
        const Globals al = h.pupil(7, "AL", "ROY");
        h.clickRow(s->Liste2, 0);
        h.click(s->Commande4[0]);
        h.retype(s->eleve[1], QStringLiteral("AL"));
        h.retype(s->eleve[2], QStringLiteral("ROY"));
        h.click(s->Commande3[0]);
        QCOMPARE(h.boxTexts(), QStringList{kSameName});
        QCOMPARE(readBytes(h.pupilPath(7, "AL", "ROY")), pupilFileBytes(al));
        QVERIFY(QFileInfo::exists(h.pupilPath(7, "MARIE", "DUBE")));
        QCOMPARE(focused(), s->eleve[1]);
    }

    // The new file is written but the old one cannot be removed: the teacher is told, and the list
    // is read again from the disk.
    void anOldFileThatStaysIsSaid() {
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        h.pupil(7, "MARIE", "DUBE");
        h.pupil(7, "AL", "ROY");
        RegistrationScreen* s = h.open(ModifyEntry);
        QVERIFY(s);
        h.openGroup(s, QStringLiteral("7"));
        h.clickRow(s->Liste2, 0);
        h.click(s->Commande4[0]);
        // Something the program cannot remove now stands where Marie's file was.
        const QString old = h.pupilPath(7, "MARIE", "DUBE");
        QVERIFY(QFile::remove(old));
        QVERIFY(QDir().mkpath(old + "/dossier"));
        h.retype(s->eleve[1], QStringLiteral("ZOE"));
        h.click(s->Commande3[0]);
        QCOMPARE(h.boxTexts(), QStringList{u("Impossible de supprimer l'ancienne inscription.")});
        QVERIFY(QFileInfo::exists(h.pupilPath(7, "ZOE", "DUBE")));
        QCOMPARE(h.rows(s->Liste2), (QStringList{QStringLiteral("DUBE ZOE"), QStringLiteral("ROY AL")}));
    }

    // Two chosen pupils go, the others stay in their order; then the whole group goes.
    void deletingPupilsAndAGroup() {
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        for (const char* first : {"ANNE", "BOB", "CLEO", "DAN"}) h.pupil(7, first, "NOM");
        h.pupil(3, "MARIE", "DUBE");
        RegistrationScreen* s = h.open(DeleteEntry);
        QVERIFY(s);
        QCOMPARE(h.main()->windowTitle(), QStringLiteral("LEXIPLUME   Supprimer des inscriptions"));
        QCOMPARE(h.shownGroups(s), (QList<int>{3, 7}));
        QCOMPARE(s->grid->texts()[1].text, QStringLiteral(" 7"));
        QVERIFY(!s->Commande4[0]->isEnabled()); // nobody gave the manager's password
        h.openGroup(s, QStringLiteral("7"));
        QCOMPARE(focused(), s->Liste3);
        QCOMPARE(s->defaultButton(), s->Commande3[0]);

        h.click(s->Commande3[0]); // nothing chosen
        QCOMPARE(h.lastBox(), u("Pour choisir une inscription, la pointer avec la souris ou la placer dans la fenêtre "
                                "et appuyer sur la barre d'espacement.\r\n\r\nPour annuler une inscription déjà "
                                "choisie, la sélectionner une seconde fois.\r\n\r\nOn peut effectuer plusieurs choix."));
        h.clickRow(s->Liste3, 0);
        h.clickRow(s->Liste3, 2);
        h.click(s->Commande3[0]); // "No"
        QCOMPARE(h.lastBox(), u("Désirez-vous supprimer les inscriptions sélectionnées?"));
        QCOMPARE(h.groupFiles(7).size(), 4);
        h.answers.push_back(BoxAnswer::Yes);
        QTest::keyClick(s->Liste3, Qt::Key_Return); // the default button
        h.settle();
        QCOMPARE(h.rows(s->Liste3), (QStringList{QStringLiteral("NOM BOB"), QStringLiteral("NOM DAN")}));
        QCOMPARE(h.groupFiles(7), (QStringList{QString::fromLatin1(studentFileName("BOB", "NOM")),
                                               QString::fromLatin1(studentFileName("DAN", "NOM"))}));
        QCOMPARE(focused(), s->Liste3);

        h.answers.push_back(BoxAnswer::Yes);
        h.click(s->Commande3[1]); // "Supprimer &tout ce groupe"
        QCOMPARE(h.lastBox(), u("Désirez-vous supprimer toutes les inscriptions de ce groupe?"));
        QVERIFY(!QFileInfo::exists(h.groupPath(7)));
        QCOMPARE(h.shownGroups(s), QList<int>{3});
        QVERIFY(s->Commande1->isEnabled());
        QVERIFY(QFileInfo::exists(h.pupilPath(3, "MARIE", "DUBE")));
    }

    // A deletion stopped half-way: the rows already gone leave the list, and deleting again works.
    void aDeletionThatFailsShowsWhatIsLeft() {
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        for (const char* first : {"ANNE", "BOB", "CLEO"}) h.pupil(7, first, "NOM");
        RegistrationScreen* s = h.open(DeleteEntry);
        QVERIFY(s);
        h.openGroup(s, QStringLiteral("7"));
        for (int row = 0; row < 3; ++row) h.clickRow(s->Liste3, row);
        const QString bob = h.pupilPath(7, "BOB", "NOM");
        QVERIFY(QFile::remove(bob));
        QVERIFY(QDir().mkpath(bob + "/dossier"));
        h.answers.push_back(BoxAnswer::Yes);
        h.click(s->Commande3[0]);
        QCOMPARE(h.lastBox(), kCannotDelete);
        QCOMPARE(h.boxes.last().icon, BoxIcon::Warning);
        QCOMPARE(h.rows(s->Liste3), QStringList{QStringLiteral("NOM CLEO")});
        h.clickRow(s->Liste3, 0);
        h.answers.push_back(BoxAnswer::Yes);
        h.click(s->Commande3[0]);
        QCOMPARE(h.lastBox(), u("Désirez-vous supprimer les inscriptions sélectionnées?"));
        QVERIFY(h.groupFiles(7).isEmpty());
    }

    // A group on a share that refuses deletions: said, and the list stays what the disk holds.
    void aGroupThatCannotBeDeleted() {
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        h.pupil(7, "ANNE", "NOM");
        h.pupil(7, "BOB", "NOM");
        RegistrationScreen* s = h.open(DeleteEntry);
        QVERIFY(s);
        h.openGroup(s, QStringLiteral("7"));
        ReadOnlyFolder readOnly(h.groupPath(7));
        if (!readOnly.ready()) QSKIP(qPrintable(readOnly.why()));
        h.answers.push_back(BoxAnswer::Yes);
        h.click(s->Commande3[1]);
        QCOMPARE(h.lastBox(), kCannotDelete);
        QCOMPARE(h.rows(s->Liste3), (QStringList{QStringLiteral("NOM ANNE"), QStringLiteral("NOM BOB")}));
        QCOMPARE(focused(), s->Liste3);
        QCOMPARE(h.groupFiles(7).size(), 2);
    }

    // Every group, for the manager only: the button stays disabled for anyone else.
    void everyGroupIsTheManagersToDelete_data() {
        QTest::addColumn<int>("access");
        QTest::newRow("no password") << 0;
        QTest::newRow("teacher") << 1;
        QTest::newRow("manager") << 2;
    }
    void everyGroupIsTheManagersToDelete() {
        QFETCH(int, access);
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        h.pupil(0, "ANNE", "NOM");
        h.pupil(42, "BOB", "NOM");
        h.pupil(99, "CLEO", "NOM");
        RegistrationScreen* s = nullptr;
        QVERIFY(h.startAtCard());
        G().AccessLevel = qint16(access);
        QVERIFY((s = h.reopen(DeleteEntry)));
        QCOMPARE(h.shownGroups(s), (QList<int>{0, 42, 99}));
        QVERIFY(s->Commande4[0]->isVisible());
        QCOMPARE(s->Commande4[0]->text(), QStringLiteral("Supprimer tous les groupes"));
        QCOMPARE(s->Commande4[0]->isEnabled(), access == 2);
        if (access != 2) return;
        h.click(s->Commande4[0]); // "No"
        QCOMPARE(h.lastBox(), u("Cette option permet de détruire tous les groupes.\r\nDésirez-vous supprimer toutes "
                                "les inscriptions de tous les groupes?"));
        QCOMPARE(focused(), s->eleve[0]);
        QCOMPARE(h.shownGroups(s).size(), 3);
        h.answers.push_back(BoxAnswer::Yes);
        h.click(s->Commande4[0]);
        QVERIFY(QDir(h.path(QStringLiteral("eleves"))).isEmpty());
        QVERIFY(h.shownGroups(s).isEmpty());
        QCOMPARE(s->grid->texts()[0].text, u("Aucun groupe n'a été créé."));
        QVERIFY(!s->Commande1->isEnabled());
        QCOMPARE(s->defaultButton(), s->Commande2);
        QVERIFY(!s->Commande4[0]->isEnabled());
    }

    // Groups that are empty or cannot be reached are said and the grid stays.
    void groupsThatCannotBeOpened_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("modify, empty") << int(ModifyEntry) << "8" << u("Le groupe 8 est vide.\r\n\r\nChoisir un autre groupe.")
                                       << int(BoxIcon::Warning);
        QTest::newRow("results, empty") << int(ResultsEntry) << "08" << u("Le groupe 8 est vide.\r\n\r\nChoisir un autre groupe.")
                                        << int(BoxIcon::Warning);
        QTest::newRow("delete, a file for a folder") << int(DeleteEntry) << "9"
                                                     << u("Écrire le numéro d'un des groupes déjà créés.") << int(BoxIcon::Warning);
        QTest::newRow("delete, no number") << int(DeleteEntry) << "" << u("Écrire le numéro du groupe.")
                                           << int(BoxIcon::Information);
    }
    void groupsThatCannotBeOpened() {
        QFETCH(int, entry);
        QFETCH(QString, group);
        QFETCH(QString, message);
        QFETCH(int, icon);
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        h.pupil(7, "ANNE", "NOM");
        QVERIFY(writeBytes(h.path(QStringLiteral("eleves/mots#09")), "a file"));
        RegistrationScreen* s = h.open(Entry(entry));
        QVERIFY(s);
        h.openGroup(s, group);
        QCOMPARE(h.boxTexts(), QStringList{message});
        QCOMPARE(int(h.boxes.last().icon), icon);
        QVERIFY(s->Commande1->isEnabled());
        QCOMPARE(s->eleve[0]->text(), QString());
        QCOMPARE(focused(), s->eleve[0]);
        QVERIFY(!QFileInfo::exists(h.groupPath(8)));
    }

    void withoutAnyGroupOnlyRegisteringOpens() {
        RegistrationHarness h;
        RegistrationScreen* s = h.open(ModifyEntry);
        QVERIFY(s);
        QVERIFY(!s->Commande1->isEnabled());
        QCOMPARE(s->defaultButton(), s->Commande2);
        QTest::keyClick(s->eleve[0], Qt::Key_Return); // "&Quitter"
        h.settle();
        QVERIFY(h.screen<IdentificationCard>());
        QVERIFY(!h.screen<RegistrationScreen>());
    }

    // The chosen pupils are handed to the report with their files, names and group; the report
    // comes back to the choice of registrations, to the choice of a group, or leaves.
    void choosingPupilsForTheirReports() {
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        for (const char* first : {"ANNE", "BOB", "CLEO"}) h.pupil(5, first, "NOM");
        QList<ReportSelection> selections;
        ReportReturns returns;
        struct Uninstall {
            ~Uninstall() { setManagementReportOpener(nullptr); }
        } uninstall;
        RegistrationScreen* s = h.open(ResultsEntry);
        QVERIFY(s);
        // In place of the report the program installed at start.
        setManagementReportOpener([&](const ReportSelection& sel, const ReportReturns& r) {
            selections << sel;
            returns = r;
        });
        QCOMPARE(h.main()->windowTitle(), u("LEXIPLUME   Afficher les résultats"));
        QVERIFY(s->Commande4[0]->isHidden());
        h.openGroup(s, QStringLiteral("5"));
        h.clickRow(s->Liste3, 2);
        QTest::keyClick(s->Liste3, Qt::Key_Up);
        QTest::keyClick(s->Liste3, Qt::Key_Up);
        QTest::keyClick(s->Liste3, Qt::Key_Space); // the space bar chooses too
        h.click(s->Commande3[0]);
        QCOMPARE(selections.size(), 1);
        QCOMPARE(selections[0].files, (QList<QString>{h.pupilPath(5, "ANNE", "NOM"), h.pupilPath(5, "CLEO", "NOM")}));
        QCOMPARE(selections[0].listedNames, (QList<QByteArray>{"NOM ANNE", "NOM CLEO"}));
        QCOMPARE(selections[0].group, QByteArray("05"));
        QCOMPARE(selections[0].groupSize, 3);

        returns.toRegistrationChoice();
        QVERIFY(s->Liste3->selectedItems().isEmpty());
        QCOMPARE(focused(), s->Liste3);
        h.click(s->Commande3[1]); // "Visualiser &tout le groupe"
        QCOMPARE(selections.size(), 2);
        QCOMPARE(selections[1].files.size(), 3);

        returns.toGroupChoice();
        h.settle();
        QVERIFY(s->Commande1->isEnabled());
        QCOMPARE(s->Liste3->count(), 0);
        h.openGroup(s, QStringLiteral("5"));
        h.click(s->Commande3[1]);
        returns.leaveManagement();
        h.settle();
        QVERIFY(!h.screen<RegistrationScreen>());
        QVERIFY(h.screen<IdentificationCard>());
    }

    // The same choice through the real report: it shows the chosen pupils in the list's order,
    // steps with Page Down, and its ways back land on the registration screen as it was left.
    void theRealReportShowsTheChosenPupils() {
        RegistrationHarness h;
        h.writeBanks(setupSentences());
        for (const char* first : {"ANNE", "BOB", "CLEO"}) h.pupil(5, first, "NOM");
        RegistrationScreen* s = h.open(ResultsEntry);
        QVERIFY(s);
        h.openGroup(s, QStringLiteral("5"));
        h.clickRow(s->Liste3, 0);
        QTest::keyClick(s->Liste3, Qt::Key_Down);
        QTest::keyClick(s->Liste3, Qt::Key_Down);
        QTest::keyClick(s->Liste3, Qt::Key_Space);
        h.click(s->Commande3[0]);
        LearningReport* r = h.screen<LearningReport>();
        QVERIFY(r);
        QVERIFY(!r->pupilMode());
        QCOMPARE(r->Etiquette2[0]->text(), QStringLiteral("ANNE  NOM"));
        QTest::keyClick(r, Qt::Key_PageDown);
        h.settle();
        QCOMPARE(r->Etiquette2[0]->text(), QStringLiteral("CLEO  NOM"));
        QVERIFY(!r->Commande1[0]->isEnabled()); // no third chosen

        QTest::mouseClick(r->Commande1[3], Qt::LeftButton); // "Choisir d'&autres inscriptions"
        h.settle();
        QVERIFY(!h.screen<LearningReport>());
        QCOMPARE(h.screen<RegistrationScreen>(), s);
        QCOMPARE(s->Liste3->count(), 3);
        QVERIFY(s->Liste3->selectedItems().isEmpty());

        h.click(s->Commande3[1]); // the whole group
        r = h.screen<LearningReport>();
        QVERIFY(r);
        QTest::mouseClick(r->Commande1[2], Qt::LeftButton); // "&Choisir un autre groupe"
        h.settle();
        QVERIFY(!h.screen<LearningReport>());
        QCOMPARE(s->Liste3->count(), 0);
        QVERIFY(s->Commande1->isEnabled());
    }
};

QTEST_MAIN(TestRegistration)
#include "tst_registration.moc"
