#pragma once
#include <string>

namespace startup {

// The suffix under which a rejected save set's files are kept.
inline constexpr const char* kRejectedSuffix = ".rejected";

// When the saved game was rejected at the start (the new game now running
// would overwrite it unseen), copies every file of the main and the backup
// set that is there to its name with the suffix, replacing an older copy.
// Nothing reads the copies; they are the player's to recover. Done once a
// session, by the first save; false when a copy could not be written, and
// then that save does not go ahead.
bool keep_rejected_sets();

}  // namespace startup
