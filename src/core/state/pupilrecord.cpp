/*
 * Compares and clears pupil records and keeps the single in-memory copy of the file contents that
 * a save measures the disk against.
 */
#include "core/state/pupilrecord.h"

#include "core/state/sizes.h"

namespace lexi {

bool PupilRecord::operator==(const PupilRecord& o) const {
    // SlotWordAsStored counts too, although the file does not hold it. A field added to the record
    // must be added here, or records differing only in it pass as equal.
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

// Names, choices and the lesson under way stay as they are.
void clearProgress(PupilRecord& r) {
    r.WordProgress = freshWordProgress();
    r.LevelsChosen = freshLevelsChosen();
    r.EnvelopeTotal = 0;
}

PupilFileBase& pupilFileBase() {
    static PupilFileBase base;
    return base;
}

void forgetPupilFileBase() {
    // The fresh object's empty path is what marks the base as unknown.
    pupilFileBase() = PupilFileBase();
}

} // namespace lexi
