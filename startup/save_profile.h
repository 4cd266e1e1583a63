#pragma once
#include <optional>
#include <string>

#include "startup/save_io.h"

// "savedata/profile": the player's profile (line 1), last in the set, and
// the save chain's final value (line 2).

namespace startup {

// The file's name in the main set.
inline constexpr const char* kProfileFile = "savedata/profile";
// The save format's version, written into every profile.
inline constexpr int kProfileVersion = 13;
// Profiles below this version were written without a chain value.
inline constexpr int kFirstChainedVersion = 4;

// Stages the main set's (bk 0) or backup set's (bk 1) profile: line 1 takes
// the profile's chain step, line 2 is the chain value that results; false
// when staging failed.
bool zl_save_profile(int bk, StagedFiles& set);
// Reads that profile and applies it only when it is accepted (result 1,
// error flag 0); a rejected profile applies nothing (result 0, error flag
// 1); a missing file gives 0 and leaves the error flag as it was.
int zl_load_profile(int bk);

// The acceptance rule: the stored chain value equals the running one, or
// no chain value follows and the version is below the first chained one.
// An undecodable profile (no version) is never accepted.
bool profile_accepted(std::optional<double> version, const std::optional<std::string>& stored_chain,
                      const std::string& running_chain);

}  // namespace startup
