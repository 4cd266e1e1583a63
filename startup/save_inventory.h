#pragma once
#include "startup/save_io.h"

// "savedata/inventory": the inventory's item ids and units (one line, one
// count for both lists).

namespace startup {

// The file's name in the main set.
inline constexpr const char* kInventoryFile = "savedata/inventory";

// Stages the file of the main set (bk 0) or the backup set (bk 1) and takes
// its chain step; false when staging failed.
bool zl_save_inventory(int bk, StagedFiles& set);
// Reads the file of that set into the inventory lists; 1 when read.
int zl_load_inventory(int bk);

}  // namespace startup
