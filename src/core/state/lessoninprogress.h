#pragma once
// The lesson in progress, beyond what the pupil's file keeps: who is signed in and in which
// group, the activities he may choose, the level he is on, where the lesson list is read, the
// lesson's length and help limit, and whether the lesson's input is held while something plays.
// The identification card and the activity choice set up the lesson, the scheduler chooses it,
// the lesson screen and its scoring run it; resetLessonState ends it.
#include <QByteArray>

namespace lexi {

struct LessonInProgress {
    bool PupilSignedIn = false;
    qint16 GroupNumber = 0;
    QByteArray AllowedActivities;
    qint16 LevelNumber = 0;
    int LessonListPos = 0; // wider than 16 bits so long lists never wrap
    qint16 LessonLength = 0;
    qint16 HelpLimit = 8;
    qint16 AnimationTask = 0;
    bool InputBusy = false;
};

LessonInProgress& lessonInProgress();

} // namespace lexi
