#pragma once
#include <string>
#include <string_view>

// The save chain: a running SHA-1 value over the stored lines of a save
// set, in chain order, that binds the seven files together. Its final value
// is the profile's second line; a set with a damaged, edited, missing or
// foreign file no longer reproduces it.

namespace startup {

// One chain step: the SHA-1 (40 lower-case hex digits) of the chain salt,
// the running value and the line, joined.
std::string chain_step(std::string_view running, std::string_view line);
// The profile's step: the same with the profile salt after the line.
std::string chain_profile_step(std::string_view running, std::string_view line);

// Starts the chain of a set write or read: the running value becomes "".
void zl_chain_reset();
// Takes a chain step with the stored line (without its line break).
void zl_chain_step(std::string_view line);
// Takes the profile's step with the profile's first line.
void zl_chain_profile_step(std::string_view line);
// The running value.
const std::string& zl_chain_value();

}  // namespace startup
