#pragma once
// The signed-in pupil's record: every value his file holds (his names, his choices, the lesson in
// progress and his progress word by word), as the program holds it in memory. Read from his file
// at sign-in (pupilfile.h) and written back to it; changed by the identification card and the
// activity choice (his choices), the scheduler and the scoring (the lesson and his progress), the
// envelopes at a lesson's end, and the registration screen for the pupil it edits. Two copies of
// the program that save one file merge three records (pupilmerge.h).
#include <QByteArray>
#include <QString>
#include <array>

namespace lexi {

struct PupilRecord {
    QByteArray FirstName;
    QByteArray LastName;
    QByteArray PupilActivities;
    bool PupilLongDisplay = false;
    bool PupilOptionalWords = false;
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
    bool RepeatLesson = false;
    std::array<qint32, 10> SlotRecordPos{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<QByteArray, 10> SlotSentence;
    std::array<QByteArray, 10> SlotWord;
    // Not in the file: read back, it is SlotWord.
    std::array<QByteArray, 10> SlotWordAsStored;

    bool operator==(const PupilRecord& o) const;
    bool operator!=(const PupilRecord& o) const { return !(*this == o); }
};

// The signed-in pupil's record.
PupilRecord& pupilRecord();

// No progress: every word still to learn, no level chosen, no envelope. What a new pupil starts
// with, and what the record keeps once its pupil has gone.
void clearProgress(PupilRecord& r);

// The pupil's file as this program last read it whole, wrote it or merged it: what a save finds
// on the disk when nobody else wrote the file meanwhile. Empty path: none is known (a new pupil,
// a file that could not be read), and a save writes the record as it is.
struct PupilFileBase {
    QString path;
    QByteArray bytes;
    PupilRecord record;
};
PupilFileBase& pupilFileBase();
void forgetPupilFileBase();

} // namespace lexi
