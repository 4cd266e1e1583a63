/*
 * Adds reward entries to the player's holdings and returns the names to show for them.
 * reward_grant picks a grant function by the entry's kind; that function changes the holdings and
 * gives back a name, to which the amount may be added. An empty name means that no line is due.
 * Naming and granting are one step, so passing the same entry twice grants it twice.
 */
#include "battle/battle_rewards.h"

#include <array>
#include <functional>
#include <utility>

#include "creatures/zorlet_creation.h"
#include "frame/keyed_map.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "gamedata/currencies.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "platform/value.h"

namespace battle {

namespace {

using startup::HandoverReward;

void refresh_status_bar() {
  // The menu bar may be absent, in which case there is nothing to redraw.
  if (frame::objMenuBar* bar = frame::menu_bar()) bar->refresh();
}

std::string grant_item(const HandoverReward& r, int) {
  gamedata::inventory_add(r.id, r.amount);
  return gamedata::item_get_name(r.id);
}

std::string grant_egg(const HandoverReward& r, int) {
  creatures::zorlet_new_special(plat::Value(r.id), plat::Value(r.version));
  return frame::system_string_get("s_egg");
}

std::string grant_magma_gems(const HandoverReward& r, int) {
  gamedata::inventory_add_magmagems(r.amount);
  return frame::system_string_get("s_magmagems");
}

std::string grant_coins(const HandoverReward& r, int) {
  gamedata::system_coins_add(r.amount);
  refresh_status_bar();
  return frame::system_string_get("s_coins");
}

std::string grant_festival_points(const HandoverReward& r, int battle_kind) {
  const int festival = reward_points_festival(battle_kind);
  // Leaves before the map is touched, so no total is stored under a festival of -1.
  if (festival < 0) return "";
  const int map = frame::state().festival_map;
  const std::string f = std::to_string(festival);
  const double points = frame::zl_map_find(map, f + "_points", plat::Value(0)).real();
  // The old total, 0 when missing, is read first and the sum written back: for festival 2, 30 held
  // and 12 gained store 42 under "2_points".
  frame::zl_map_add(map, f + "_points", plat::Value(points + r.amount));
  refresh_status_bar();
  // The fallback is not empty, so points that were granted still get their line when the
  // festival's item has no name in the map.
  return frame::zl_map_find(map, "fest_item_name_" + f, plat::Value("????")).str();
}

// Decor kinds 0 to 4, and only pieces the Decor table has: anything else
// would be named in a line without reaching the player's storage.
std::string grant_decor(const HandoverReward& r, int) {
  if (!gamedata::decor_exists(r.kind, r.id)) return "";
  gamedata::decor_add(r.kind, r.id, r.amount);
  return gamedata::decor_get_name(r.kind, r.id);
}

using Grant = std::string (*)(const HandoverReward&, int);
constexpr std::array<std::pair<int, Grant>, 5> kGrants = {{
    {kRewardItem, grant_item},
    {kRewardEgg, grant_egg},
    {kRewardMagmaGems, grant_magma_gems},
    {kRewardCoins, grant_coins},
    {kRewardFestivalPoints, grant_festival_points},
}};

Grant grant_of(int kind) {
  // Decor is tested first because it covers a range of kinds with one function; the table below
  // lists single kinds.
  if (gamedata::decor_kind_valid(kind)) return grant_decor;
  for (const auto& [k, g] : kGrants)
    if (k == kind) return g;
  // A kind found in neither place gives null, which reward_grant must test before calling.
  return nullptr;
}

}  // namespace

int reward_points_festival(int battle_kind) {
  const auto& fs = frame::state();
  const double f = battle_kind == startup::kBattleFestival ? fs.dg_festival_id : fs.current_dateevent;
  // Any negative id is reduced to -1, so callers need just one test for no festival.
  return f >= 0 ? static_cast<int>(f) : -1;
}

std::string reward_grant(const HandoverReward& reward, int battle_kind) {
  const Grant grant = grant_of(reward.kind);
  if (!grant) return "";
  std::string name = grant(reward, battle_kind);
  // An egg entry always gives one egg, so its line never counts more.
  if (!name.empty() && reward.amount > 1 && reward.kind != kRewardEgg) name += " x" + plat::real_text(reward.amount);
  return name;
}

std::vector<std::string> rewards_grant_all(const std::vector<HandoverReward>& rewards, int battle_kind) {
  std::vector<std::string> names;
  for (const HandoverReward& r : rewards) {
    std::string name = reward_grant(r, battle_kind);
    // Entries without a name are left out, so the result can be shorter than `rewards` and its
    // indexes need not match.
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace battle
