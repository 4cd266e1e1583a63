#pragma once
#include <vector>

#include "startup/battle_handover.h"

// What the screens that start a battle put into the Battle hand-over, as
// plain data: the world map's area fights and the fights against another
// rescuer's team. Each fills every field its battle kind uses; the caller
// then starts the transition (start_battle_transition).

namespace startup {

// The area whose fight is the crystal trio; every other area fights the
// five-enemy set.
inline constexpr int kCrystalTrioArea = 10;

// A wild monster of a dungeon floor that touched the walker (battle kind
// 0): its team of one or two Zorlets (whatever type they carry, they are
// fought as Zorlet kinds) and its reward list, background 0, flight
// allowed; the monster's map index is left out of the floor when it is
// next rebuilt. The crystal colour stays as the floor set it.
void fill_wild_monster_fight(const std::vector<HandoverEnemy>& team, const std::vector<HandoverReward>& rewards,
                             double monster_map_id);

// An area fight of world 0 (battle kind -1) for a world-map area: its
// enemies, background and crystal colour, no flight, the area's egg while
// its fight has not been won, and no floor monster, rescuer or festival.
void fill_area_fight(int area);

// A fight against another rescuer's team (battle kind 1 online or 2
// offline), whose members the battle reads from `current_rescuer_team`:
// one coin reward of 10 + ceil(11 x the members' levels), no flight,
// background 0, no monster or festival; `floor_rescuer` is the map index
// of the rescuer on the floor being fought (-1 outside a floor).
void fill_rescuer_fight(int battle_kind, double rescuer_id, double floor_rescuer);

// Creates the transition into the battle room for the current room: the
// floor transition on a generated dungeon floor, the other one elsewhere.
// False (and nothing created) when the battle kinds are not registered.
bool start_battle_transition();

}  // namespace startup
