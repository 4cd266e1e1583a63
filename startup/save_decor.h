#pragma once
#include "startup/save_io.h"

// "savedata/decor": the decor storage, id lists with their unit lists for
// furniture, plants and toys and the owned curtains and carpets (one line).

namespace startup {

// The file's name in the main set.
inline constexpr const char* kDecorFile = "savedata/decor";

// Stages the file of the main set (bk 0) or the backup set (bk 1) and takes
// its chain step; false when staging failed.
bool zl_save_decor(int bk, StagedFiles& set);
// Reads the file of that set into the decor storage; 1 when read.
int zl_load_decor(int bk);

}  // namespace startup
