#include "core/state/pupilrecord.h"

#include "core/state/globals.h"

namespace lexi {

bool PupilRecord::operator==(const PupilRecord& o) const {
    return FirstName == o.FirstName && LastName == o.LastName && PupilActivities == o.PupilActivities &&
           PupilLongDisplay == o.PupilLongDisplay && PupilOptionalWords == o.PupilOptionalWords &&
           LevelFrom == o.LevelFrom && LevelTo == o.LevelTo && WordProgress == o.WordProgress &&
           LevelsChosen == o.LevelsChosen && LessonList == o.LessonList && EnvelopeTotal == o.EnvelopeTotal &&
           HiddenPictureIndex == o.HiddenPictureIndex && FunFactIndex == o.FunFactIndex &&
           CurrentActivity == o.CurrentActivity && LessonWordsDone == o.LessonWordsDone &&
           HelpedSlots == o.HelpedSlots && RepeatLesson == o.RepeatLesson &&
           SlotRecordPos == o.SlotRecordPos && SlotSentence == o.SlotSentence && SlotWord == o.SlotWord &&
           SlotWordAsStored == o.SlotWordAsStored;
}

PupilRecord pupilRecordOf(const Globals& g) {
    PupilRecord r;
    r.FirstName = g.FirstName;
    r.LastName = g.LastName;
    r.PupilActivities = g.PupilActivities;
    r.PupilLongDisplay = g.PupilLongDisplay;
    r.PupilOptionalWords = g.PupilOptionalWords;
    r.LevelFrom = g.LevelFrom;
    r.LevelTo = g.LevelTo;
    r.WordProgress = g.WordProgress;
    r.LevelsChosen = g.LevelsChosen;
    r.LessonList = g.LessonList;
    r.EnvelopeTotal = g.EnvelopeTotal;
    r.HiddenPictureIndex = g.HiddenPictureIndex;
    r.FunFactIndex = g.FunFactIndex;
    r.CurrentActivity = g.CurrentActivity;
    r.LessonWordsDone = g.LessonWordsDone;
    r.HelpedSlots = g.HelpedSlots;
    r.RepeatLesson = g.RepeatLesson;
    r.SlotRecordPos = g.SlotRecordPos;
    r.SlotSentence = g.SlotSentence;
    for (int k = 0; k < 10; ++k)
        r.SlotWord[k] = g.SlotWord[k];
    r.SlotWordAsStored = g.SlotWordAsStored;
    return r;
}

void setPupilRecord(Globals& g, const PupilRecord& r) {
    g.FirstName = r.FirstName;
    g.LastName = r.LastName;
    g.PupilActivities = r.PupilActivities;
    g.PupilLongDisplay = r.PupilLongDisplay;
    g.PupilOptionalWords = r.PupilOptionalWords;
    g.LevelFrom = r.LevelFrom;
    g.LevelTo = r.LevelTo;
    g.WordProgress = r.WordProgress;
    g.LevelsChosen = r.LevelsChosen;
    g.LessonList = r.LessonList;
    g.EnvelopeTotal = r.EnvelopeTotal;
    g.HiddenPictureIndex = r.HiddenPictureIndex;
    g.FunFactIndex = r.FunFactIndex;
    g.CurrentActivity = r.CurrentActivity;
    g.LessonWordsDone = r.LessonWordsDone;
    g.HelpedSlots = r.HelpedSlots;
    g.RepeatLesson = r.RepeatLesson;
    g.SlotRecordPos = r.SlotRecordPos;
    g.SlotSentence = r.SlotSentence;
    for (int k = 0; k < 10; ++k)
        g.SlotWord[k] = r.SlotWord[k];
    g.SlotWord[10].clear(); // the end-of-lesson test reads it: always empty
    g.SlotWordAsStored = r.SlotWordAsStored;
}

PupilFileBase& pupilFileBase() {
    static PupilFileBase base;
    return base;
}

void forgetPupilFileBase() {
    pupilFileBase() = PupilFileBase();
}

} // namespace lexi
