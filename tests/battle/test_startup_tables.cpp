// The start-up with the battle connected, as the game runs it: every table
// is built in the fixed order, the battle's three in their places, and all
// of them before the saved game is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/startup_links.h"
#include "battle/state.h"
#include "creatures/state.h"
#include "creatures/zorlet_lists.h"
#include "dungeon/state.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "startup/hooks.h"
#include "startup/rooms.h"
#include "startup/save_set.h"
#include "startup/state.h"
#include "tests/support/test_env.h"

namespace {

// One table and the container id it got.
struct Built {
  const char* table;
  int id;
};

class StartupWithBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::containers_reset();
    frame::reset_state();
    creatures::reset_state();
    gamedata::reset_state();
    startup::reset_state();
    dungeon::reset_state();
    battle::reset_state();
    plat::set_data_dir(testenv::fresh_dir("startup_battle"));
    battle::connect_to_startup();
    startup::register_startup_rooms();
  }
  void TearDown() override {
    startup::hooks() = {};
    plat::containers_reset();
  }

  // Runs the start controller until the load step is over.
  void start() {
    rt.start_room(startup::kRoomInit);
    for (int f = 0; f < 30; ++f) rt.frame(1.0 / 60);
  }

  plat::Runtime rt;
};

// Container ids only grow, so the order they were made in is the order
// the builders ran in.
std::vector<Built> tables_in_start_up_order() {
  const gamedata::State& g = gamedata::state();
  const creatures::State& c = creatures::state();
  const battle::State& b = battle::state();
  return {{"room_model_map (made first)", g.room_model_map},
          {"db_dateevent_create", g.dateevent_map},
          {"db_worlds_create", g.db_world_map},
          {"db_inventory_create", g.inventory_data_map},
          {"zorlets_load", c.zorlet_kind_map},
          {"decor_load", g.decor_furniture_map},
          {"inventory_create", g.inventory_list},
          {"zorldex_create", c.zorldex_zorlet_pointers},
          {"skills_load", b.skill_map},
          {"db_level_rooms_create", g.db_level_rooms},
          {"db_npc_create", g.db_npc_map},
          {"db_conversation_create", g.db_conversation_map},
          {"monsters_load", b.monster_kind_map},
          {"db_shrines_create", g.shrines_map},
          {"db_refuge_style_create", g.db_refuge_style_map},
          {"type_matrix_create", b.kind_comp_map},
          {"room_models_construct", g.room_models_list}};
}

// A saved set is read, so no new game builds the Zorldex a second time;
// the Zorlet map the load makes anew shows when the load came.
TEST_F(StartupWithBattle, BuildsTheSixteenTablesInTheirOrderBeforeTheSavedGameIsRead) {
  creatures::create_containers();
  startup::create_saved_game_containers();
  frame::state().rescuer = "Tabby";
  ASSERT_TRUE(startup::zl_game_save_all());
  frame::state().rescuer.clear();
  start();
  ASSERT_EQ(frame::state().rescuer, "Tabby") << "the set was loaded";

  const auto tables = tables_in_start_up_order();
  for (const Built& t : tables) EXPECT_TRUE(plat::map_exists(t.id) || plat::list_exists(t.id)) << t.table;
  for (std::size_t i = 1; i < tables.size(); ++i)
    EXPECT_LT(tables[i - 1].id, tables[i].id) << tables[i - 1].table << " before " << tables[i].table;
  EXPECT_LT(tables.back().id, creatures::state().zorlet_map) << "the tables stand before the load";
  EXPECT_GT(battle::state().game_monsters, 0);
}

}  // namespace
