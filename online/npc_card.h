#pragma once

#include "online/rescuer_card_values.h"

// The card of an NPC rescuer met on a dungeon floor: its profile from the
// NPC rescuer table and a team derived from the player's own, so a fight
// against it stays close to the player's strength.

namespace online {

// The shown values of NPC `npc`: its table profile, no likes (and no like
// button), no festival, its floor record.
CardValues npc_card_values(int npc);

// The level the NPC team grows from: the higher level of the player's team
// members (1 without a team).
int player_best_team_level();

// A new team_data map of NPC `npc`'s team against the player's team as it
// is now: per member its kind, version, level (best level plus the
// member's offset, within 1 and 90), stage (1 above level 17 when the kind
// has that stage), name, rescuer, rescuer number -2, basic attack and the
// kind's stats scaled by level / 100 (HP also by 5), each to the nearest
// whole number; no skills.
int npc_team_data(int npc);

// A kind's base stat at a level: base x level / 100 (HP also x 5), to the
// nearest whole number, halves to even.
double npc_scaled_stat(double base, int level, bool hp);

}  // namespace online
