#pragma once
#include "startup/save_io.h"

// "savedata/notifications": the notification records with the two id
// counters (line 1) and the three inbox lists (line 2).

namespace startup {

// The file's name in the main set.
inline constexpr const char* kNotificationsFile = "savedata/notifications";

// Stores the two counters into the notification map, then stages both
// lines of the main set's (bk 0) or backup set's (bk 1) file, one chain step
// each; false when staging failed.
bool zl_save_notifications(int bk, StagedFiles& set);
// Reads that file; 1 when both lines were read. An undecodable first line
// leaves an empty notification map and both counters 0, and its second
// line is neither read nor chained.
int zl_load_notifications(int bk);

}  // namespace startup
