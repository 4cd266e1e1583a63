#pragma once
#include <vector>

// The Zorlet team: one or two POSITIONS in zorlet_list (team_zorlet, the
// first team_zorlets entries used). When the list shifts, the positions
// shift with it so the team keeps its Zorlets.

namespace creatures {

// The number of used team slots (team_zorlets kept within 0 to 2).
int team_used_slots();
// Every used slot moves up one place: an id went in at position 0.
void team_follow_insert_at_front();
// Every used slot above the position moves down one place: that entry left.
void team_follow_removal(int position);
// A used slot holding q1 now holds q2, and one holding q2 now holds q1.
void team_exchange_positions(int q1, int q2);

// The id of the member in a team slot, or -1 when the slot is unused.
int team_member_id(int slot);
// The ids of the team in slot order.
std::vector<int> team_ids();
// The kinds of the team in slot order.
std::vector<int> team_kinds();
// How many Zorlets the player owns, eggs included.
int zorlet_count();

}  // namespace creatures
