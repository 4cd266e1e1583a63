#pragma once

#include "startup/save_io.h"

// The rescuers cache: other rescuers' card data in one file shared by both
// sets, outside the save chain and without a backup; each set's save writes
// it along with its seven files.

namespace startup {

// The cache file's name.
inline constexpr const char* kCacheFile = "cache/rescuers";

// Stages the cached rescuer records as the cache file of the set being
// saved; false when staging failed.
bool zl_save_cache(StagedFiles& set);
// Reads the cache file: the decoded records replace the cached map (result
// 1), an undecodable line leaves it empty (result 0), and a missing file
// leaves it as it was (result 0).
int zl_load_cache();

}  // namespace startup
