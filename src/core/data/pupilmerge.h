#pragma once
// Two copies of the program over one pupils' folder (the school's server, a shared network
// folder) may both save one pupil's file: the same child signed in on two computers, or the
// teacher changing his registration while he works. A save that finds the file changed since this
// program read it writes neither its own record nor the other's, but the three-way merge of the
// record it read (the base), its own and the one on the disk. The rules go by role, not by side,
// so the registration screen's saves follow them too:
//
// - a word's progress: the later of the two states, "#" (never asked) < 99 < 98 < ... < 48 (each
//   help lowers the code) < acquired (above 100), and between two acquired codes the lower, so
//   that progress never goes back, whatever the base;
// - the envelope total: the base plus each side's change since the base (either may be negative);
// - the teacher's fields (names, activities, level range, display and optional-word choices),
//   each group from the side that changed it, the registration screen's when both did;
// - the lesson block (list, slots, words done, helps, repeat flag, activity, picture and fun fact
//   indices, levels chosen) whole from one side, so that it stays consistent: the side whose list
//   changed in composition (a teacher's rebuild, a pupil who chose a level), the registration
//   screen's when both did; otherwise the side that changed the block, the working session's when
//   both did. Then every record of the list whose word is acquired shows it, as the scheduler's
//   refresh does, and a slot that points outside the list is emptied.
#include "core/state/pupilrecord.h"

namespace lexi {

// What saves the record in memory ("mine"): a pupil's working session or the registration screen.
// The other side, the file on the disk ("theirs"), is taken as the other role.
enum class PupilSaver { Session, Registration };

struct PupilMerge {
    PupilRecord record;
    // The lesson block came from the disk: a position in the list held only in memory means
    // nothing in that list.
    bool lessonFromTheirs = false;
};

PupilMerge mergePupilRecords(const PupilRecord& base, const PupilRecord& mine, const PupilRecord& theirs,
                             PupilSaver saver);

// Orders the states of a word from the earliest to the latest (see above); every byte has a place
// of its own, so the later of two states is always one of them.
int progressRank(char state);

// The list without the run counters and statuses: the words and levels it holds, in their order.
QByteArray lessonListComposition(const QByteArray& list);

} // namespace lexi
