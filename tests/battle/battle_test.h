#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "battle/monster_table.h"
#include "battle/skill_table.h"
#include "battle/state.h"
#include "battle/type_matrix.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "platform/containers.h"
#include "platform/random.h"

// A fresh battle state for each test: the three tables built, an empty UI
// text table and a fixed seed.
class BattleTest : public ::testing::Test {
 protected:
  static constexpr uint64_t kSeed = 20240611;

  void SetUp() override {
    plat::containers_reset();
    frame::reset_state();
    battle::reset_state();
    plat::random_reset_all(kSeed);
    frame::state().db_system_strings = plat::map_create();
    battle::skills_load();
    battle::monsters_load();
    battle::type_matrix_create();
  }

  static battle::State& st() { return battle::state(); }

  // The number of entries of a map container (0 when there is none).
  static size_t map_size(int map) {
    const plat::KeyedMap* m = plat::map_get(map);
    return m ? m->size() : 0;
  }

  // Adds a text to the UI text table.
  static void add_text(const std::string& key, const std::string& text) {
    frame::zl_map_add(frame::state().db_system_strings, key, text);
  }

  // How many numbers the rules generator has handed out so far.
  static uint64_t draws() { return plat::rules_random().draws(); }
};
