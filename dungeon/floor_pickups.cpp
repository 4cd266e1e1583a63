/*
 * Handles what the walker finds on the floor: touching a coin, chest or egg credits it, shows a
 * toast, plays a sound and clears its keys from the objects record. The toDie flag carries the
 * state between contacts, so one object pays out once. Chests and eggs also go through
 * DO_SeenElement, which adds them to the minimap's count when first seen, and their contact
 * methods take them off it again. Chest rewards of all kinds are paid out by grant_chest_reward.
 */
#include "dungeon/floor_pickups.h"

#include <string>

#include "creatures/zorlet_creation.h"
#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_bookkeeping.h"
#include "dungeon/hooks.h"
#include "dungeon/state.h"
#include "frame/asset_registry.h"
#include "frame/keyed_map.h"
#include "frame/music.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "gamedata/currencies.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/runtime.h"
#include "startup/state.h"
#include "gamedata/reward_kinds.h"

namespace dungeon {

namespace {

// Sounds of the pickups.
constexpr int kSoundCoin = 4;
constexpr int kSoundFestivalCoin = 39;
constexpr int kSoundChest = 13;
constexpr int kSoundEgg = 14;
// The status bar's refresh.
constexpr int kMenuBarRefreshEvent = 15;
// The item whose plan unlocks home style 1, and that style.
constexpr int kHomePlanItem = 27;
constexpr int kHomePlanStyle = 1;
using gamedata::kRewardCoins;
using gamedata::kRewardEgg;
using gamedata::kRewardItem;
using gamedata::kRewardMagmaGems;

std::string amount_text(int amount) { return "x" + std::to_string(amount); }
// The amount shown beside a name only when there is more than one.
std::string amount_if_many(int amount) { return amount > 1 ? amount_text(amount) : std::string(); }

const plat::Sprite* named(const char* name) { return plat::sprite(name); }

bool is_walker_free(const objDungeonChara& walker) { return walker.move_enabled == 1; }

}  // namespace

void DO_Coin::on_create() {
  DO_DungeonElement::on_create();
  sprite_index = plat::sprite("spr_do_coin");
}

void DO_Coin::on_step() {
  DO_DungeonElement::on_step();
  // Set again on each step so that the spin follows changes of sys_speed.
  image_speed = kSpinSpeed * frame::state().sys_speed;
}

void DO_Coin::set_look(int sprite_number) {
  // A number without a sprite leaves the present look in place.
  if (const plat::Sprite* s = frame::sprite_by_number(sprite_number)) sprite_index = s;
}

void DO_Coin::on_walker_contact(objDungeonChara&) {
  // The coin still exists while it fades, so without this test a second contact would pay again.
  if (toDie) return;
  on_user_event(kFadeOutEvent);
  toDie = 1;
  const std::string shown = std::to_string(value);
  // The sign of event_coin picks the purse: negative adds to the coins, zero or more to festival
  // points.
  if (event_coin < 0) {
    pickup_toast(shown, "", named(frame::ui_sprites::kIconCoins));
    gamedata::system_coins_add(value);
    frame::sfx_play(kSoundCoin);
  } else {
    pickup_toast(shown, "", named(frame::ui_sprites::kIconFestival));
    frame::State& fs = frame::state();
    if (fs.current_dateevent >= 0) {
      const std::string key = std::to_string(fs.current_dateevent) + "_points";
      // A missing total counts as 0. With festival 3 running, 20 points stored and a coin worth 5,
      // "3_points" is given 25.
      frame::zl_map_add(fs.festival_map, key, frame::zl_map_find_int(fs.festival_map, key, 0) + value);
    }
    if (frame::objMenuBar* bar = frame::menu_bar()) bar->on_user_event(kMenuBarRefreshEvent);
    frame::sfx_play(kSoundFestivalCoin);
  }
  erase_object_keys("coin", map_id, {"_x", "_y", "_value", "_event"});
}

void DO_SeenElement::on_alarm(int timer) {
  if (timer != kFirstLookTimer) return;
  const plat::View& v = plat::rt().view();
  // Tests the object's position, not its sprite, and leaves out the edges: a view at x 100 that is
  // 480 wide takes in positions between 100 and 580.
  if (x > v.x && x < v.x + v.w && y > v.y && y < v.y + v.h) on_user_event(kSeenEvent);
}

void DO_SeenElement::on_user_event(int n) {
  DO_DungeonElement::on_user_event(n);
  // A refused event leaves map_added at 0, so the object can still be counted by a later one.
  if (n != kSeenEvent || map_added || !enabled_add || !counted_here()) return;
  map_added = 1;
  note_seen();
}

void DO_Chest::on_create() {
  DO_DungeonElement::on_create();
  refresh_look();
  // The look depends on event_id and enabled, so it is worked out a second time to catch values
  // set after creation.
  alarm[kLookTimer] = 1;
}

void DO_Chest::on_alarm(int timer) {
  // The parent must get the timer too, or chests would miss their first look round.
  DO_SeenElement::on_alarm(timer);
  if (timer == kLookTimer) refresh_look();
}

void DO_Chest::refresh_look() {
  if (event_id >= 0) {
    sprite_index = plat::sprite("spr_do_special_chest");
    image_index = enabled ? 1 : 0;
  } else {
    sprite_index = plat::sprite("spr_do_chest");
    image_index = 0;
  }
}

// Chests in the shrine room stay out of the minimap count, which is why on_walker_contact doesn't
// take them off it either.
bool DO_Chest::counted_here() const { return !in_shrine_room(); }

void DO_Chest::note_seen() {
  frame::zl_map_add(state().dungeon_objects_map, "chest_" + std::to_string(map_id) + "_viewed", 1);
  minimap_count_add(x, y, "chests", 1);
}

void DO_Chest::on_walker_contact(objDungeonChara&) {
  if (!may_open()) return;
  // Set before the reward is granted, since may_open refuses the chest from here on.
  toDie = 1;
  grant_chest_reward(valueKind, value, valueAmount);
  frame::sfx_play(kSoundChest);
  if (!in_shrine_room()) {
    erase_object_keys("chest", map_id,
                      {"_x", "_y", "_value", "_valueKind", "_valueAmount", "_enabled", "_event_id"});
    minimap_count_add(x, y, "chests", -1);
    // Lets go of the event chest's id, so the floor's state doesn't keep pointing at an opened
    // chest.
    if (state().event_chest_id == id) state().event_chest_id = plat::kNoone;
  }
  std::vector<int>& done = startup::state().game_event_done;
  // The bounds test skips event ids that have no slot in the list.
  if (event_id >= 0 && event_id < static_cast<int>(done.size())) done[static_cast<std::size_t>(event_id)] = 1;
}

void grant_chest_reward(int kind, int id, int amount) {
  using frame::system_string_get;
  // The kind decides what id and amount mean: an egg reads them as creature and version, while
  // gems and coins use only the amount.
  switch (kind) {
    case kRewardItem:
      pickup_toast(system_string_get("item_name_" + std::to_string(id)), amount_if_many(amount),
                   named("spr_item_icons"), static_cast<int>(gamedata::item_get_subimage(id)));
      gamedata::inventory_add(id, amount);
      // The hook may be unset, so it is tested before the call; the item itself is added either
      // way.
      if (id == kHomePlanItem && hooks().notification_shelter_unlocked)
        hooks().notification_shelter_unlocked(kHomePlanStyle);
      return;
    case kRewardEgg:
      pickup_toast(system_string_get("s_egg"), "", named(frame::ui_sprites::kIconEgg));
      creatures::zorlet_new(plat::Value(id), plat::Value(amount));
      return;
    case kRewardMagmaGems:
      pickup_toast(system_string_get("s_magmagems"), amount_text(amount), named(frame::ui_sprites::kIconMagma));
      gamedata::inventory_add_magmagems(amount);
      return;
    case kRewardCoins:
      pickup_toast(system_string_get("s_coins"), amount_text(amount), named(frame::ui_sprites::kIconCoins));
      gamedata::system_coins_add(amount);
      return;
    default:
      // Any kind without a case of its own is taken as a decor kind, with id naming the piece
      // within it.
      pickup_toast(gamedata::decor_get_name(kind, id), amount_if_many(amount),
                   frame::sprite_by_number(gamedata::decor_get_icon(kind, id)));
      gamedata::decor_add(kind, id, amount);
  }
}

void DO_Egg::on_create() {
  DO_DungeonElement::on_create();
  sprite_index = plat::sprite("spr_do_egg");
}

void DO_Egg::note_seen() {
  frame::zl_map_add(state().dungeon_objects_map, "egg_" + std::to_string(map_id) + "_viewed", 1);
  minimap_count_add(x, y, "eggs", 1);
}

void DO_Egg::on_walker_contact(objDungeonChara& walker) {
  // An egg refused because the walker isn't free stays untouched and can be taken on a later
  // contact.
  if (toDie || !is_walker_free(walker)) return;
  on_user_event(kFadeOutEvent);
  if (CTRL_Dungeon* ctrl = dungeon_controller()) ctrl->send_command("mnEggExplain", id);
  toDie = 1;
  std::vector<int>& eggs = gamedata::state().dungeon_session_eggs;
  const int dungeon = gamedata::state().dungeon_id;
  if (dungeon >= 0) {
    // Grows the list just far enough: with 2 slots and dungeon 4 it gets 5, the new ones at 0, and
    // slot 4 then becomes 1. A negative dungeon id skips the tally, but the egg is still granted.
    if (static_cast<int>(eggs.size()) <= dungeon) eggs.resize(static_cast<std::size_t>(dungeon) + 1, 0);
    ++eggs[static_cast<std::size_t>(dungeon)];
  }
  pickup_toast(frame::system_string_get("s_egg"), "", named(frame::ui_sprites::kIconEgg));
  creatures::zorlet_new(plat::Value(value), plat::Value(valueVersion));
  frame::sfx_play(kSoundEgg);
  erase_object_keys("egg", map_id, {"_x", "_y", "_value"});
  minimap_count_add(x, y, "eggs", -1);
}

}  // namespace dungeon
