#pragma once

// The save set: seven files written and read together, bound by the save
// chain, in a main and a backup copy, plus the rescuers cache outside the
// chain. Writing changes the files only once all of their new texts are on
// the disk in the set's journal, so a write error, a kill or a power cut at
// any instant leaves the old set or the new one whole; all of it runs
// synchronously on the game thread, within the frame of the save.

namespace startup {

// Writes the main set with the cache file; true when every file of the set
// was replaced. A set not written whole shows "s_game_not_saved" once.
bool zl_game_save_all();
// Writes the backup set with the cache file, as zl_game_save_all; does
// nothing (false) after a main set that was not written whole, so the
// backup stays the one good set.
bool zl_game_save_all_bk();
// Reads the main set, then the cache file; 1 when the whole set loaded.
int zl_game_load_all();
// Reads the backup set, then the cache file; 1 when the whole set loaded.
int zl_game_load_all_bk();

}  // namespace startup
