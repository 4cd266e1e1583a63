// The floor's controller, walker, movement stick and objects as made from
// their records: the controller's fresh start, its walk grids, the looks
// and fields each object takes, and the decoration lookup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/decor_lookup.h"
#include "dungeon/floor_figures.h"
#include "dungeon/floor_makers.h"
#include "dungeon/markers.h"
#include "frame/asset_registry.h"
#include "frame/keyed_map.h"
#include "tests/dungeon/floor_room_fixture.h"

namespace {

using namespace dungeon;

// Makes the controller, the walker, the stick and the floor objects in a small test room, then
// reads back their fields, sprites and the controller's grids. Data runs from a hand-filled record
// through a maker into the object, and for monsters, rescuers, crystals and rocks on into a grid
// of the controller, so enter_floor has to come before the makers. The tests share the global
// dungeon, startup and gamedata states, so a test sets the values it depends on before the call
// that reads them.
class FloorObjectsTest : public FloorRoomFixture {};

TEST_F(FloorObjectsTest, TheControllerStartsTheFloorAfresh) {
  // These are leftovers as a finished floor could leave them. Each value differs from the one
  // expected after enter_floor, so a skipped reset would show.
  startup::battle_handover().current_battle_level_id = 4;
  startup::state().notif_id_to_change_bt = 12;
  startup::state().notif_space_y = 56;
  // The handle is kept in a local because entering the floor puts a new map in
  // dungeon_objects_map, and only the old handle can tell whether the old map was released.
  const int old_objects = plat::map_create();
  frame::zl_map_add(old_objects, "chests", 3);
  state().dungeon_objects_map = old_objects;
  state().event_chest_id = 99;

  CTRL_Dungeon& c = enter_floor(2, 2);
  EXPECT_EQ(startup::battle_handover().current_battle_level_id, -1);
  EXPECT_EQ(startup::state().notif_id_to_change_bt, -1);
  EXPECT_EQ(startup::state().notif_space_y, 0);
  EXPECT_FALSE(plat::map_exists(old_objects)) << "the last floor's record is released";
  ASSERT_TRUE(plat::map_exists(objects()));
  EXPECT_EQ(plat::map_get(objects())->size(), 0u);
  EXPECT_EQ(state().event_chest_id, plat::kNoone);
  EXPECT_EQ(c.ok, 0) << "no command is taken before the floor starts";
  EXPECT_EQ(c.moving, 0);
  EXPECT_EQ(c.floor_starts, 0);

  c.on_user_event(CTRL_Dungeon::kFloorStartEvent);
  EXPECT_EQ(c.floor_starts, 1) << "the floor start hands over to play";
  c.send_command("mnGraphLoaded");
  EXPECT_EQ(c.floor_starts, 1) << "an unknown command does nothing";
}

TEST_F(FloorObjectsTest, WalkGridsAreSizedToTheFloorAndClosedOnlyInside) {
  CTRL_Dungeon& c = enter_floor(2, 1);
  EXPECT_EQ(c.matrix_w, 39);
  EXPECT_EQ(c.matrix_h, 15);
  FloorGrid grid(2, 1);
  grid.block({5, 5});
  grid.move_at({6, 5}) = kCellMarked;
  grid.enemy_at({5, 6}) = 1;
  // The marks must be in the grid before it is handed over, since the checks below ask the
  // controller and no longer the grid.
  c.take_grids(grid);
  // From the centre of cell (5, 4) one step in each direction.
  const Cell from = centre_of(5, 4);
  const struct {
    double dir;
    bool walker, monster;
  } cases[] = {{270, true, true}, {0, false, false}, {180, false, false}, {90, false, false}};
  // Direction 270 goes one row down, from (5, 4) to the closed (5, 5), which stops walker and
  // monster alike. The other three lead to (6, 4), (4, 4) and (5, 3), where nothing was put.
  for (const auto& k : cases) {
    EXPECT_EQ(c.walker_blocked(from.x, from.y, k.dir), k.walker) << k.dir;
    EXPECT_EQ(c.monster_blocked(from.x, from.y, k.dir), k.monster) << k.dir;
  }
  // One step down from (6, 4) reaches the marked (6, 5), and one step up from (5, 7) reaches the
  // monster on (5, 6).
  const Cell crystal_side = centre_of(6, 4), monster_side = centre_of(5, 7);
  EXPECT_TRUE(c.walker_blocked(crystal_side.x, crystal_side.y, 270)) << "a rescuer or crystal blocks";
  EXPECT_FALSE(c.walker_blocked(monster_side.x, monster_side.y, 90)) << "a monster never blocks the walker";
  EXPECT_TRUE(c.monster_blocked(monster_side.x, monster_side.y, 90)) << "but blocks another monster";
  // Off the grid everything is open and nothing is written.
  const Cell corner = centre_of(0, 0);
  c.set_move({-1, 0}, kCellBlocked);
  c.set_move({39, 0}, kCellBlocked);
  EXPECT_FALSE(c.walker_blocked(corner.x, corner.y, 180));
  EXPECT_FALSE(c.walker_blocked(corner.x, corner.y, 90));
  EXPECT_EQ(c.move_at({-1, 0}), kCellFree);
}

TEST_F(FloorObjectsTest, TheWalkerIsMadeFrozenFacingDownAsThePlayersAvatar) {
  enter_floor(1, 1);
  const struct {
    int chara_version;
    const char* figure;
  } cases[] = {{7, "spr_walker_7_down_stand"}, {12, "spr_walker_0_down_stand"}, {-1, "spr_walker_0_down_stand"}};
  for (const auto& k : cases) {
    // The version is set before the spawn, which picks the figure from it: 7 has its own, while 12
    // and -1 both fall back to figure 0.
    startup::state().chara_version = k.chara_version;
    objDungeonChara* w = spawn_walker(centre_of(3, 2));
    EXPECT_EQ(w->dest_x_, centre_of(3, 2).x);
    EXPECT_EQ(w->dest_y_, centre_of(3, 2).y);
    EXPECT_EQ(w->direction, 270);
    EXPECT_TRUE(w->frozen());
    ASSERT_NE(w->sprite_index, nullptr);
    EXPECT_EQ(w->sprite_index->name, k.figure);
    rt.destroy(w);
  }
  auto* stick = rt.create<objScreenController>(0, 0);
  EXPECT_EQ(stick->ready, 0) << "the stick waits for the floor start";
  EXPECT_EQ(movement_stick(), stick);
}

TEST_F(FloorObjectsTest, ChestsShowTheirLookAndTheEventChestIsTheFloors) {
  enter_floor(1, 1);
  const struct {
    int event_id, enabled;
    const char* look;
    int image;
    bool event_chest;
  } cases[] = {{-1, 1, "spr_do_chest", 0, false}, {5, 0, "spr_do_special_chest", 0, true},
               {5, 1, "spr_do_special_chest", 1, true}};
  for (const auto& k : cases) {
    // Cleared in each round, as the chests of earlier rounds stay in the room and a stale id must
    // not decide the comparison below.
    state().event_chest_id = plat::kNoone;
    ChestRecord r;
    r.pos = centre_of(4, 4);
    r.event_id = k.event_id;
    r.enabled = k.enabled;
    DO_Chest* chest = spawn_chest(2, r);
    ASSERT_NE(chest->sprite_index, nullptr);
    EXPECT_EQ(chest->sprite_index->name, k.look);
    EXPECT_EQ(chest->image_index, k.image);
    EXPECT_EQ(state().event_chest_id == chest->id, k.event_chest) << k.event_id;
  }
  // The shrine's reward chest carries a Game event but is no floor event chest.
  state().event_chest_id = plat::kNoone;
  gamedata::state().current_shrine_id = 1;
  ChestRecord shrine;
  shrine.event_id = 9;
  spawn_chest(0, shrine);
  EXPECT_EQ(state().event_chest_id, plat::kNoone);
}

TEST_F(FloorObjectsTest, MakersGiveEachObjectItsRecordAndCloseItsCell) {
  CTRL_Dungeon& c = enter_floor(2, 2);
  MonsterRecord m;
  m.pos = centre_of(10, 3);
  m.team_members = 2;
  m.members = {MonsterMember{3, 1, 0, 4, 0}, MonsterMember{8, 0, 0, 6, 1}};
  m.rewards = {MonsterReward{-1, 22, 3, 0}};
  DO_Monster* monster = spawn_monster(4, m);
  EXPECT_EQ(monster->map_id, 4);
  EXPECT_EQ(monster->team_members, 2);
  EXPECT_EQ(monster->valueKind[1], 8);
  EXPECT_EQ(monster->valueLevel[0], 4);
  EXPECT_EQ(monster->valueCrystal[1], 1);
  EXPECT_EQ(monster->reward_items, 1);
  EXPECT_EQ(monster->reward_item[0], 22);
  EXPECT_EQ(monster->dest_x_, m.pos.x);
  EXPECT_EQ(c.enemy_at({10, 3}), 1);
  EXPECT_EQ(c.move_at({10, 3}), kCellFree) << "a monster leaves the walker's grid alone";
  EXPECT_EQ(monster->look_sprite(), frame::zorlet_pose_sprite(3, 0, 1, frame::ZorletPose::Normal));

  // The numbers all differ, so two fields swapped on the way from the record to the object would
  // fail a check: 4 is the version, 1 the kind, 812 the id, then come battle status -2, chat id 3
  // and expl id 7.
  RescuerRecord rr{centre_of(12, 5), 4, 1, 812, "Íñigo", -2, 3, 7};
  DO_Character* rescuer = spawn_rescuer(1, rr);
  EXPECT_EQ(rescuer->chara_kind, 1);
  EXPECT_EQ(rescuer->chara_id, 812);
  EXPECT_EQ(rescuer->chara_name, "Íñigo");
  EXPECT_EQ(rescuer->chara_v, 4);
  EXPECT_EQ(rescuer->battle_status, -2);
  EXPECT_EQ(rescuer->chat_id, 3);
  EXPECT_EQ(rescuer->expl_id, 7);
  EXPECT_EQ(c.move_at({12, 5}), kCellMarked);

  DO_Chromacrystal* crystal = spawn_crystal(0, CrystalRecord{centre_of(14, 5), 1999999999});
  EXPECT_EQ(crystal->randomseed, 1999999999);
  EXPECT_EQ(c.move_at({14, 5}), kCellMarked);
  DO_SpecialRock* rock = spawn_rock(RockRecord{centre_of(16, 5), 1});
  EXPECT_EQ(rock->enabled, 1);
  // The rock closes its cell with kCellBlocked, where the rescuer and the crystal only mark
  // theirs.
  EXPECT_EQ(c.move_at({16, 5}), kCellBlocked);

  DO_Egg* egg = spawn_egg(2, EggRecord{centre_of(2, 2), 17, 1, 1});
  EXPECT_EQ(egg->value, 17);
  EXPECT_EQ(egg->valueVersion, 1);
  EXPECT_EQ(egg->map_added, 1);
  DO_Coin* coin = spawn_coin(6, CoinRecord{centre_of(3, 3), 17, -1});
  EXPECT_EQ(coin->value, 17);
  EXPECT_EQ(coin->event_coin, -1);
  ASSERT_NE(coin->sprite_index, nullptr);
  EXPECT_EQ(coin->sprite_index->name, "spr_do_coin");
  DO_Coin* festival = spawn_coin(7, CoinRecord{centre_of(4, 3), 1, 2});
  ASSERT_NE(festival->sprite_index, nullptr);
  EXPECT_EQ(festival->sprite_index->name, "spr_do_festival_coin");

  // Every object stands on its cell centre, in front of what stands higher.
  EXPECT_EQ(egg->x, centre_of(2, 2).x);
  // Row 5 is lower on the screen than row 2, and the smaller depth is drawn in front.
  EXPECT_LT(rock->depth, egg->depth);
  EXPECT_EQ(rt.count<DO_DungeonElement>(), 7);
}

TEST_F(FloorObjectsTest, ARescuerFacingAWallTurnsCounterClockwiseToAnOpenCell) {
  CTRL_Dungeon& c = enter_floor(1, 1);
  // The rescuer on (5, 5) facing `start`, walls on the sides named.
  const struct {
    int start;
    std::vector<int> walls;
    int facing;
  } cases[] = {{270, {270}, 0},               // below closed, right open: turns right
               {0, {0, 90}, 180},             // two quarter turns
               {180, {}, 180},                // open ahead: stays
               {90, {0, 90, 180, 270}, 180}};  // boxed in: five turns, a quarter from the start
  for (const auto& k : cases) {
    c.set_grid_size(19, 15);
    DO_Character* r = spawn_rescuer(0, RescuerRecord{centre_of(5, 5)});
    for (int d : k.walls) {
      // direction_step takes quarter turns: 270 / 90 is 3, the step to the cell below.
      const Cell step = direction_step(d / 90);
      c.set_move({5 + step.x, 5 + step.y}, kCellBlocked);
    }
    // The start direction is put in after the spawn and the walls, right before the set-up event
    // that does the turning. For the boxed-in rescuer the five turns give 90 + 5 * 90 = 540, which
    // is 180 after a full circle.
    r->direction = k.start;
    r->on_user_event(DO_Character::kSetUpEvent);
    EXPECT_EQ(r->direction, k.facing) << k.start;
    ASSERT_NE(r->sprite_index, nullptr);
    EXPECT_EQ(r->sprite_index, avatar_sprite(0, k.facing, false));
    rt.destroy(r);
  }
}

TEST_F(FloorObjectsTest, OnlyTheSparkleStandsForADecorId) {
  const struct {
    int id;
    const char* kind;
  } cases[] = {{0, "DM_Shine"}, {-1, nullptr}, {1, nullptr}, {99, nullptr}};
  for (const auto& k : cases) {
    const char* got = dungeon_decor_get_obj(k.id);
    if (k.kind) {
      ASSERT_NE(got, nullptr) << k.id;
      EXPECT_STREQ(got, k.kind);
    } else {
      EXPECT_EQ(got, nullptr) << k.id;
    }
  }
  enter_floor(1, 1);
  plat::Instance* shine = spawn_decor(DecorRecord{{420, 300}, 0});
  ASSERT_NE(shine, nullptr);
  EXPECT_TRUE(shine->visible);
  EXPECT_EQ(shine->x, 420);
  // An id without a kind gives null instead of an instance, so a caller has to test the result
  // before using it.
  EXPECT_EQ(spawn_decor(DecorRecord{{420, 300}, 3}), nullptr);
}

TEST_F(FloorObjectsTest, EveryFloorKindIsKnownByName) {
  enter_floor(1, 1);
  for (const char* kind : {"CTRL_Dungeon", "objDungeonChara", "objScreenController", "DO_Coin", "DO_Chest", "DO_Egg",
                           "DO_Monster", "DO_Character", "DO_SpecialRock", "DO_Chromacrystal", "DO_Stairs"}) {
    plat::Instance* i = rt.create_named(kind, 400, 300);
    ASSERT_NE(i, nullptr) << kind;
    EXPECT_STREQ(i->kind_name(), kind);
  }
  // Of the eleven kinds the controller, the walker and the stick are no floor elements, which
  // leaves 8.
  EXPECT_EQ(rt.count<DO_DungeonElement>(), 8);
}

TEST_F(FloorObjectsTest, ATakenObjectFadesOutAndGoes) {
  enter_floor(1, 1);
  DO_Coin* coin = spawn_coin(0, CoinRecord{centre_of(3, 3), 10, -1});
  // The id outlives the instance, so it can still be asked for after the last frame, when coin
  // must no longer be touched.
  const plat::InstanceId id = coin->id;
  coin->toDie = 1;
  coin->on_user_event(DO_DungeonElement::kFadeOutEvent);
  // Each frame takes 0.1 off the alpha: nine frames leave 1 - 0.9 = 0.1, and the tenth brings it
  // to nothing and removes the coin.
  for (int f = 0; f < 9; ++f) rt.frame(1.0 / 60);
  ASSERT_TRUE(rt.exists(id));
  EXPECT_NEAR(coin->image_alpha, 0.1, 1e-9);
  rt.frame(1.0 / 60);
  EXPECT_FALSE(rt.exists(id));
}

}  // namespace
