#pragma once
// The program-wide state every screen reads and writes: folders, settings, the signed-in pupil's
// record, the lesson in progress, the day's counters, access and screen values. Single UI thread,
// so no locking. Texts are Windows-1252 bytes; folders and file paths are the file system's own
// names (QString), whatever characters they hold; flags are -1 (true) / 0 (false) because they are
// stored in files as numbers.
#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

namespace lexi {

struct Globals {
    // Paths and whole files
    // Folders end with the separator.
    QString AppFolder;
    QString StudentFolder;
    QString GroupFolder;
    QString StudentFilePath;
    QString PasswordFilePath;
    QByteArray WordBankText;
    QByteArray SentenceBankText;
    QByteArray CrLf = "\r\n";
    QByteArray MessageTitle = "Message";
    std::array<QByteArray, 10> ActivityNames;

    // Management settings ("defaut")
    qint16 LevelsMenuOpen = -1;
    qint16 SelfRegistrationOff = 0;
    qint16 HelpLimitChoice = 2;
    qint16 MasteryCriterion = 0;
    qint16 LongWordDisplay = 0;
    qint16 OptionalWordsDefault = 0;
    qint16 OptionalWordsChoice = -1;
    qint16 NoCircumflex = 0;
    QByteArray DefaultActivities = "ABCDEFGHIJ";

    // Record of the signed-in pupil (his file)
    QByteArray FirstName;
    QByteArray LastName;
    QByteArray PupilActivities;
    qint16 PupilLongDisplay = 0;
    qint16 PupilOptionalWords = 0;
    qint16 LevelFrom = -1;
    qint16 LevelTo = 0;
    QByteArray WordProgress;
    QByteArray LevelsChosen;
    QByteArray LessonList;
    qint32 EnvelopeTotal = 0;
    qint16 HiddenPictureIndex = 0;
    qint16 FunFactIndex = 0;
    qint16 CurrentActivity = 0;
    qint16 LessonWordsDone = 0;
    QByteArray HelpedSlots;
    // As wide as LessonListPos: a list longer than 32 767 characters keeps its offsets.
    std::array<qint32, 10> SlotRecordPos{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<QByteArray, 10> SlotSentence;
    std::array<QByteArray, 11> SlotWord; // index 10 stays empty: the end-of-lesson test reads it
    std::array<QByteArray, 10> SlotWordAsStored;

    // Lesson, access and screen state
    qint16 PupilSignedIn = 0;
    qint16 GroupNumber = 0;
    QByteArray AllowedActivities;
    int LessonListPos = 0; // wider than 16 bits so long lists never wrap
    qint16 RepeatLesson = 0;
    qint16 LessonsToday = 0;
    qint16 WordsWrittenToday = 0;
    qint16 WordsRightToday = 0;
    qint16 ReportForSignedInPupil = 1;
    qint16 ReportOverlay = 0;
    qint16 InputBusy = 0;
    qint16 RepaintPending = 0;
    qint16 ActiveScreen = 0;
    qint16 ManagementMode = 0;
    qint16 AccessLevel = 0;
    QByteArray AccessRights;
    // The passwords are never held in clear: these are the salted hashes of the password file.
    QByteArray FirstPasswordHash;
    QByteArray SecondPasswordHash;
    std::array<QString, 51> GroupFilePaths;
    qint16 StatusCode = 0;
    qint16 LevelNumber = 0;
    qint16 MessagePanelOpen = 0;
    qint16 MessageRightEdge = 0;
    qint16 AnimationCounter = 0;
    qint16 CheckState = 0;
    QByteArray WorkText;
    QByteArray WorkText2;
    QByteArray WorkText3;

    // Screen
    float ScaleFactor = 1.0f;
    float PixelRatio = 1.0f;
    float DrawScale = 1.0f;
    qint16 ScreenWidthPixels = 640;
    qint16 ScreenHeightPixels = 480;
    qint16 DisplayModeChanged = 0;

    // Lesson engine values
    qint16 LessonLength = 0;
    qint16 HelpLimit = 8;
    qint16 ActivityParam = 0;
    qint16 AnimationTask = 0;

    bool hasPassword1() const { return !FirstPasswordHash.isEmpty(); }
    bool hasPassword2() const { return !SecondPasswordHash.isEmpty(); }
};

// The screens plug their reactions into the shared routines through these hooks, so the core
// never depends on a window. Unset hooks do nothing (or answer "Cancel").
struct Hooks {
    std::function<void()> unloadLessonScreens;
    std::function<void()> updateMasteredTotal;
    // Shows the Retry/Cancel warning of a failed pupil-file write; true means Retry.
    std::function<bool(const QByteArray& text)> askRetry;
    // Tells the person in front something that happened to his file (an information box).
    std::function<void(const QByteArray& text)> inform;
};

Globals& G();
Hooks& hooks();
// Fresh state, as at process start (tests use it between cases).
void resetAllGlobals();

inline constexpr int kWordCount = 6000;
inline constexpr int kLevelCount = 36;

QByteArray freshWordProgress();  // 6000 "#"
QByteArray freshLevelsChosen();  // 40 "#"
QChar pathSeparator();           // '/' here, '\\' on Windows
QString currentFolder();         // working directory with its trailing separator

void InitGlobals();
// The scratch values of the animations and of the card's checks go back to 0 whenever a screen
// of the lessons starts afresh: ActivityParam, MessageRightEdge, AnimationCounter, CheckState.
void clearAnimationScratch(Globals& g);
void ResetLessonState();
void UnloadLessonScreens();

// Letter of activity n (1..10): "A".."J".
inline char activityLetter(int n) { return static_cast<char>(64 + n); }

} // namespace lexi
