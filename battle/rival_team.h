#pragma once
#include <string>
#include <vector>

// A rival rescuer's team as the battle takes it from the team data record:
// each member checked when read, so odd data can never invert a clamp or
// start a combatant with negative HP.

namespace battle {

// One member that passed the checks.
struct RivalMember {
  int kind = 0, stage = 0, version = 0, level = 1;
  std::string name;
  // Online rivals only: the stats as the rival's game wrote them (each at
  // least 1), its Basic attack kind and its equipped skill ids.
  double max_hp = 1, max_ap = 1, str = 1, psy = 1, def = 1, agi = 1;
  int basic_kind = 1;
  std::vector<int> skills;
};

// The lowest and highest level a rival member may have.
inline constexpr int kRivalMinLevel = 1;
inline constexpr int kRivalMaxLevel = 30;

// The members of the team data record `team_map` ("team_zorlets", default
// 1, and "<i>_<field>" per member). A member whose kind, stage, version or
// (online, battle kind 1) equipped skills lie outside their tables is left
// out; its level is held within 1 .. 30 and an online member's maxHP, maxAP,
// str, psy, def and agi are at least 1.
std::vector<RivalMember> read_rival_team(int team_map, int battle_kind);

// Whether member `member` of the team data record passes those checks of
// its kind, stage, version and (battle kind 1) equipped skills.
bool rival_member_passes(int team_map, int member, int battle_kind);

}  // namespace battle
