#pragma once
// A new game with the battle's tables, in a data folder of its own, for
// what the end of a battle writes back, grants and saves.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/monster_table.h"
#include "battle/skill_table.h"
#include "battle/state.h"
#include "battle/type_matrix.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"
#include "frame/keyed_map.h"
#include "gamedata/decor_table.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "startup/battle_handover.h"
#include "startup/ctrl_init.h"
#include "startup/links.h"
#include "tests/support/test_env.h"

class EndFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::containers_reset();
    saved_data_dir_ = plat::data_dir();
    plat::set_data_dir(testenv::fresh_dir("battle_end"));
    startup::reset_and_prepare_saved_game();
    startup::new_game();
    startup::connect_saved_game();
    gamedata::decor_load();
    startup::reset_battle_handover();
    battle::reset_state();
    battle::skills_load();
    battle::monsters_load();
    battle::type_matrix_create();
    plat::random_reset_all(20240612);
  }
  void TearDown() override {
    plat::set_data_dir(saved_data_dir_);
    plat::containers_reset();
  }

  // A hatched Zorlet of the kind at a level and stage, with every skill
  // due by then learned, put in the next team slot while one is free; its
  // id.
  static int team_member(int kind, int stage, int level) {
    creatures::zorlet_new(plat::Value(kind), plat::Value(0));
    const int id = creatures::state().zorletMaxID - 1;
    creatures::zorlet_grow(id);
    for (int s = 0; s < stage; ++s) {
      creatures::zorlet_levelup(id, 12 - creatures::zorlet_get_level(id));
      creatures::zorlet_grow(id);
    }
    if (level > creatures::zorlet_get_level(id)) creatures::zorlet_levelup(id, level - creatures::zorlet_get_level(id));
    for (int s = creatures::zorlet_get_skill_tolearn(id); s >= 0; s = creatures::zorlet_get_skill_tolearn(id))
      creatures::zorlet_add_skill(id, s);
    auto& cr = creatures::state();
    // A new Zorlet goes to the front of the list; the team follows it.
    if (cr.team_zorlets < static_cast<int>(cr.team_zorlet.size())) {
      cr.team_zorlet[static_cast<size_t>(cr.team_zorlets)] = 0;
      ++cr.team_zorlets;
    }
    return id;
  }

  // A second record with every field of the member's (kind, potentials,
  // stats, skills), as a new Zorlet id outside the team; its id.
  static int clone_of(int id) {
    auto& cr = creatures::state();
    const int copy = cr.zorletMaxID++;
    const std::string from = std::to_string(id) + "_", to = std::to_string(copy) + "_";
    std::vector<std::pair<std::string, plat::Value>> fields;
    if (const plat::KeyedMap* m = plat::map_get(cr.zorlet_map))
      for (const plat::MapEntry& e : m->entries())
        if (e.key.rfind(from, 0) == 0) fields.emplace_back(to + e.key.substr(from.size()), e.value);
    for (const auto& [key, value] : fields) frame::zl_map_add(cr.zorlet_map, key, value);
    return copy;
  }

  static double stat(int id, const char* field) { return creatures::zorlet_get_stat(id, field); }

 private:
  std::string saved_data_dir_;
};
