#pragma once
#include <string>

// The NPC rescuer table `db_npc_map`: ten offline rescuers met on dungeon
// floors when the server sends too few players, each with a fixed profile
// ("<id>_<field>") and a team of one or two Zorlets
// ("<id>_team_zorlet_<field>_<member>"). The name is text, every other
// field a number; an id or member not in the table reads the field's
// default.

namespace gamedata {

// Builds the table and sets game_npcs (a second run replaces it).
void db_npc_create();

// The avatar, 0 to 9; 3 when absent.
double npc_get_version(int id);
// The first name; a default name none of the ten bears when absent.
std::string npc_get_name(int id);
// Play time: seconds within the hour and whole hours; 50 when absent.
double npc_get_playtime_secs(int id);
double npc_get_playtime_hours(int id);
// Zorlets obtained, coins, Zorldex kinds and stages registered, battles
// won and lost; 50 when absent.
double npc_get_rescues(int id);
double npc_get_coins(int id);
double npc_get_zorldex_slots(int id);
double npc_get_zorldex_stages(int id);
double npc_get_victories(int id);
double npc_get_defeats(int id);
// The deepest floor reached; 3 when absent.
double npc_get_record(int id);
// The team size; 1 when absent.
double npc_get_team_zorlets(int id);
// A member's kind, version, basic attack (0 physical, 1 mental) and level
// offset; 0 when absent.
double npc_get_team_zorlet(int id, int member);
double npc_get_team_zorlet_version(int id, int member);
double npc_get_team_zorlet_basicattack(int id, int member);
double npc_get_team_zorlet_levelsum(int id, int member);

// A member's level against the player's best team level: that level plus
// the member's offset, kept within 1 and 90.
int npc_team_member_level(int id, int member, int best_team_level);
// The stage a member stands at for its level: grown above level 17.
int npc_team_member_stage(int level);

}  // namespace gamedata
