#pragma once
#include "startup/save_io.h"

// "savedata/zorldex": the Zorldex registrations, per-kind flags and
// counters (one line).

namespace startup {

// The file's name in the main set.
inline constexpr const char* kZorldexFile = "savedata/zorldex";

// Stages the file of the main set (bk 0) or the backup set (bk 1) and takes
// its chain step; false when staging failed.
bool zl_save_zorldex(int bk, StagedFiles& set);
// Reads the file of that set into the Zorldex state and recomputes the last
// registered display slot; 1 when read.
int zl_load_zorldex(int bk);

}  // namespace startup
