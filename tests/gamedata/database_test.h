#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/player.h"
#include "creatures/state.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/hooks.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/random.h"

// A fresh game database for each test: empty state, no hooks, an empty UI
// text table that a test fills with add_text, and a fixed seed.
class DatabaseTest : public ::testing::Test {
 protected:
  static constexpr uint64_t kSeed = 8080;

  void SetUp() override {
    plat::containers_reset();
    frame::reset_state();
    creatures::reset_state();
    gamedata::reset_state();
    gamedata::hooks() = {};
    plat::random_reset_all(kSeed);
    frame::state().db_system_strings = plat::map_create();
  }
  void TearDown() override {
    gamedata::hooks() = {};
    plat::containers_reset();
  }

  // Gives a UI text key a text.
  static void add_text(const std::string& key, const std::string& text) {
    frame::zl_map_add(frame::state().db_system_strings, key, text);
  }

  // The values of a list container, in order.
  static std::vector<double> values(int list) {
    std::vector<double> out;
    if (const plat::ValueList* l = plat::list_get(list))
      for (const plat::ListSlot& slot : l->slots()) out.push_back(slot.value.real());
    return out;
  }
};
