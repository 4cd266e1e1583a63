#pragma once
#include "startup/save_io.h"

// "savedata/zorlets": the Zorlet records, the three Zorlet lists and the
// Zorlet team (one line).

namespace startup {

// The file's name in the main set.
inline constexpr const char* kZorletsFile = "savedata/zorlets";

// Stages the file of the main set (bk 0) or the backup set (bk 1) and takes
// its chain step; false when staging failed.
bool zl_save_zorlets(int bk, StagedFiles& set);
// Reads the file of that set into the creature model; 1 when read.
int zl_load_zorlets(int bk);

}  // namespace startup
