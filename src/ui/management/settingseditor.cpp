/*
 * Shows the management settings as framed radio buttons and two text boxes, and writes them back
 * to the settings files on request. Two tables drive the layout, and the index in an entry is the
 * one fill(), save() and optionEnter() use to reach the control. Values go from the shared
 * settings() to the controls in fill() and come back in save(), which checks the entries first,
 * updates settings() and then writes the files; a failed write puts the former settings back.
 * eventFilter() moves the focus along on Enter and checks the activity codes when their box is
 * left.
 */
#include "ui/management/settingseditor.h"

#include "core/codec.h"
#include "core/data/files.h"
#include "core/setup/activitycodes.h"
#include "core/state/accessstate.h"
#include "core/state/lessoninprogress.h"
#include "core/state/paths.h"
#include "core/state/settings.h"
#include "core/state/sizes.h"
#include "ui/common/dialogs.h"
#include "ui/common/pace.h"
#include "ui/common/scaling.h"
#include "ui/common/textbox.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/messagepanel.h"
#include "ui/shell/screens.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace lexi::ui {

namespace {
const QColor kGrey(192, 192, 192);

// Captions and questions are Windows-1252 bytes, hence fromCp1252() where they are used. A literal
// is split after an escape such as \xab when the next letter is also a hex digit; joined, "\xab"
// "acquis" would be read as one longer escape.
struct FrameLayout {
    int index;
    double x, y, w, h;
    const char* caption;
    const char* question;
    double questionHeight;
};

// Left column: frames 0, 2, 3, 4, 1; right column: 7, 8, 9, 6, 5 (design twips).
const FrameLayout kFrames[10] = {
    {0, 120, 480, 4500, 1290, "Le crit\xe8re de reprise d'une le\xe7on",
     "Si la r\xe9ponse n'est pas exacte, le bon mot est donn\xe9. Combien de fois l'utilisateur peut-il avoir de "
     "l'aide avant de devoir reprendre la le\xe7on?",
     590},
    {2, 120, 1820, 4500, 1160, "Le crit\xe8re pour qu'un mot soit \xab" "acquis\xbb",
     "Un mot r\xe9ussi \xe0 sa premi\xe8re pr\xe9sentation est jug\xe9 \xab" "acquis\xbb. Combien de fois de suite les "
     "autres seront-ils r\xe9ussis pour \xeatre \xab" "acquis\xbb?",
     590},
    {3, 120, 3030, 4500, 930, "L'inscription imm\xe9" "diate",
     "L'utilisateur pourra-t-il cr\xe9" "er son fichier en compl\xe9tant la fiche d'inscription pr\xe9sent\xe9" "e au "
     "d\xe9part?",
     400},
    {4, 120, 4010, 4500, 980, "La dur\xe9" "e de l'affichage des mots",
     "Quand le mot cherch\xe9 sera montr\xe9 \xe0 l'utilisateur, la dur\xe9" "e de son affichage sera ...", 400},
    {1, 120, 5040, 4500, 1140, "Le menu \xab" "NIVEAUX\xbb",
     "Les niveaux seront-ils accessibles \xe0 partir du menu?  (L'\xe9l\xe8ve inscrit qui peut choisir le niveau des "
     "mots aura toujours acc\xe8s \xe0 ce menu.) ",
     590},
    {7, 4800, 480, 4680, 910, "Les mots facultatifs inclus dans la liste",
     "Par d\xe9" "faut, les mots facultatifs seront-ils inclus dans la liste des termes \xe0 apprendre?", 400},
    {8, 4800, 1440, 4680, 910, "Le choix des mots facultatifs",
     "Quand l'\xe9l\xe8ve choisit ses activit\xe9s, pourra-t-il d\xe9" "cider de faire ou non les mots facultatifs?",
     400},
    {9, 4800, 2400, 4680, 1045, "Les mots ayant un accent circonflexe",
     "La plupart des mots contenant un \xab\xee\xbb ou un \xab\xfb\xbb seront orthographi\xe9s ... ", 400},
    {6, 4800, 3495, 4680, 850, "Les activit\xe9s par d\xe9" "faut",
     "Par d\xe9" "faut, l'utilisateur fera les activit\xe9s suivantes :", 210},
    {5, 4800, 4395, 4680, 1060, "Le dossier des fichiers",
     "Les fichiers des \xe9l\xe8ves sont sauvegard\xe9s dans le dossier suivant :", 400},
};

// The frame field names a frame by its index, not by its row in kFrames. The index field is fixed
// too: the help limit and the mastery criterion are saved as an offset from their first option, so
// renumbering options changes what a stored value means.
struct OptionLayout {
    int index;
    int frame;
    double x, y, w;
    const char* caption;
};

const OptionLayout kOptions[18] = {
    {0, 9, 120, 0, 2260, "avec un accent (a\xeen\xe9)"},
    {1, 9, 2400, 0, 2200, "sans accent (ain\xe9)"},
    {2, 0, 240, 960, 1000, "15 fois"},
    {3, 0, 1300, 960, 1000, "11 fois"},
    {4, 0, 2360, 960, 1000, "8 fois"},
    {5, 0, 3420, 960, 1000, "6 fois"},
    {6, 1, 600, 840, 1000, "Oui"},
    {7, 1, 2400, 840, 1000, "Non"},
    {8, 3, 600, 660, 1000, "Oui"},
    {9, 3, 2400, 660, 1000, "Non"},
    {10, 7, 600, 660, 1000, "Oui"},
    {11, 2, 600, 840, 1000, "2 fois"},
    {12, 2, 2400, 840, 1000, "3 fois"},
    {13, 4, 600, 660, 1200, "normale"},
    {14, 4, 2400, 660, 1200, "longue"},
    {15, 7, 2400, 660, 1000, "Non"},
    {16, 8, 600, 660, 1000, "Oui"},
    {17, 8, 2400, 660, 1000, "Non"},
};

// Inside a frame: the question under the caption, the options or the box under the question.
constexpr double kQuestionTop = 200;

// Pairs of options standing for one flag: the first is selected for -1 (true).
bool isTrue(QRadioButton* trueOption) { return trueOption->isChecked(); }

} // namespace

SettingsEditor::SettingsEditor(QWidget* parent) : Screen(parent) {
    setObjectName(QStringLiteral("SettingsEditor"));
    // Read once here and kept, because a successful save() sets ManagementMode to 0 while this
    // screen still exists.
    m_firstRun = accessState().ManagementMode == -99;
    setDesignSizeTwips(9600, 6645);
    setBackground(kGrey);
    setFont(designFont(8.25));

    Etiquette2 = new QLabel(this);
    Etiquette2->setGeometry(rectTw(120, 60, 9360, 360));
    Etiquette2->setFont(designFont(9.75));
    Etiquette2->setStyleSheet(QStringLiteral("color: rgb(0,0,128);"));
    Etiquette2->setAlignment(Qt::AlignCenter);

    for (const FrameLayout& f : kFrames) {
        auto* box = new QGroupBox(fromCp1252(f.caption), this);
        const bool textFrame = f.index == 5 || f.index == 6;
        // The height is built up from the question, not taken from a constant: a frame of options
        // with a 590 twip question gets 200 + 590 + 40 + 260 + 110 = 1200 twips. The two text
        // frames need 330 instead of 260 for their box.
        box->setGeometry(rectTw(f.x, f.y, f.w, kQuestionTop + f.questionHeight + 40 + (textFrame ? 330 : 260) + 110));
        box->setFont(designFont(8.25));
        box->setStyleSheet(QStringLiteral("QGroupBox { color: black; }"));
        Cadre[f.index] = box;
        auto* q = new QLabel(fromCp1252(f.question), box);
        q->setWordWrap(true);
        q->setFont(designFont(8.25, false));
        q->setGeometry(rectTw(120, kQuestionTop, f.w - 240, f.questionHeight));
        q->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Etiquette1[f.index] = q;
    }
    for (const OptionLayout& o : kOptions) {
        // The frame is the parent of its radio buttons, and Qt makes radio buttons with the same
        // parent exclusive. That is what keeps one choice per question without a button group.
        QGroupBox* box = Cadre[o.frame];
        const FrameLayout* frame = nullptr;
        for (const FrameLayout& f : kFrames)
            if (f.index == o.frame) frame = &f;
        auto* r = new QRadioButton(fromCp1252(o.caption), box);
        r->setObjectName(QStringLiteral("Option1_%1").arg(o.index));
        r->setFont(designFont(8.25));
        // Uses the same sum as the frame height above, so the options sit 40 twips under the
        // question: at 200 + 590 + 40 = 830 for a question of 590.
        r->setGeometry(rectTw(o.x, kQuestionTop + frame->questionHeight + 40, o.w, 260));
        r->installEventFilter(this);
        Option1[o.index] = r;
    }
    for (int i = 0; i < 2; ++i) {
        // Box 0 holds the activity codes and lives in frame 6; box 1 holds the folder and lives in
        // frame 5.
        Texte1[i] = new TextBox(Cadre[i == 0 ? 6 : 5]);
        Texte1[i]->setObjectName(QStringLiteral("Texte1_%1").arg(i));
        Texte1[i]->setFont(designFont(9.75));
        Texte1[i]->installEventFilter(this);
    }
    // The 210 here and the 400 for the other box repeat the question heights of frames 6 and 5 in
    // kFrames. Change them together, or the box will overlap its question or leave the frame.
    Texte1[0]->setGeometry(rectTw(120, kQuestionTop + 210 + 40, 2000, 330));
    // Room for the ten letters A to J and the 0, the characters the key filter lets through.
    Texte1[0]->setMaxLength(11);
    Texte1[1]->setGeometry(rectTw(120, kQuestionTop + 400 + 40, 4440, 330));
    Texte1[1]->setMaxLength(80);
    // A filter returns the character to insert, or nullopt to refuse the key. Letters are raised
    // before the test, so "c" is accepted as "C" while "k" is refused. Whether the whole text
    // makes sense is left to normalizeActivities().
    Texte1[0]->setKeyFilter([](QChar typed, TextBox&) -> std::optional<QChar> {
        const QChar c = typed.toUpper();
        if (c == QLatin1Char('0') || (c >= QLatin1Char('A') && c <= QLatin1Char('J'))) return c;
        return std::nullopt;
    });
    Texte1[1]->setKeyFilter([](QChar typed, TextBox&) -> std::optional<QChar> {
        if (typed.unicode() < 32) return std::nullopt;
#ifdef Q_OS_WIN
        return typed.toUpper(); // folder names are case-blind there
#else
        return typed; // here folder names keep their case
#endif
    });

    const char* captions[2] = {"&Enregistrer ces param\xe8tres", "&Annuler les modifications"};
    for (int i = 0; i < 2; ++i) {
        Commande1[i] = new QPushButton(fromCp1252(captions[i]), this);
        Commande1[i]->setFont(designFont(8.25));
        Commande1[i]->setGeometry(rectTw(i == 0 ? 4800 : 7200, 6180, 2280, 375));
        Commande1[i]->setAutoDefault(false);
        Commande1[i]->installEventFilter(this);
    }
    connect(Commande1[0], &QPushButton::clicked, this, [this] { save(); });
    // Cancelling reloads the controls from settings() in memory; the files are not read again and
    // the screen stays open.
    connect(Commande1[1], &QPushButton::clicked, this, [this] { fill(); });

    // Opening: caption, menus, guidance line.
    if (MainWindow* m = MainWindow::instance()) {
        m->setTitle("LEXIPLUME -- Modifier les param\xe8tres de gestion");
        m->enableQuit(true);
        // On a first run there is no way around the choices: quitting and the menus are disabled,
        // and save() enables quitter[0] again once the files are written. This block follows
        // enableQuit(true) so that its own setting of quitter[0] is the one that lasts.
        if (m_firstRun) {
            m->quitter[0]->setEnabled(false);
            m->enableManagement(false);
            m->enableGuide(false);
            m->enableReport(false);
            m->enableHelp(false);
        }
    }
    Etiquette2->setText(fromCp1252(m_firstRun
        ? QByteArray("Les options ci-dessous conviennent \xe0 la plupart des utilisateurs du logiciel.")
        : QByteArray("Dans le guide, la section \xab" "modifier les param\xe8tres\xbb pr\xe9" "cise chacun des choix.")));
    // Deferred so that the values and the focus are set after the constructor has finished, not on
    // a half-built screen.
    afterEvent(this, [this] { fill(); });
    place();
}

// Centred across the parent and held at its top. A parent 1000 wide and a screen 640 wide give x =
// 180; with a parent narrower than the screen, max() keeps the left edge in view instead of going
// negative.
void SettingsEditor::place() {
    if (parentWidget()) move(std::max(0, (parentWidget()->width() - width()) / 2), 0);
}

void SettingsEditor::fill() {
    m_saveFailed = false; // the changes that could not be saved are given up
    // Checking one button is enough, since its neighbour in the frame is unchecked by Qt.
    auto setPair = [](QRadioButton* trueOption, QRadioButton* falseOption, bool value) {
        (value ? trueOption : falseOption)->setChecked(true);
    };
    setPair(Option1[6], Option1[7], settings().LevelsMenuOpen);
    // The pair is turned round because the setting says "off" while the question asks whether
    // registration is allowed: true selects option 9, "Non". save() reads option 9 for the same
    // reason.
    setPair(Option1[9], Option1[8], settings().SelfRegistrationOff);
    setPair(Option1[14], Option1[13], settings().LongWordDisplay);
    // The two answers of this frame are options 10 and 15, which are not neighbours in the
    // numbering.
    setPair(Option1[10], Option1[15], settings().OptionalWordsDefault);
    setPair(Option1[16], Option1[17], settings().OptionalWordsChoice);
    setPair(Option1[1], Option1[0], settings().NoCircumflex);
    // The range test keeps a bad stored value from reaching another question: a value of 4 would
    // check option 6, which belongs to the levels menu. Within range, 1 selects option 3, "11
    // fois". Out of range, the buttons stay as they were.
    if (settings().HelpLimitChoice >= 0 && settings().HelpLimitChoice <= 3)
        Option1[settings().HelpLimitChoice + 2]->setChecked(true);
    // 0 selects option 11, "2 fois", and 1 selects option 12, "3 fois".
    if (settings().MasteryCriterion >= 0 && settings().MasteryCriterion <= 1)
        Option1[settings().MasteryCriterion + 11]->setChecked(true);
    Texte1[0]->setText(fromCp1252(settings().DefaultActivities));
    Texte1[1]->setText(settings().StudentFolder);
    Commande1[0]->setDefault(false);
    // Puts the focus on the selected help limit, the first stop of the path that optionEnter()
    // follows. With none selected, the focus is left alone.
    for (int i = 2; i <= 5; ++i)
        if (Option1[i]->isChecked()) Option1[i]->setFocus();
}

// Brings the activity codes into their normal form and reports whether they are usable. The result
// is written back into the box even when it is refused, so the user sees what was tested. With
// warn false a refusal is silent, which suits the Enter key.
bool SettingsEditor::normalizeActivities(bool warn) {
    // While the message box is open, a deferred check from eventFilter() can still arrive. It gets
    // false at once, so no second box opens, and a save() arriving then stops as well.
    if (m_warning) return false; // one warning at a time, even when leaving the box and saving meet
    QByteArray text = trimBlanks(toCp1252(Texte1[0]->text()));
    const bool ok = normalizeActivityCodes(text);
    Texte1[0]->setText(fromCp1252(text));
    if (!ok) {
        if (warn) {
            m_warning = true;
            warning("Il faut \xe9" "crire \xab 0 \xbb ou indiquer au moins la lettre d'une des activit\xe9s.");
            m_warning = false;
            Texte1[0]->setFocus();
        }
        return false;
    }
    closeMessagePanel();
    return true;
}

// Creates the folders of a path from the outermost inwards, one for each separator found. "/a/b/"
// makes "/a", then "/a/b", and ends when no separator is left. The path must end with a separator,
// as fullFolder() ensures: in "/a/b" the last folder would not be created.
bool SettingsEditor::createFolders(const QString& folder) {
    const QChar sep = pathSeparator();
#ifdef Q_OS_WIN
    qsizetype from = 3; // after "C:\"
#else
    qsizetype from = 1; // after the root "/"
#endif
    if (folder.isEmpty()) return false;
    while (true) {
        const qsizetype p = folder.indexOf(sep, from);
        if (p < 0) return true;
        // Two separators in a row: in "/a//b/" the search restarts at 3 and finds the second one
        // right there. Folders made before this point are not removed.
        if (p == from && from > 0 && folder[p - 1] == sep) return false; // an empty folder name
        if (!makeFolder(folder.left(p))) return false;
        from = p + 1;
    }
}

// With the data folder "/data/", "pupils" becomes "/data/pupils/" and "/srv/x" becomes "/srv/x/".
QString SettingsEditor::fullFolder(const QString& typed) const {
    QString folder = QDir::isRelativePath(typed) ? QDir(paths().AppFolder).absoluteFilePath(typed) : typed;
    // Converted before the ending is tested; otherwise, on Windows, a typed "x/" would not match
    // the native separator and would get a second one.
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(pathSeparator())) folder += pathSeparator();
    return folder;
}

// Tests the full path, the form that save() stores, rather than the typed text. Nothing is created
// or changed here; on refusal the focus goes back to the folder box.
bool SettingsEditor::folderCanBeStored(const QString& typed) {
    const QString full = fullFolder(typed);
    // Checked against the settings reader: a folder the file would not give back the same (a
    // blank at the start of its name, a character Windows-1252 has not) is refused.
    const auto stored = storedStudentFolder(full, paths().AppFolder);
    // Inside the data folder only the part below it is written.
    const QString written = full.startsWith(paths().AppFolder) ? full.mid(paths().AppFolder.size()) : full;
    // The refusal comes from the missing result; the comma merely picks the message. Looking in
    // the written part avoids blaming a comma in the data folder's own path: with "/a,b/" as data
    // folder, "/a,b/x/" leaves "x/" to be written.
    if (!stored && written.contains(QLatin1Char(','))) {
        warning("Le nom du dossier ne peut pas contenir de virgule.");
    } else if (!stored) {
        warning(
            fromCp1252("Le nom de ce dossier contient des caract\xe8res que le logiciel ne peut pas "
                       "enregistrer." +
                       kCrLf + kCrLf +
                       "Choisir un autre dossier, ou un dossier plac\xe9 dans celui du logiciel :" + kCrLf) +
            paths().AppFolder);
    } else {
        return true;
    }
    Texte1[1]->setFocus();
    return false;
}

// Works in an order that keeps a refusal cheap: checks and the question come first, then the
// folder is created, then settings() changes, and the files are written last. Up to the folder's
// creation, a return leaves nothing to undo.
bool SettingsEditor::save() {
    if (!normalizeActivities(true)) return false;
    QString folder = Texte1[1]->text();
    while (folder.startsWith(QLatin1Char(' '))) folder.remove(0, 1);
    while (folder.endsWith(QLatin1Char(' '))) folder.chop(1);
    // "defaut" holds the folder as Windows-1252 text without quoting: a folder it cannot hold, or
    // one whose text would be cut at a comma when read back, is refused before anything changes.
    if (!folderCanBeStored(folder)) return false;
    // Compares the trimmed text with the stored folder, so an untouched box causes no question and
    // no folder creation outside a first run.
    bool changeFolder = folder != settings().StudentFolder;
    if (changeFolder && !m_firstRun) {
        const QByteArray crlf = kCrLf;
        // Answering no drops the folder change alone: the former folder stays and the other
        // choices are still saved.
        changeFolder = askYesNo("Le nom du dossier o\xf9 les fichiers des \xe9l\xe8ves" + crlf +
                                "seront enregistr\xe9s a \xe9t\xe9 modifi\xe9." + crlf + crlf +
                                "Toutes les inscriptions faites ant\xe9rieurement" + crlf +
                                "ne pourront plus \xeatre utilis\xe9" "es." + crlf + crlf +
                                "Voulez-vous toujours modifier le dossier" + crlf + "des fichiers des \xe9l\xe8ves?",
                                BoxAnswer::No); // earlier registrations become unusable
    }
    // What the program uses stays what "defaut" holds when the settings cannot be written.
    const ManagementSettings before = settings();
    // A first run enters here even when the text is unchanged, because the proposed folder may not
    // exist yet.
    if (changeFolder || m_firstRun) {
        bool floppy = false;
#ifdef Q_OS_WIN
        // A drive root has no folder to create: "B:" becomes "B:\" and skips fullFolder() and
        // createFolders().
        floppy = folder.size() <= 3 && (folder.startsWith(QLatin1Char('A')) || folder.startsWith(QLatin1Char('B')));
        if (floppy) folder = folder.left(1) + QStringLiteral(":\\");
#endif
        if (!floppy) {
            folder = fullFolder(folder);
            // settings() is still untouched here, so a failure needs no restoring. Setting
            // m_saveFailed makes hasUnsavedWork() answer true until fill() runs again.
            if (!createFolders(folder)) {
                m_saveFailed = true;
                warning("Impossible de cr\xe9" "er le dossier indiqu\xe9.");
                Texte1[1]->setFocus();
                return false;
            }
        }
        settings().StudentFolder = folder;
    }
    settings().DefaultActivities = toCp1252(Texte1[0]->text());
    // The reverse of the offset in fill(): option 4, "8 fois", is stored as 2. If no button is
    // selected, the former value stays.
    for (int i = 2; i <= 5; ++i)
        if (Option1[i]->isChecked()) settings().HelpLimitChoice = qint16(i - 2);
    settings().LevelsMenuOpen = isTrue(Option1[6]);
    settings().NoCircumflex = isTrue(Option1[1]);
    // Neither button selected, as after an out-of-range stored value, is saved as 0, "2 fois".
    settings().MasteryCriterion = Option1[12]->isChecked() ? 1 : 0;
    settings().SelfRegistrationOff = isTrue(Option1[9]);
    settings().LongWordDisplay = isTrue(Option1[14]);
    settings().OptionalWordsDefault = isTrue(Option1[10]);
    settings().OptionalWordsChoice = isTrue(Option1[16]);

    const QString& app = paths().AppFolder;
    // The main file goes first, and the && keeps "defaut1" from being touched when "defaut" could
    // not be written.
    const bool mainSaved = writeSettingsFile(app + QStringLiteral("defaut"), settings(), app);
    const bool backupSaved = mainSaved && writeSettingsFile(app + QStringLiteral("defaut1"), settings(), app);
    if (!backupSaved) {
        // Saying nothing would let the manager believe the settings were kept. The choices stay
        // on the screen for another try; the program and both files keep the settings they had.
        settings() = before;
        // "defaut" already holds the new choices when the second write fails, so it is written
        // again from settings(). This has to follow the restoring of settings(), or the new values
        // would go out once more.
        if (mainSaved) writeSettingsFile(app + QStringLiteral("defaut"), settings(), app);
        m_saveFailed = true;
        warning(fromCp1252("Impossible d'enregistrer" + kCrLf) + paths().AppFolder +
                QLatin1String(mainSaved ? "defaut1" : "defaut"));
        return false;
    }
    // Clears the -99 that marks a first run, so an editor opened later offers its normal menus and
    // guidance line.
    accessState().ManagementMode = 0;
    if (MainWindow* m = MainWindow::instance()) m->quitter[0]->setEnabled(true);
    closeMessagePanel();
    openIdentificationCard();
    tileScreens();
    // The screen goes last, after the identification card has been opened and the screens
    // arranged; nothing after this uses its members.
    unload();
    return true;
}

// Moves the focus to the next question when Enter is pressed on an option. From the help limit the
// path runs down the left column, then crosses to the optional words: 2-5, 11/12, 8/9, 13/14, 6/7,
// 10/15. Enter does not change the option it is pressed on.
void SettingsEditor::optionEnter(int index) {
    // Goes to whichever of a and b is selected, so that arriving at a question does not disturb
    // its answer; the fallback serves when neither is. From option 4 with "2 fois" selected, the
    // focus lands on 11.
    auto selectedOf = [this](int a, int b, int fallback) {
        QRadioButton* target = Option1[a]->isChecked() ? Option1[a] : Option1[b]->isChecked() ? Option1[b] : Option1[fallback];
        target->setFocus();
    };
    if (index >= 2 && index <= 5) selectedOf(11, 12, 12);
    else if (index == 11 || index == 12) selectedOf(8, 9, 9);
    else if (index == 8 || index == 9) selectedOf(13, 14, 14);
    else if (index == 13 || index == 14) selectedOf(6, 7, 7);
    else if (index == 6 || index == 7) selectedOf(10, 15, 15);
    else if (index == 15 || index == 16) (Option1[0]->isChecked() ? Option1[0] : Option1[1])->setFocus();
    else Texte1[0]->setFocus();
}

// Watches the options, both text boxes and both buttons. The focus branches do not return, so the
// box still receives its own focus events; an Enter handled here returns true and goes no further.
bool SettingsEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == Texte1[0]) {
        // Entering the activities box changes shared state as well as the display: LevelNumber
        // becomes 1 before the legend opens. normalizeActivities() closes the panel once the codes
        // are accepted.
        lessonInProgress().LevelNumber = 1;
        openMessagePanel(kLegendContent);
    } else if (event->type() == QEvent::FocusOut && watched == Texte1[0]) {
        auto* fe = static_cast<QFocusEvent*>(event);
        // Opening a popup menu or switching to another window is not leaving the box, so no check
        // follows. A real departure is checked after the event, when the new focus is settled,
        // because a message box opened in the middle of a focus change would disturb it.
        if (fe->reason() != Qt::PopupFocusReason && fe->reason() != Qt::ActiveWindowFocusReason && isVisible())
            afterEvent(this, [this] {
                // By now the screen may be closing or the focus may have come back to the box;
                // either way there is nothing to complain about.
                if (!isUnloading() && QApplication::focusWidget() != Texte1[0]) normalizeActivities(true);
            });
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter) {
            if (watched == Texte1[0]) {
                // A refusal here shows no message: the focus simply stays in the box. If the codes
                // pass, leaving the box triggers the deferred check as well, which then finds them
                // in order.
                if (normalizeActivities(false)) Texte1[1]->setFocus();
                return true;
            }
            if (watched == Texte1[1]) {
                // Tests a copy of the activity codes before offering the save button, leaving the
                // activities box as it is. With unusable codes, Enter does nothing.
                QByteArray t = trimBlanks(toCp1252(Texte1[0]->text()));
                if (normalizeActivityCodes(t)) Commande1[0]->setFocus();
                return true;
            }
            if (watched == Commande1[0] || watched == Commande1[1]) {
                static_cast<QPushButton*>(watched)->click();
                return true;
            }
            for (int i = 0; i < 18; ++i)
                if (watched == Option1[i]) {
                    optionEnter(i);
                    return true;
                }
        }
    }
    return Screen::eventFilter(watched, event);
}

} // namespace lexi::ui
