#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/player.h"
#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorldex.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_lists.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "platform/random.h"

// A fresh creature model for each test: tables built, containers empty,
// Zorldex created, a fixed seed and a stopped clock.
class CreatureTest : public ::testing::Test {
 protected:
  static constexpr uint64_t kSeed = 20240601;
  // 2026-01-05 10:00 UTC.
  static constexpr double kUnixNow = 1767607200;

  void SetUp() override {
    plat::containers_reset();
    frame::reset_state();
    creatures::reset_state();
    frame::reset_state();
    plat::random_reset_all(kSeed);
    plat::clock_set_simulated(kUnixNow);
    frame::state().db_system_strings = plat::map_create();
    frame::zl_map_add(frame::state().db_system_strings, "s_egg", "Egg");
    creatures::zorlets_load();
    creatures::create_containers();
    creatures::zorldex_create();
  }

  void TearDown() override { plat::clock_set_real(); }

  static creatures::State& st() { return creatures::state(); }

  // The ids of a list container, in order.
  static std::vector<int> ids(int list) {
    std::vector<int> out;
    if (const plat::ValueList* l = plat::list_get(list))
      for (const plat::ListSlot& slot : l->slots()) out.push_back(static_cast<int>(slot.value.real()));
    return out;
  }

  // Creates n eggs of the kind; returns their ids, oldest first.
  static std::vector<int> make_eggs(int n, int kind = 0) {
    std::vector<int> made;
    for (int i = 0; i < n; ++i) {
      made.push_back(st().zorletMaxID);
      creatures::zorlet_new(kind, 0);
    }
    return made;
  }

  // Puts the team at the given positions of zorlet_list.
  static void set_team(std::vector<int> positions) {
    st().team_zorlets = static_cast<int>(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) st().team_zorlet[i] = positions[i];
  }

  // The team's positions in slot order.
  static std::vector<int> team_positions() {
    std::vector<int> out;
    for (int s = 0; s < st().team_zorlets; ++s) out.push_back(st().team_zorlet[static_cast<size_t>(s)]);
    return out;
  }
};
