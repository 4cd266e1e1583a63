#pragma once
// A new game on a one-screen test floor with the walker standing in it,
// for what the walker picks up, sees and asks for on a floor.
#include <string>

#include "dungeon/floor_makers.h"
#include "dungeon/hooks.h"
#include "frame/keyed_map.h"
#include "gamedata/decor_table.h"
#include "platform/paths.h"
#include "startup/ctrl_init.h"
#include "startup/links.h"
#include "tests/dungeon/floor_room_fixture.h"
#include "tests/support/test_env.h"

class PickupsFixture : public FloorRoomFixture {
 protected:
  void SetUp() override {
    FloorRoomFixture::SetUp();
    saved_data_dir_ = plat::data_dir();
    plat::set_data_dir(testenv::fresh_dir("floor_pickups"));
    startup::reset_and_prepare_saved_game();
    startup::new_game();
    startup::connect_saved_game();
    gamedata::decor_load();
    dungeon::reset_state();
    dungeon::hooks() = dungeon::Hooks{};
    plat::rules_random().seed(1717);
    if (!plat::map_exists(gamedata::state().minimap_data)) gamedata::state().minimap_data = plat::map_create();
    enter_floor(1, 1);
    walker = dungeon::spawn_walker(centre_of(2, 2));
  }
  void TearDown() override {
    dungeon::hooks() = dungeon::Hooks{};
    plat::set_data_dir(saved_data_dir_);
  }

  // Runs n frames at 60 frames per second.
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
  }
  // Puts the walker on a cell (at once, as after a step).
  void walker_to(int cx, int cy) {
    const dungeon::Cell c = centre_of(cx, cy);
    walker->x = walker->dest_x_ = c.x;
    walker->y = walker->dest_y_ = c.y;
  }
  double minimap(const std::string& key) const {
    return frame::zl_map_find_int(gamedata::state().minimap_data, key, 0);
  }
  bool has_key(const std::string& key) const {
    const plat::KeyedMap* m = plat::map_get(objects());
    return m && m->find(key) != nullptr;
  }
  // The last command the floor controller was given.
  std::string last_command() const { return ctrl->valueReturn.is_string() ? ctrl->valueReturn.str() : ""; }

  dungeon::objDungeonChara* walker = nullptr;

 private:
  std::string saved_data_dir_;
};
