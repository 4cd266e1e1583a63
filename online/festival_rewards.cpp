/*
 * Bounds, checks, shows and grants a single reward, each step choosing by its kind. Items, magma
 * gems, coins and eggs have fixed negative kinds; any other kind is passed to the decor functions
 * as a decor kind. prize_grant checks reward_known itself, but the look functions do not, and it
 * uses the amount as given, so bounding has to happen earlier.
 */
#include "online/festival_rewards.h"

#include <algorithm>
#include <cmath>

#include "creatures/kind_table.h"
#include "creatures/zorlet_creation.h"
#include "frame/asset_registry.h"
#include "platform/assets.h"
#include "frame/music.h"
#include "frame/obj_menu_bar.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "gamedata/currencies.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "platform/value.h"

namespace online {

namespace {

constexpr int kItem = -1, kMagmaGems = -2, kCoins = -3, kEgg = -4;
constexpr int kSfxReward = 13;
constexpr int kSfxEgg = 14;
constexpr const char* kItemIcons = "spr_item_icons";

// An amount of 3 gives " x3"; an amount of 1 gives nothing, so a single item shows just its name.
std::string times(const FestivalReward& r) { return r.amount > 1 ? " x" + plat::real_text(r.amount) : ""; }

const plat::Sprite* named(const char* name) { return plat::sprite(name); }

// The look every kind shares apart from the names of gems, coins and eggs.
RewardLook look(const FestivalReward& r, const std::string& egg_name) {
  namespace ui = frame::ui_sprites;
  switch (r.kind) {
    case kItem: {
      const std::string name = gamedata::item_get_name(r.id);
      // All items share one strip of icons, and the subimage picks the frame in it. The other
      // kinds use frame 0 of their own sprite.
      return {name, name + times(r), named(kItemIcons), static_cast<int>(gamedata::item_get_subimage(r.id))};
    }
    case kMagmaGems: return {frame::system_string_get("s_magmagems"), plat::real_text(r.amount), named(ui::kIconMagma), 0};
    case kCoins: return {frame::system_string_get("s_coins"), plat::real_text(r.amount), named(ui::kIconCoins), 0};
    // The egg's name comes from the caller, because a special battle and a prize word it
    // differently.
    case kEgg: return {egg_name, egg_name + times(r), named(ui::kIconEgg), 0};
    default: {
      const std::string name = gamedata::decor_get_name(r.kind, r.id);
      return {name, name + times(r), frame::sprite_by_number(gamedata::decor_get_icon(r.kind, r.id)), 0};
    }
  }
}

void refresh_status_bar() {
  if (frame::objMenuBar* bar = frame::menu_bar()) bar->refresh();
}

}  // namespace

double reward_amount_bounded(double amount) {
  // Checked first because std::clamp would let a NaN through. Infinity also gives the minimum, not
  // the maximum.
  if (!std::isfinite(amount)) return kRewardAmountMin;
  // Rounding comes before the bounds: 2.5 becomes 3, 0.4 rounds to 0 and is raised to 1, and 5000
  // is held at 999.
  return std::clamp(std::round(amount), kRewardAmountMin, kRewardAmountMax);
}

bool reward_known(const FestivalReward& r) {
  switch (r.kind) {
    case kItem: return r.id >= 0 && r.id < gamedata::kGameItems;
    case kMagmaGems:
    case kCoins: return true;
    case kEgg: return r.id >= 0 && r.id < creatures::kZorletKinds;
    // The kind is checked before the piece is looked up, so decor_exists is asked only about valid
    // decor kinds.
    default: return gamedata::decor_kind_valid(r.kind) && gamedata::decor_exists(r.kind, r.id);
  }
}

RewardLook special_battle_reward_look(const FestivalReward& r) {
  return look(r, frame::system_string_get("s_special_egg"));
}

RewardLook prize_look(const FestivalReward& r) { return look(r, frame::system_string_get("s_egg")); }

bool prize_grant(const FestivalReward& r) {
  // Leaves before anything is added, refreshed or played, so false means that nothing has changed.
  if (!reward_known(r)) return false;
  switch (r.kind) {
    case kItem: gamedata::inventory_add(r.id, r.amount); break;
    case kMagmaGems: gamedata::inventory_add_magmagems(r.amount); break;
    case kCoins: gamedata::system_coins_add(r.amount); break;
    case kEgg: creatures::zorlet_new(plat::Value(r.id), plat::Value(r.version)); break;
    default: gamedata::decor_add(r.kind, r.id, r.amount); break;
  }
  // Comes after the grant so that the bar, if there is one, is refreshed with the new amounts.
  refresh_status_bar();
  frame::sfx_play(r.kind == kEgg ? kSfxEgg : kSfxReward);
  return true;
}

}  // namespace online
