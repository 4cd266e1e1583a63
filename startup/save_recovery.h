#pragma once

// What start-up does, before it reads anything of the saved game, about
// saves that a kill or a power cut stopped part-way.

namespace startup {

// Rewrites, from the newest whole journal slot of each set (see
// save_journal.h), every file of the set that differs from it, the backup
// set's first so that the cache ends as the main set's; then makes those
// rewrites last and removes every temporary file the save writers left in
// the save and cache folders. A set without a whole slot is left as it is.
// Returns how many files were rewritten.
int recover_interrupted_saves();

}  // namespace startup
