// A pupils' folder that has gone (an unplugged stick, an unmounted share) is never made again,
// except by the settings: the registration screen and a pupil registering himself say so and write
// nothing, and a pupil's save asks Retry or Cancel until the share is back.
#include "registrationfixture.h"

using namespace lexi;
using namespace lexi::ui;
using namespace lexitest;

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The pupils' folder taken away and put back, as a share unmounted and mounted again.
class Share {
public:
    explicit Share(QString folder) : m_folder(std::move(folder)) {}
    bool unplug() { return QDir().rename(m_folder, away()); }
    bool plugBack() { return QDir().rename(away(), m_folder); }
    bool present() const { return QFileInfo::exists(m_folder); }

private:
    QString away() const { return m_folder + QStringLiteral(".away"); }
    QString m_folder;
};

QString missingText(const RegistrationHarness& h) {
    return u("Le dossier des élèves est introuvable : ") + h.folder.folder() + QStringLiteral("eleves/");
}

} // namespace

class TestPupilsFolder : public QObject {
    Q_OBJECT
private slots:
    // Every job of the registration screen: said at once, and again for a group; nothing made.
    void registrationScreenSaysSoAndMakesNothing_data() {
        QTest::addColumn<int>("entry");
        QTest::newRow("register") << int(RegisterEntry);
        QTest::newRow("modify") << int(ModifyEntry);
        QTest::newRow("delete") << int(DeleteEntry);
        QTest::newRow("results") << int(ResultsEntry);
    }
    void registrationScreenSaysSoAndMakesNothing() {
        QFETCH(int, entry);
        RegistrationHarness h;
        h.pupil(7, "ANNE", "NOM");
        QVERIFY(h.startAtCard());
        Share share(h.path(QStringLiteral("eleves")));
        QVERIFY(share.unplug());
        RegistrationScreen* s = h.reopen(Entry(entry));
        QVERIFY(s);
        QCOMPARE(h.boxTexts(), QStringList{missingText(h)});
        QCOMPARE(h.boxes[0].icon, BoxIcon::Warning);
        QVERIFY(!share.present());
        if (s->Commande1->isEnabled()) { // only a new registration may name a group no grid shows
            h.openGroup(s, QStringLiteral("7"));
            QCOMPARE(h.boxTexts(), (QStringList{missingText(h), missingText(h)}));
            QCOMPARE(QApplication::focusWidget(), s->eleve[0]);
        }
        QVERIFY(!share.present());
    }

    // The share goes while the card is typed: the pupil is not written anywhere; once it is back,
    // the same card saves him in his group.
    void aCardSavedWhileTheFolderIsGone() {
        RegistrationHarness h;
        RegistrationScreen* s = h.open(RegisterEntry);
        QVERIFY(s);
        h.openGroup(s, QStringLiteral("7"));
        Share share(h.path(QStringLiteral("eleves")));
        QVERIFY(share.unplug());
        RegistrationHarness::retype(s->eleve[1], QStringLiteral("MARIE"));
        RegistrationHarness::retype(s->eleve[2], QStringLiteral("DUBE"));
        RegistrationHarness::retype(s->eleve[4], QStringLiteral("1"));
        RegistrationHarness::retype(s->eleve[5], QStringLiteral("1"));
        h.click(s->Commande3[0]);
        QCOMPARE(h.boxTexts(), QStringList{missingText(h)});
        QVERIFY(!share.present());
        QCOMPARE(s->eleve[1]->text(), QStringLiteral("MARIE"));
        QCOMPARE(s->eleve[2]->text(), QStringLiteral("DUBE"));
        QCOMPARE(s->Liste1->count(), 0);

        QVERIFY(share.plugBack());
        h.click(s->Commande3[0]);
        QCOMPARE(h.boxes.size(), 1);
        QCOMPARE(h.groupFiles(7), QStringList{QStringLiteral("MARCYDUB.CAJ")});
    }

    // A pupil at the card while the share is gone is told so, whether he is known or new; once he
    // has registered himself the share goes before his file is written: nothing is written.
    void aPupilAtTheCard() {
        RegistrationHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        h.writeLevel(3, "Trois", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        Share share(h.path(QStringLiteral("eleves")));
        QVERIFY(share.unplug());
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"));
        QCOMPARE(h.boxTexts(), QStringList{missingText(h)});
        QVERIFY(!card->Cadre2->isVisible());
        QCOMPARE(QApplication::focusWidget(), card->eleve[0]);
        QVERIFY(!share.present());

        QVERIFY(share.plugBack());
        QVERIFY(h.typeSelfRegistration(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"),
                                       QStringLiteral("3"), QStringLiteral("3")));
        QVERIFY(share.unplug());
        QTest::mouseClick(card->Commande4[0], Qt::LeftButton);
        h.settle();
        QCOMPARE(h.boxTexts(), (QStringList{missingText(h), missingText(h)}));
        QVERIFY(!share.present());
        QVERIFY(!h.screen<LessonScreen>());
        QVERIFY(!G().PupilSignedIn);
    }

    // A pupil's save with the share gone: Retry fails again while it is away and writes once it
    // is back; nothing is made at its place meanwhile.
    void aPupilsSaveWaitsForTheShare() {
        RegistrationHarness h;
        IdentificationCard* card = h.startAtCard();
        QVERIFY(card);
        Globals p = pupilRecord("MARIE", "DUBE", "AB", 1, 1);
        p.LessonList = lessonListOf(0, 11);
        h.writePupil(7, p);
        SetupHarness::signIn(card, QStringLiteral("7"), QStringLiteral("marie"), QStringLiteral("dube"));
        QVERIFY(h.runUntil([&] { return h.screen<LessonScreen>() != nullptr; }));
        G().EnvelopeTotal = 77;
        Share share(h.path(QStringLiteral("eleves")));
        QVERIFY(share.unplug());
        int asked = 0;
        bool presentWhenAsked = false;
        setBoxResponder([&](const BoxRecord& r) {
            h.boxes.append(r);
            if (r.buttons != BoxButtons::RetryCancel) return BoxAnswer::Ok;
            presentWhenAsked = presentWhenAsked || share.present();
            if (++asked == 2) share.plugBack(); // the share is back for the second Retry
            return BoxAnswer::Retry;
        });
        h.main()->quitter[1]->trigger();
        QCOMPARE(h.ended, 1);
        QCOMPARE(asked, 2);
        QVERIFY(!presentWhenAsked);
        QCOMPARE(h.boxTexts(), (QStringList{u("Impossible d'écrire sur le disque."), u("Impossible d'écrire sur le disque.")}));
        Globals saved;
        QVERIFY(parsePupilFile(readBytes(h.pupilPath(7, "MARIE", "DUBE")), saved, false).ok());
        QCOMPARE(saved.EnvelopeTotal, 77);
    }
};

QTEST_MAIN(TestPupilsFolder)
#include "tst_pupilsfolder.moc"
