#pragma once

// The rescuers cache: other rescuers' card data in one file shared by both
// sets, outside the save chain and without a backup.

namespace startup {

// The cache file's name.
inline constexpr const char* kCacheFile = "cache/rescuers";

// Replaces the cache file with the cached rescuer records, through a
// temporary file of its own; true when done.
bool zl_save_cache();
// Reads the cache file: the decoded records replace the cached map (result
// 1), an undecodable line leaves it empty (result 0), and a missing file
// leaves it as it was (result 0).
int zl_load_cache();

}  // namespace startup
