#pragma once

// Every key of the profile's first line: the settings, the player, the
// currencies, the counters and the world and dungeon progress, with the
// globals they come from and go to.

namespace startup {

// Fills the record with every profile field from the current state.
void profile_fields_write(int record);
// Applies every profile field of an accepted record: an absent key takes
// its default, every value is held to its range (names cut to what the
// name keyboard takes); a stored count never reaches past the table it
// fills, and entries past a stored count keep their start-up values.
void profile_fields_apply(int record);

}  // namespace startup
