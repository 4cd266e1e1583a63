// The floor builder through whole entries of the floor room: a new floor
// generated and stored, the same floor restored from its two files, the
// restore's failures generating the floor anew, the rescuer order and its
// answer, the shrine redirect, the completion's unlock and the storing's
// failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/dungeon_save.h"
#include "dungeon/floor_files.h"
#include "dungeon/floor_fixtures.h"
#include "dungeon/floor_monster.h"
#include "dungeon/floor_pickups.h"
#include "dungeon/floor_records.h"
#include "dungeon/floor_rescuer.h"
#include "frame/asset_registry.h"
#include "frame/keyed_map.h"
#include "frame/loading_screen.h"
#include "frame/state.h"
#include "frame/toasts.h"
#include "frame/ui_text.h"
#include "gamedata/state.h"
#include "platform/crypto.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/json.h"
#include "startup/save_failed_notice.h"
#include "startup/state.h"
#include "tests/dungeon/generator_fixture.h"
#include "tests/support/test_env.h"

namespace {

using dungeon::objLevelGenerator;

class LevelGenerator : public GeneratorFixture {
 protected:
  const gamedata::FloorSummary& summary() const { return gamedata::state().floor_summary; }
  static std::string path_of(const std::string& name) { return plat::data_path(name); }
  static std::string read(const std::string& name) { return testenv::read_file(path_of(name)); }
  static void write(const std::string& name, const std::string& bytes) {
    std::ofstream(path_of(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  static bool exists(const std::string& name) { return std::filesystem::exists(path_of(name)); }
  static void set_progress(int floor, int upstairs, int check) {
    auto& gs = gamedata::state();
    gs.dungeon_floor[0] = floor;
    gs.dungeon_upstairs[0] = upstairs;
    gs.dungeon_check_shrine[0] = check;
  }
  // The summary's counts and cells, to compare two visits of one floor.
  static std::vector<int> layout(const gamedata::FloorSummary& f) {
    return {f.screens_w, f.screens_h, f.cells_w, f.cells_h, f.links,   f.chests,   f.eggs,     f.monsters,
            f.rescuers,  f.crystals,  f.coins,   f.walker_x, f.walker_y, f.stairs_x, f.stairs_y};
  }
  static std::string minimap_json() { return plat::json_encode_map(gamedata::state().minimap_data); }
  dungeon::CTRL_Dungeon& ctrl() {
    dungeon::CTRL_Dungeon* c = dungeon::dungeon_controller();
    EXPECT_NE(c, nullptr);
    return *c;
  }
};

TEST_F(LevelGenerator, ANewGameEntersTheTutorialFloorAndStoresIt) {
  auto& h = startup::battle_handover();
  h.dg_chara_status_change = 2;
  frame::state().dg_monster_destroy = 4;
  ASSERT_TRUE(enter_floor());
  ASSERT_EQ(rt.room_name(), dungeon::kRoomFloor);
  const auto& gs = gamedata::state();
  EXPECT_EQ(gs.dungeon_floor[0], 1);
  EXPECT_EQ(gs.dungeon_floor_record[0], 1);
  EXPECT_EQ(gs.dungeon_upstairs[0], 0);
  EXPECT_EQ(gs.dungeon_check_shrine[0], 0);
  EXPECT_EQ(gs.dungeon_session_eggs[0], 0);
  const auto& f = summary();
  EXPECT_EQ(f.source, "generated");
  EXPECT_EQ(layout(f)[0], 1);
  EXPECT_EQ(f.screens_h, 1);
  EXPECT_EQ(f.cells_w, 19);
  EXPECT_EQ(f.cells_h, 15);
  EXPECT_EQ(f.links, 0);
  EXPECT_EQ(f.monsters, 2);
  EXPECT_EQ(f.rescuers, 0);
  EXPECT_EQ(f.crystals, 0);
  EXPECT_GE(f.chests, 1);
  EXPECT_GT(f.coins, 0);
  EXPECT_EQ(rt.room_width(), 35 * 32);
  EXPECT_EQ(rt.room_height(), 27 * 32);
  // The objects stand in the room as the record has them.
  EXPECT_EQ(rt.count<dungeon::DO_Monster>(), 2);
  EXPECT_EQ(rt.count<dungeon::DO_Chest>(), f.chests);
  EXPECT_EQ(rt.count<dungeon::DO_Coin>(), f.coins);
  EXPECT_EQ(rt.count<dungeon::DO_Stairs>(), 1);
  EXPECT_NE(dungeon::dungeon_walker(), nullptr);
  EXPECT_GT(rt.tiles().size(), 0u);
  rt.each<dungeon::DO_Chest>([](dungeon::DO_Chest& c) { EXPECT_EQ(c.enabled_add, 1); });
  rt.each<dungeon::DO_Egg>([](dungeon::DO_Egg& e) { EXPECT_EQ(e.enabled_add, 1); });
  rt.each<dungeon::DO_Stairs>([](dungeon::DO_Stairs& s) { EXPECT_EQ(s.enabled_add, 1); });
  // An old battle's result never lands on a new floor.
  EXPECT_EQ(h.dg_chara_status_change, -1);
  EXPECT_EQ(frame::state().dg_monster_destroy, -1);
  // Play starts once; both files are there, the objects file ending in its zero byte.
  EXPECT_EQ(ctrl().floor_starts, 1);
  ASSERT_TRUE(exists(dungeon::tile_file_name(0)));
  const std::string objects = read(dungeon::objects_file_name(0));
  ASSERT_FALSE(objects.empty());
  EXPECT_EQ(objects.back(), '\0');
  EXPECT_EQ(frame::zl_map_find_int(gs.minimap_data, "0_0_visited", 0), 1);
  // The cover lifts.
  for (int i = 0; i < 120; ++i) rt.frame(1.0 / 60);
  EXPECT_FALSE(rt.any<frame::objLoadingDisplay>());
}

// Stored at generation (zero byte) and by the floor's own save (none), the
// floor comes back the same: layout, walk grid, minimap and records.
TEST_F(LevelGenerator, TheStoredFloorIsRestoredTheSame) {
  ASSERT_TRUE(enter_floor());
  const auto first = layout(summary());
  const auto move = ctrl().move_matrix;
  const std::string minimap = minimap_json();
  const dungeon::FloorRecords records = dungeon::read_floor_records(dungeon::state().dungeon_objects_map);
  for (const char* how : {"stored at generation", "stored by the floor's save"}) {
    leave_floor();
    ASSERT_TRUE(enter_floor()) << how;
    EXPECT_EQ(summary().source, "restored") << how;
    EXPECT_EQ(layout(summary()), first) << how;
    EXPECT_EQ(ctrl().move_matrix, move) << how;
    EXPECT_EQ(minimap_json(), minimap) << how;
    EXPECT_EQ(dungeon::read_floor_records(dungeon::state().dungeon_objects_map), records) << how;
    EXPECT_EQ(rt.count<dungeon::DO_Coin>(), summary().coins) << how;
    EXPECT_EQ(ctrl().floor_starts, 1) << how;
    ASSERT_TRUE(dungeon::dungeon_save()) << how;
    EXPECT_NE(read(dungeon::objects_file_name(0)).back(), '\0') << how;
  }
}

// What was taken off the floor before it was stored stays gone.
TEST_F(LevelGenerator, APickedCoinAndABeatenMonsterStayGone) {
  set_progress(2, 0, 0);
  ASSERT_TRUE(enter_floor());
  ASSERT_GE(summary().monsters, 4);
  const int objects = dungeon::state().dungeon_objects_map;
  const int coins = static_cast<int>(frame::zl_map_find_int(objects, "coins", 0));
  const int monsters = summary().monsters;
  ASSERT_GT(coins, 0);
  for (const char* key : {"coin_0_x", "coin_0_y", "coin_0_value", "coin_0_event"})
    plat::map_get(objects)->erase(key);
  ASSERT_TRUE(dungeon::dungeon_save());
  // The battle against monster 3 began from this floor.
  frame::state().dg_monster_destroy = 3;
  leave_floor();
  ASSERT_TRUE(enter_floor());
  EXPECT_EQ(summary().source, "restored");
  const int restored = dungeon::state().dungeon_objects_map;
  EXPECT_EQ(frame::zl_map_find_int(restored, "coins", 0), coins);
  EXPECT_EQ(rt.count<dungeon::DO_Coin>(), coins - 1);
  EXPECT_EQ(summary().monsters, monsters - 1);
  EXPECT_FALSE(dungeon::read_floor_records(restored).monsters[3].has_value());
  EXPECT_EQ(frame::state().dg_monster_destroy, -1);
  // Stored again on leaving, a later restore keeps every other monster.
  ASSERT_TRUE(dungeon::dungeon_save());
  leave_floor();
  ASSERT_TRUE(enter_floor());
  EXPECT_EQ(summary().monsters, monsters - 1);
  EXPECT_EQ(rt.count<dungeon::DO_Monster>(), monsters - 1);
}

struct Spoil {
  const char* name;
  std::function<void()> spoil;
};

// Whatever spoils the stored floor, the same floor number is generated
// anew, no object is ever built from a record whose digest fails, and both
// files are written again.
TEST_F(LevelGenerator, ADamagedStoredFloorIsGeneratedAnew) {
  const std::string tiles = dungeon::tile_file_name(0);
  const std::string objects = dungeon::objects_file_name(0);
  const Spoil cases[] = {
      {"one JSON character changed",
       [&] {
         std::string t = read(objects);
         const size_t at = t.find("\"game_version\":13");
         ASSERT_NE(at, std::string::npos);
         t[at + 16] = '4';
         write(objects, t);
       }},
      {"objects text under 40 characters", [&] { write(objects, "{}0123456789"); }},
      {"objects text not a map", [&] { write(objects, "[1,2]" + std::string(40, 'a')); }},
      {"objects file missing", [&] { std::filesystem::remove(path_of(objects)); }},
      {"tile header of a size no floor has",
       [&] {
         std::string t = read(tiles);
         write(tiles, "1000 800" + t.substr(t.find('\n')));
       }},
      {"a tile set that does not exist",
       [&] { write(tiles, read(tiles) + "8 6 0 0 32 32 77 10000000\n"); }},
      {"a cut-off tile file",
       [&] {
         const std::string t = read(tiles);
         write(tiles, t.substr(0, t.size() / 2 + 3));
       }},
  };
  for (const Spoil& c : cases) {
    set_progress(1, 0, 0);
    std::filesystem::remove_all(plat::data_path("dungeondata"));
    ASSERT_TRUE(enter_floor()) << c.name;
    ASSERT_EQ(summary().source, "generated") << c.name;
    leave_floor();
    c.spoil();
    bool built_from_spoiled = false;
    rt.on_frame_end = [&built_from_spoiled](plat::Runtime& r) {
      const auto* g = r.first<objLevelGenerator>();
      if (g && g->restoring == 1 && r.any<dungeon::DO_DungeonElement>()) built_from_spoiled = true;
    };
    ASSERT_TRUE(enter_floor()) << c.name;
    rt.on_frame_end = nullptr;
    EXPECT_EQ(summary().source, "generated") << c.name;
    EXPECT_EQ(gamedata::state().dungeon_floor[0], 1) << c.name;
    EXPECT_EQ(ctrl().floor_starts, 1) << c.name;
    EXPECT_TRUE(exists(tiles)) << c.name;
    EXPECT_TRUE(exists(objects)) << c.name;
    if (std::string(c.name) == "one JSON character changed") {
      EXPECT_FALSE(built_from_spoiled) << c.name;
    }
  }
}

// The rescuer order: sent only with a network and a server id; an order
// that could not be sent, a failed transport or an answer of no use leave
// NPC rescuers only; a good answer puts other players on the floor; answers
// to other orders are passed over.
TEST_F(LevelGenerator, RescuersComeFromTheServersAnswerOrFromNPCs) {
  plat::http().set_server_url("https://127.0.0.1:9");
  frame::state().rescuer_id = 5;
  const std::string good = plat::base64_encode(
      R"({"gid":"ZLPGM","status":"OK","n_rescuers":2,"rescuer_name_0":"Ana","rescuer_avatar_0":3,)"
      R"("rescuer_id_0":41,"rescuer_name_1":"Bo","rescuer_avatar_1":99,"rescuer_id_1":42})");
  const std::string failed_body = good;
  const std::string other_gid = plat::base64_encode(R"({"gid":"X","status":"OK","n_rescuers":2})");
  const std::string none;
  struct Case {
    const char* name;
    int64_t request;  // what the order returns
    bool answer_ok;
    const std::string& body;
    int online;  // rescuers of other players placed
  } cases[] = {
      {"order not sent", -1, true, none, 0},
      // A transport failure carries nothing the floor takes, whatever its body.
      {"failed transport", 77, false, failed_body, 0},
      {"answer with another gid", 77, true, other_gid, 0},
      {"good answer", 77, true, good, 2},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(plat::data_path("dungeondata"));
    set_progress(3, 0, 0);
    int asked = -1;
    dungeon::hooks().get_dungeon_rescuers = [&asked, &c](int amount) {
      asked = amount;
      return c.request;
    };
    rt.goto_room(dungeon::kRoomFloor);
    for (int i = 0; i < 60; ++i) rt.frame(1.0 / 60);
    EXPECT_GE(asked, 0) << c.name;
    if (c.request >= 0) {
      // The floor waits, whatever else arrives meanwhile.
      const auto* g = rt.first<objLevelGenerator>();
      ASSERT_NE(g, nullptr) << c.name;
      EXPECT_EQ(g->chara_request_done, 0) << c.name;
      plat::AsyncEvent other;
      other.id = 76;
      other.ok = true;
      other.body = good;
      plat::async_queue().push(other);
      for (int i = 0; i < 30; ++i) rt.frame(1.0 / 60);
      ASSERT_TRUE(rt.any<objLevelGenerator>()) << c.name;
      EXPECT_EQ(rt.first<objLevelGenerator>()->chara_request_done, 0) << c.name;
      plat::AsyncEvent answer;
      answer.id = c.request;
      answer.ok = c.answer_ok;
      answer.body = c.body;
      plat::async_queue().push(answer);
    }
    ASSERT_TRUE(run_builder()) << c.name;
    EXPECT_EQ(startup::state().orequest_dungeon_rescuers, -1) << c.name;
    // Counted in the record: rescuers outside the screens round the walker
    // are not active.
    int online = 0, npcs = 0;
    for (const auto& r : dungeon::read_floor_records(dungeon::state().dungeon_objects_map).rescuers)
      if (r) (r->kind == 1 ? online : npcs)++;
    EXPECT_EQ(online, c.online) << c.name;
    EXPECT_GT(online + npcs, 0) << c.name;
    leave_floor();
  }
  plat::http().set_server_url("");
}

// Every floor build starts from a reseed, so what was drawn before the
// entry never shapes the floor (headless, the reseed follows the driver's
// seed, so runs repeat).
TEST_F(LevelGenerator, EarlierDrawsNeverShapeAFloor) {
  plat::random_set_frame_provider({});
  std::vector<std::vector<int>> layouts;
  std::vector<std::vector<uint8_t>> grids;
  for (int earlier_draws : {0, 7}) {
    plat::random_reset_all(3);
    for (int i = 0; i < earlier_draws; ++i) plat::rules_random().real(1);
    std::filesystem::remove_all(plat::data_path("dungeondata"));
    set_progress(3, 0, 0);
    ASSERT_TRUE(enter_floor());
    layouts.push_back(layout(summary()));
    grids.push_back(ctrl().move_matrix);
    leave_floor();
  }
  EXPECT_EQ(layouts[0], layouts[1]);
  EXPECT_EQ(grids[0], grids[1]);
}

TEST_F(LevelGenerator, WithoutAServerIdNoOrderIsSent) {
  frame::state().rescuer_id = -1;
  bool sent = false;
  dungeon::hooks().get_dungeon_rescuers = [&sent](int) {
    sent = true;
    return int64_t{5};
  };
  set_progress(3, 0, 0);
  ASSERT_TRUE(enter_floor());
  EXPECT_FALSE(sent);
  EXPECT_EQ(summary().source, "generated");
}

// Entries by the stairs, by the shrine room's stairs and by the teleport,
// and a floor past the sixth, which opens area 2 of the first world.
TEST_F(LevelGenerator, EntriesAndTheirFloors) {
  int unlock_notes = 0;
  dungeon::hooks().notification_new_unlocked = [&unlock_notes] { ++unlock_notes; };
  struct Case {
    const char* name;
    int floor, upstairs, check;
    int floor_after;
    const char* room;  // the room entered; nullptr: the floor room
    int notes;
  } cases[] = {
      {"entrance", 0, 1, 1, 1, nullptr, 0},
      {"shrine room's stairs", 8, 1, 0, 8, nullptr, 1},
      {"stairs onto floor 6", 5, 1, 1, 6, nullptr, 0},
      {"stairs past floor 6", 6, 1, 1, 7, nullptr, 1},
      {"teleport to shrine 1", 7, 1, 1, 8, dungeon::kRoomShrine, 0},
  };
  for (const Case& c : cases) {
    // A stored floor is there before every entry.
    ASSERT_TRUE(enter_floor()) << c.name;
    leave_floor();
    ASSERT_TRUE(exists(dungeon::objects_file_name(0))) << c.name;
    unlock_notes = 0;
    gamedata::state().level_unlocked[0][2] = 0;
    set_progress(c.floor, c.upstairs, c.check);
    gamedata::state().floor_summary = {};
    ASSERT_TRUE(enter_floor()) << c.name;
    EXPECT_EQ(gamedata::state().dungeon_floor[0], c.floor_after) << c.name;
    EXPECT_EQ(unlock_notes, c.notes) << c.name;
    if (c.room) {
      EXPECT_EQ(rt.pending_room().empty() ? rt.room_name() : rt.pending_room(), c.room) << c.name;
      // No floor was built: the shrine's own room has its builder.
      EXPECT_EQ(summary().source, "") << c.name;
      EXPECT_EQ(gamedata::state().current_shrine_id, 1) << c.name;
    } else {
      EXPECT_EQ(summary().source, "generated") << c.name;
    }
    leave_floor();
  }
}

// A battle's transition that began before the floor was ready: play does
// not start on the floor being left.
class objBattlePrepare : public plat::Instance {
 public:
  ZL_KIND(objBattlePrepare)
};

TEST_F(LevelGenerator, NoPlayStartsWhileABattleTransitionRuns) {
  rt.goto_room(dungeon::kRoomFloor);
  for (int i = 0; i < 4; ++i) rt.frame(1.0 / 60);
  rt.create<objBattlePrepare>(0, 0);
  ASSERT_TRUE(run_builder());
  EXPECT_EQ(ctrl().floor_starts, 0);
  EXPECT_EQ(summary().source, "generated");
}

TEST_F(LevelGenerator, EscapeEndsTheGameWhileTheFloorIsBuilt) {
  plat::clear_game_end_request();
  rt.goto_room(dungeon::kRoomFloor);
  for (int i = 0; i < 4; ++i) rt.frame(1.0 / 60);
  ASSERT_TRUE(rt.any<objLevelGenerator>());
  rt.input().key_event(plat::Key::Escape, true);
  rt.frame(1.0 / 60);
  EXPECT_TRUE(plat::game_end_requested());
  plat::clear_game_end_request();
}

// A floor whose objects file cannot be stored is still played; neither
// file is left, and the player is told as of any failed save.
TEST_F(LevelGenerator, AFailedStoringLeavesNoFilesAndIsReported) {
  const std::string blocker = path_of(dungeon::objects_file_name(0));
  std::filesystem::create_directories(blocker + "/x");
  ASSERT_TRUE(enter_floor());
  EXPECT_EQ(ctrl().floor_starts, 1);
  EXPECT_FALSE(exists(dungeon::tile_file_name(0)));
  bool told = false;
  rt.each<frame::objFloatingInfo>([&told](frame::objFloatingInfo& t) {
    if (t.str == frame::system_string_get(startup::kGameNotSavedText)) told = true;
  });
  EXPECT_TRUE(told);
  std::filesystem::remove_all(blocker);
  leave_floor();
  ASSERT_TRUE(enter_floor());
  EXPECT_EQ(summary().source, "generated");
}

}  // namespace
