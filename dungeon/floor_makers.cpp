/*
 * Turns the records of a floor into live instances. Each maker creates the instance at the
 * record's position and then copies the record's fields into it. Work that reads those fields,
 * such as choosing a coin's look or setting up a rescuer, comes after the copying. Kinds that
 * occupy a cell finally mark it through the floor controller; without a controller the instance is
 * still made and the mark skipped.
 */
#include "dungeon/floor_makers.h"

#include <algorithm>
#include <string>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/decor_lookup.h"
#include "dungeon/state.h"
#include "frame/asset_registry.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/date_events.h"
#include "gamedata/state.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {

template <class T>
T* make_at(Cell pos) {
  return plat::rt().create<T>(pos.x, pos.y);
}

// Takes a room pixel, although the type is Cell, and converts it to the grid cell before marking.
void mark_move(Cell pos, uint8_t v) {
  if (CTRL_Dungeon* ctrl = dungeon_controller()) ctrl->set_move(grid_cell_at(pos.x, pos.y), v);
}

}  // namespace

// Festival 3 is looked up as "fest_spkind_3". A missing key gives -1, and a kind whose sprite
// equals the plain coin counts as unknown too; both end at the general festival coin.
int coin_look(int festival) {
  const int plain = gamedata::dateevent_get_sprite(-1);
  if (festival < 0) return plain;
  const int kind = static_cast<int>(
      frame::zl_map_find_int(frame::state().festival_map, "fest_spkind_" + std::to_string(festival), -1));
  const int look = gamedata::dateevent_get_sprite(kind);
  // A festival whose coin is not known still shows a festival coin.
  return kind >= 0 && look != plain ? look : frame::sprite_id("spr_do_festival_coin");
}

DO_Coin* spawn_coin(int n, const CoinRecord& r) {
  auto* c = make_at<DO_Coin>(r.pos);
  c->map_id = n;
  c->value = r.value;
  c->event_coin = r.event;
  c->set_look(coin_look(r.event));
  return c;
}

DO_Chest* spawn_chest(int n, const ChestRecord& r) {
  auto* c = make_at<DO_Chest>(r.pos);
  c->map_id = n;
  c->valueKind = r.kind;
  c->value = r.value;
  c->valueAmount = r.amount;
  c->event_id = r.event_id;
  c->enabled = r.enabled;
  c->map_added = r.viewed;
  c->refresh_look();
  // Each later chest that qualifies replaces the id stored before.
  if (r.event_id >= 0 && gamedata::state().current_shrine_id < 0) state().event_chest_id = c->id;
  return c;
}

DO_Egg* spawn_egg(int n, const EggRecord& r) {
  auto* e = make_at<DO_Egg>(r.pos);
  e->map_id = n;
  e->value = r.kind;
  e->valueVersion = r.version;
  e->map_added = r.viewed;
  return e;
}

DO_Monster* spawn_monster(int n, const MonsterRecord& r) {
  auto* m = make_at<DO_Monster>(r.pos);
  m->map_id = n;
  // At least one member is kept, so a count of 0 becomes 1. All slots are copied below regardless,
  // and the battle handover reads only the first team_members of them.
  m->team_members = std::clamp(r.team_members, 1, DO_Monster::kMaxMembers);
  for (int k = 0; k < DO_Monster::kMaxMembers; ++k) {
    const MonsterMember& member = r.members[static_cast<std::size_t>(k)];
    m->valueKind[k] = member.kind;
    m->valueStage[k] = member.stage;
    m->valueVersion[k] = member.version;
    m->valueLevel[k] = member.level;
    m->valueCrystal[k] = member.crystal;
  }
  m->reward_items = static_cast<int>(r.rewards.size());
  // Index k across the four vectors describes one reward, so they must grow together.
  for (const MonsterReward& w : r.rewards) {
    m->reward_item_kind.push_back(w.kind);
    m->reward_item.push_back(w.id);
    m->reward_item_amount.push_back(w.amount);
    m->reward_item_version.push_back(w.version);
  }
  if (CTRL_Dungeon* ctrl = dungeon_controller()) ctrl->set_enemy(grid_cell_at(r.pos.x, r.pos.y), 1);
  return m;
}

DO_Character* spawn_rescuer(int n, const RescuerRecord& r) {
  auto* c = make_at<DO_Character>(r.pos);
  c->map_id = n;
  c->chara_kind = r.kind;
  c->chara_id = r.id;
  c->chara_name = r.name;
  c->chara_v = r.version;
  c->battle_status = r.battle_status;
  c->chat_id = r.chat_id;
  c->expl_id = r.expl_id;
  c->on_user_event(DO_Character::kSetUpEvent);
  mark_move(r.pos, kCellMarked);
  return c;
}

DO_SpecialRock* spawn_rock(const RockRecord& r) {
  auto* rock = make_at<DO_SpecialRock>(r.pos);
  rock->enabled = r.enabled;
  // The cell is closed whatever r.enabled says, so a spent rock still blocks it.
  mark_move(r.pos, kCellBlocked);
  return rock;
}

DO_Chromacrystal* spawn_crystal(int n, const CrystalRecord& r) {
  auto* c = make_at<DO_Chromacrystal>(r.pos);
  c->map_id = n;
  c->randomseed = r.seed;
  mark_move(r.pos, kCellMarked);
  return c;
}

plat::Instance* spawn_decor(const DecorRecord& r) {
  const char* kind = dungeon_decor_get_obj(r.obj);
  // A decor id without a kind name creates nothing, so callers must accept a null result.
  return kind ? plat::rt().create_named(kind, r.pos.x, r.pos.y) : nullptr;
}

objDungeonChara* spawn_walker(Cell pos) { return make_at<objDungeonChara>(pos); }

DO_Stairs* spawn_stairs(Cell pos) { return make_at<DO_Stairs>(pos); }

}  // namespace dungeon
