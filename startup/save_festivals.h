#pragma once
#include "startup/save_io.h"

// "savedata/specialevents": the festival records (line 1) and the lists of
// festivals joined and of festivals whose results are pending (line 2).

namespace startup {

// The file's name in the main set.
inline constexpr const char* kFestivalsFile = "savedata/specialevents";
// The festival whose joined-but-unfetched results the reader queues again.
inline constexpr int kResultsRecheckFestival = 3;

// Stages both lines of the main set's (bk 0) or backup set's (bk 1) file,
// one chain step each; false when staging failed.
bool zl_save_festivals(int bk, StagedFiles& set);
// Reads that file; 1 when read and also when the file is missing (nothing
// changes then), 0 when line 1 does not decode (an empty festival map).
int zl_load_festivals(int bk);

}  // namespace startup
