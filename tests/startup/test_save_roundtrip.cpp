/*
 * Saves a sample game as a set, starts afresh, loads the set and checks what came back. The tests
 * work on the shared state structs of creatures, gamedata, frame and startup, so start_up() has to
 * run between save and load: with the old values still in memory, a load that read nothing could
 * pass. One test compares whole file texts, one looks at single values, and one searches the log.
 */
#include <gtest/gtest.h>

#include "creatures/state.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/log.h"
#include "startup/control_flags.h"
#include "startup/save_set.h"
#include "startup/state.h"
#include "tests/startup/save_test.h"

namespace {

using Roundtrip = SaveTest;

TEST_F(Roundtrip, SetWrittenAndReadBackRestoresEveryFile) {
  fill_sample_state(0);
  ASSERT_TRUE(startup::zl_game_save_all());
  const auto written = set_texts(0);
  // The count guards the comparison below, since two empty maps would be equal as well.
  ASSERT_EQ(written.size(), 8u) << "seven set files and the cache";

  start_up();
  ASSERT_EQ(startup::zl_game_load_all(), 1);
  EXPECT_EQ(startup::state().error_loading_saved_data_init, 0);
  EXPECT_EQ(texts_of_state(), written) << "the state read back saves to the very same texts";
}

TEST_F(Roundtrip, ValuesComeBackWithTheirOrderAndKind) {
  fill_sample_state(1);
  ASSERT_TRUE(startup::zl_game_save_all());
  start_up();
  ASSERT_EQ(startup::zl_game_load_all(), 1);

  const creatures::State& c = creatures::state();
  // The expected 2, 1, 0 runs downwards, so a load that rebuilt the list by counting up from 0
  // would fail here.
  EXPECT_EQ(values(c.zorlet_list), (std::vector<double>{2, 1, 0}));
  EXPECT_EQ(values(c.zorlet_list_eggs), (std::vector<double>{1}));
  EXPECT_EQ(c.team_zorlets, 2);
  EXPECT_EQ(c.team_zorlet[0], 2);
  EXPECT_EQ(c.team_zorlet[1], 1);
  EXPECT_EQ(frame::zl_map_find(c.zorlet_map, "0_name", "").str(), "Brisa");
  EXPECT_EQ(frame::zl_map_find(c.zorlet_map, "2_level", 0).real(), 13.5);
  EXPECT_EQ(c.zorldex_last_slot, 6) << "kind 9 stands at display slot 6, after kind 4 at slot 4";

  const gamedata::State& g = gamedata::state();
  EXPECT_EQ(values(g.inventory_list), (std::vector<double>{5, 0, 14}));
  EXPECT_EQ(values(g.inventory_list_units), (std::vector<double>{2, 8, 4}));
  EXPECT_EQ(g.coins, 1235);

  const frame::State& f = frame::state();
  EXPECT_EQ(f.rescuer, "KESTREL");
  EXPECT_EQ(f.config_quality, 2);
  EXPECT_EQ(f.current_dateevent, 2);
  EXPECT_EQ(values(f.festival_results_list), (std::vector<double>{2, 2}));

  const startup::State& s = startup::state();
  EXPECT_EQ(s.osec_code, "k3y-of-rescuer-4521");
  EXPECT_EQ(s.last_shop_day, 45000.25);
  EXPECT_EQ(s.notifications_last_id, 8);
  EXPECT_EQ(values(s.notification_list_inv), (std::vector<double>{7, 4}));
  EXPECT_EQ(s.game_event_done[6], 1);
  EXPECT_EQ(startup::control_var_get("shrine_enabled_2", 0).real(), 1);
  EXPECT_EQ(frame::zl_map_find(s.charas_cached_map, "12_name", "").str(), "Other");
}

TEST_F(Roundtrip, TheServerCodeIsNeverLogged) {
  // Clearing here, before the sample is filled in, makes the searched lines cover the whole path:
  // filling, saving, starting up and loading.
  plat::log_clear();
  fill_sample_state(0);
  ASSERT_TRUE(startup::zl_game_save_all());
  start_up();
  ASSERT_EQ(startup::zl_game_load_all(), 1);
  for (const std::string& line : plat::log_lines())
    EXPECT_EQ(line.find(startup::state().osec_code), std::string::npos) << line;
}

}  // namespace
