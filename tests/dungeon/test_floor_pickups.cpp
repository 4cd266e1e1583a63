// What the walker finds on a floor: coins, chests and eggs picked up once
// with their rewards and their keys struck off, objects counted on the
// minimap once seen, and the see-through fading under figures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "creatures/state.h"
#include "creatures/zorlet_record.h"
#include "dungeon/floor_bookkeeping.h"
#include "gamedata/decor_storage.h"
#include "gamedata/inventory_lists.h"
#include "tests/support/shot_pixels.h"
#include "tests/dungeon/pickups_fixture.h"

namespace {

using namespace dungeon;

// Puts the walker on floor objects and lets frames run, then checks what was granted and what was
// taken out of the records. A pickup touches three stores: the object's keys in the objects map,
// its screen's count in the minimap map, and the purse, inventory or creatures that its reward
// goes to. Seeing an object works on the same two maps, adding to the minimap count once and
// storing a viewed key for chests and eggs. An object's keys are written before the walker's
// frames run, since the pickup has something to strike off only then.
class FloorPickupsTest : public PickupsFixture {
 protected:
  // A chest's record with its keys in the objects record, on a cell.
  DO_Chest* chest_at(int n, int cx, int cy, ChestRecord r = {}) {
    // The keys and the count are written before the spawn, as on a floor whose record already
    // exists. The count becomes n + 1, which fits chests numbered from 0 upwards without gaps.
    r.pos = centre_of(cx, cy);
    write_chest_record(objects(), n, r);
    write_count(objects(), "chests", n + 1);
    return spawn_chest(n, r);
  }
  // zorletMaxID is the number the next creature will get, so the newest one has the number just
  // below it.
  int newest_zorlet() const { return creatures::state().zorletMaxID - 1; }
};

TEST_F(FloorPickupsTest, AChestOpensOnceAndGrantsItsReward) {
  int style_notified = -1;
  hooks().notification_shelter_unlocked = [&](int style) { style_notified = style; };
  const struct {
    const char* name;
    int kind, id, amount;
    // Read through a function before and after the pickup, so a case needs no empty purse. For the
    // egg it reads zorletMaxID, which grows by 1 although the amount is 3, because that amount is
    // used as the version.
    std::function<double()> held;  // what the reward adds to
    double added;
    int style;  // the home style notified, -1 none
  } cases[] = {
      {"item", -1, 5, 3, [] { return gamedata::inventory_item_get_units(5); }, 3, -1},
      {"home plan", -1, 27, 1, [] { return gamedata::inventory_item_get_units(27); }, 1, 1},
      {"magma gems", -2, 0, 4, [] { return gamedata::state().magmarocks; }, 4, -1},
      {"coins", -3, 0, 25, [] { return gamedata::state().coins; }, 25, -1},
      {"decor", 0, 2, 2, [] { return gamedata::decor_get_units(0, 2); }, 2, -1},
      {"egg", -4, 2, 3, [] { return creatures::state().zorletMaxID; }, 1, -1},
  };
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    style_notified = -1;
    ChestRecord r;
    r.kind = k.kind;
    r.value = k.id;
    r.amount = k.amount;
    // A chest already seen has been counted, so the minimap starts at 1 and the pickup brings it
    // to 0.
    r.viewed = 1;
    frame::zl_map_add(gamedata::state().minimap_data, "0_0_chests", 1);
    walker_to(5, 5);
    DO_Chest* chest = chest_at(n, 5, 5, r);
    const double before = k.held();
    // The taken count runs on through all six cases, so it is compared with its value just before
    // the pickup.
    const int taken = floor_taken().chests;
    frames(3);
    EXPECT_DOUBLE_EQ(k.held() - before, k.added) << "granted once over three frames on it";
    EXPECT_EQ(chest->toDie, 1);
    EXPECT_EQ(floor_taken().chests, taken + 1);
    EXPECT_EQ(style_notified, k.style);
    for (const char* key : {"_x", "_y", "_value", "_valueKind", "_valueAmount", "_enabled", "_event_id"})
      EXPECT_FALSE(has_key("chest_" + std::to_string(n) + key)) << key;
    EXPECT_EQ(minimap("0_0_chests"), 0) << "its screen counts one chest fewer";
    if (k.kind == -4) {
      EXPECT_EQ(creatures::zorlet_get_kind(newest_zorlet()), 2);
      EXPECT_EQ(creatures::zorlet_get_version(newest_zorlet()), 3) << "the egg's version is the chest's amount";
    }
    const plat::InstanceId chest_id = chest->id;
    walker_to(1, 1);
    // Twelve frames outlast the fade, which takes 0.1 off the alpha in each frame and so needs
    // ten.
    frames(12);
    EXPECT_FALSE(rt.exists(chest_id)) << "a taken chest fades out and goes";
    ++n;
  }
}

TEST_F(FloorPickupsTest, ALockedEventChestOnlyFadesWhileTheWalkerStandsOnIt) {
  ChestRecord r;
  r.kind = -3;
  r.amount = 50;
  r.event_id = 6;
  r.enabled = 0;
  DO_Chest* chest = chest_at(0, 4, 4, r);
  ASSERT_EQ(state().event_chest_id, chest->id);
  const double coins = gamedata::state().coins;
  walker_to(4, 4);
  frames(5);
  // Five frames at 0.1 each take the alpha from 1 to 0.5; the same number of frames with the
  // walker gone brings it back to 1.
  EXPECT_NEAR(chest->image_alpha, 0.5, 1e-9) << "see-through under the walker";
  EXPECT_EQ(chest->toDie, 0);
  EXPECT_EQ(gamedata::state().coins, coins);
  EXPECT_TRUE(has_key("chest_0_x"));
  EXPECT_EQ(startup::state().game_event_done[6], 0);
  walker_to(1, 1);
  frames(5);
  EXPECT_NEAR(chest->image_alpha, 1, 1e-9) << "and back once it has gone";

  // Once the rock has enabled it, the same chest opens and completes its event.
  chest->enabled = 1;
  walker_to(4, 4);
  frames(1);
  EXPECT_EQ(gamedata::state().coins, coins + 50);
  EXPECT_EQ(startup::state().game_event_done[6], 1);
  EXPECT_EQ(state().event_chest_id, plat::kNoone) << "the floor has no event chest left";
}

TEST_F(FloorPickupsTest, TheShrinesRewardChestChangesNoFloorRecords) {
  // Set before the chest is made, since the spawn looks at it as well as the pickup.
  gamedata::state().current_shrine_id = 2;
  ChestRecord r;
  r.kind = -1;
  r.value = 20;
  r.amount = 1;
  r.event_id = 9;
  r.enabled = 1;
  chest_at(0, 3, 3, r);
  frame::zl_map_add(gamedata::state().minimap_data, "0_0_chests", 1);
  const std::size_t keys = plat::map_get(objects())->size();
  walker_to(3, 3);
  frames(2);
  EXPECT_EQ(gamedata::inventory_item_get_units(20), 1);
  EXPECT_EQ(startup::state().game_event_done[9], 1) << "the one-time reward is done";
  EXPECT_EQ(plat::map_get(objects())->size(), keys);
  EXPECT_TRUE(has_key("chest_0_x"));
  EXPECT_EQ(minimap("0_0_chests"), 1);
}

TEST_F(FloorPickupsTest, AnEggWaitsForTheWalkerToBeFree) {
  EggRecord r;
  r.pos = centre_of(6, 3);
  r.kind = 4;
  r.version = 2;
  write_egg_record(objects(), 0, r);
  write_count(objects(), "eggs", 1);
  DO_Egg* egg = spawn_egg(0, r);
  frame::zl_map_add(gamedata::state().minimap_data, "0_0_eggs", 1);
  gamedata::state().dungeon_id = 0;
  const int zorlets = creatures::state().zorletMaxID;
  walker_to(6, 3);
  walker->move_enabled = 0;
  frames(4);
  EXPECT_EQ(egg->toDie, 0) << "touched during the floor start it stays";
  EXPECT_EQ(gamedata::state().dungeon_session_eggs[0], 0);
  EXPECT_NE(last_command(), "mnEggExplain");

  walker->move_enabled = 1;
  // The walker has not moved since the first four frames, so the pickup cannot hang on the moment
  // of stepping on the egg: it is tried again in later frames. The second frame here would show an
  // egg counted twice.
  frames(2);
  EXPECT_EQ(egg->toDie, 1) << "freed and still on it, the walker picks it up";
  EXPECT_EQ(gamedata::state().dungeon_session_eggs[0], 1) << "once";
  EXPECT_EQ(creatures::state().zorletMaxID, zorlets + 1);
  EXPECT_EQ(creatures::zorlet_get_kind(newest_zorlet()), 4);
  EXPECT_EQ(creatures::zorlet_get_version(newest_zorlet()), 2) << "with its own stored version";
  EXPECT_EQ(last_command(), "mnEggExplain");
  EXPECT_FALSE(has_key("egg_0_x")) << "the restore skips it from now on";
  EXPECT_EQ(minimap("0_0_eggs"), 0);
  EXPECT_EQ(floor_taken().eggs, 1);
}

TEST_F(FloorPickupsTest, CoinsGoOnceToTheirPurse) {
  const int festival_map = frame::state().festival_map;
  const struct {
    const char* name;
    // event is the festival a coin belongs to, and joined goes into current_dateevent, with -1 for
    // none. With event 3 and nothing joined the coin is still taken, yet neither coins nor points
    // grow.
    int event, joined;
    double coins, points;
  } cases[] = {{"plain coin", -1, -1, 12, 0}, {"festival coin, joined", 3, 3, 0, 12},
               {"festival coin, none joined", 3, -1, 0, 0}};
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    frame::state().current_dateevent = k.joined;
    // Back to 0 in each case, or the 12 points of the second case would still be there in the
    // third, which expects 0.
    frame::zl_map_add(festival_map, "3_points", 0);
    const double coins = gamedata::state().coins;
    const CoinRecord r{centre_of(8, 8), 12, k.event};
    DO_Coin* coin = spawn_coin(n, r);
    frame::zl_map_add(objects(), "coin_" + std::to_string(n) + "_x", r.pos.x);
    write_count(objects(), "coins", n + 1);
    walker_to(8, 8);
    walker->move_enabled = 0;  // coins are picked up also by a frozen walker
    frames(3);
    EXPECT_EQ(coin->toDie, 1);
    EXPECT_DOUBLE_EQ(gamedata::state().coins - coins, k.coins);
    EXPECT_DOUBLE_EQ(frame::zl_map_find_int(festival_map, "3_points", 0), k.points);
    EXPECT_FALSE(has_key("coin_" + std::to_string(n) + "_x"));
    const plat::InstanceId coin_id = coin->id;
    walker_to(1, 1);
    frames(12);
    EXPECT_FALSE(rt.exists(coin_id));
    ++n;
  }
  EXPECT_EQ(floor_taken().coins, 3);
}

TEST_F(FloorPickupsTest, ObjectsAreCountedOnTheMinimapOnceSeen) {
  walker_to(1, 13);
  ChestRecord r;
  DO_Chest* chest = chest_at(0, 6, 6, r);
  r.viewed = 1;
  DO_Chest* restored = chest_at(1, 8, 6, r);
  EggRecord e{centre_of(10, 6)};
  DO_Egg* egg = spawn_egg(0, e);
  DO_Stairs* stairs = spawn_stairs(centre_of(12, 6));
  plat::Instance* seen[] = {chest, restored, egg, stairs};

  for (plat::Instance* i : seen) i->on_user_event(DO_SeenElement::kSeenEvent);
  EXPECT_EQ(minimap("0_0_chests") + minimap("0_0_eggs") + minimap("0_0_stairs"), 0)
      << "nothing is counted before seeing is armed";

  for (plat::Instance* i : seen) static_cast<DO_DungeonElement*>(i)->enabled_add = 1;
  // Seeing reaches an object in two ways, by the event and by the view edge. Both are sent three
  // times, so six calls must add just 1 to a count.
  for (int again = 0; again < 3; ++again) {
    for (plat::Instance* i : seen) {
      i->on_user_event(DO_SeenElement::kSeenEvent);
      i->on_view_edge();
    }
  }
  EXPECT_EQ(minimap("0_0_chests"), 1) << "once each, and not the restored chest seen before";
  EXPECT_EQ(frame::zl_map_find_int(objects(), "chest_0_viewed", 0), 1);
  EXPECT_EQ(minimap("0_0_eggs"), 1);
  EXPECT_EQ(frame::zl_map_find_int(objects(), "egg_0_viewed", 0), 1);
  EXPECT_EQ(minimap("0_0_stairs"), 1);
  EXPECT_EQ(minimap("stairs_found"), 1);
}

TEST_F(FloorPickupsTest, TheFirstLookCountsWhatLiesInsideTheView) {
  // The view starts where cell (0, 0) starts and is 10 by 8 cells, so it holds columns 0 to 9 and
  // rows 0 to 7. Cell (9, 4) is in the last column inside, (12, 4) lies to the right and (4, 10)
  // below.
  rt.view() = plat::View{kFrameCellsX * kCellPixels, kFrameCellsY * kCellPixels, 10 * kCellPixels, 8 * kCellPixels};
  walker_to(1, 13);
  const struct {
    Cell cell;
    int counted;
  } cases[] = {{{4, 4}, 1}, {{9, 4}, 1}, {{12, 4}, 0}, {{4, 10}, 0}};
  std::vector<DO_Chest*> chests;
  int n = 0;
  for (const auto& k : cases) {
    DO_Chest* c = chest_at(n++, k.cell.x, k.cell.y);
    c->enabled_add = 1;
    // An alarm of 1 goes off in the next frame, so the single frame below runs the first look;
    // enabled_add has to be set by then.
    c->alarm[DO_SeenElement::kFirstLookTimer] = 1;
    chests.push_back(c);
  }
  frames(1);
  for (std::size_t i = 0; i < chests.size(); ++i) EXPECT_EQ(chests[i]->map_added, cases[i].counted) << i;
  EXPECT_EQ(minimap("0_0_chests"), 2);

  // The shrine room counts no chests and no stairs.
  gamedata::state().current_shrine_id = 1;
  DO_Chest* shrine_chest = chest_at(9, 5, 5);
  DO_Stairs* stairs = spawn_stairs(centre_of(6, 5));
  DO_Egg* egg = spawn_egg(0, EggRecord{centre_of(7, 5)});
  // All three are armed and seen alike, so the shrine alone decides that only the egg is counted.
  for (DO_DungeonElement* i : std::vector<DO_DungeonElement*>{shrine_chest, stairs, egg}) {
    i->enabled_add = 1;
    i->on_user_event(DO_SeenElement::kSeenEvent);
  }
  EXPECT_EQ(shrine_chest->map_added, 0);
  EXPECT_EQ(stairs->map_added, 0);
  EXPECT_EQ(egg->map_added, 1);
}

TEST_F(FloorPickupsTest, FiguresMakeFloorObjectsSeeThroughButNotMonstersOrCrystals) {
  DO_Egg* egg = spawn_egg(0, EggRecord{centre_of(7, 8)});
  MonsterRecord m;
  m.pos = centre_of(7, 8);
  DO_Monster* monster = spawn_monster(0, m);
  MonsterRecord other;
  other.pos = centre_of(7, 8);
  DO_Monster* second = spawn_monster(1, other);
  DO_Chromacrystal* crystal = spawn_crystal(0, CrystalRecord{centre_of(9, 8), 3});
  walker_to(9, 6);
  // Four frames take 0.1 each, 1 - 0.4 = 0.6. Two monsters stand on the egg, and still it fades by
  // one step a frame.
  frames(4);
  EXPECT_NEAR(egg->image_alpha, 0.6, 1e-9) << "a monster over an egg makes it fade";
  EXPECT_EQ(egg->toDie, 0) << "only the walker picks things up";
  EXPECT_EQ(monster->image_alpha, 1) << "a monster over a monster stays";
  EXPECT_EQ(second->image_alpha, 1);
  walker_to(9, 8);
  frames(4);
  EXPECT_EQ(crystal->image_alpha, 1) << "crystals never fade under figures";
}

TEST_F(FloorPickupsTest, ShotTakenAndCoveredObjectsVanishWhileOthersStay) {
  constexpr int kW = 854, kH = 480;
  constexpr double kZoom = 2;
  rt.set_surface_size(kW, kH);
  rt.set_gui_size(kW, kH);
  rt.view() = plat::View{kFrameCellsX * kCellPixels, kFrameCellsY * kCellPixels, kW / kZoom, kH / kZoom};
  ChestRecord plain;
  plain.kind = -3;
  plain.amount = 5;
  chest_at(0, 2, 2, plain);  // under the walker: opened
  ChestRecord locked;
  locked.event_id = 3;
  locked.enabled = 0;
  chest_at(1, 6, 2, locked);  // under a monster: see-through
  MonsterRecord m;
  m.pos = centre_of(6, 2);
  spawn_monster(0, m);
  spawn_coin(0, CoinRecord{centre_of(4, 2), 1, -1});  // nobody on it
  spawn_chest(2, ChestRecord{centre_of(8, 2)});
  const testshot::Shot shot =
      testshot::shot_of_frames(rt, "floor_pickups_vanish", kW, kH, [this] { frames(12); });
  const auto placed = [&](const char* sprite, int frame, int cx, int cy) {
    // The picture's corner lies 16 room pixels left of and above the cell centre. That point is
    // converted to a screen position, and the zoom scales the picture to match.
    const Cell c = centre_of(cx, cy);
    return testshot::Placed{sprite, frame, rt.room_to_gui_x(c.x - 16), rt.room_to_gui_y(c.y - 16), kZoom, kZoom};
  };
  EXPECT_FALSE(testshot::shows_picture(shot, placed("spr_do_chest", 0, 2, 2))) << "the opened chest is gone";
  EXPECT_FALSE(testshot::shows_picture(shot, placed("spr_do_special_chest", 0, 6, 2))) << "covered by the monster";
  EXPECT_TRUE(testshot::shows_picture(shot, placed("spr_do_chest", 0, 8, 2))) << "an untouched chest stays";
  // Read after the frames have run, because the picture to look for is the one the coin shows at
  // the end; the cast drops the part of a frame.
  const int coin_frame = static_cast<int>(rt.first<DO_Coin>()->image_index);
  EXPECT_TRUE(testshot::shows_picture(shot, placed("spr_do_coin", coin_frame, 4, 2))) << "and the coin beside them";
}

}  // namespace
