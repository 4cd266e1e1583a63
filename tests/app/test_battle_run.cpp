#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/driver.h"
#include "app/options.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "frame/owner.h"
#include "frame/text_draw.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "platform/textfile.h"
#include "startup/battle_handover.h"
#include "startup/ctrl_init.h"
#include "startup/rooms.h"
#include "startup/save_set.h"
#include "tests/app/play_run.h"
#include "tests/support/test_env.h"

namespace {

// What the probe puts in the hand-over before it enters the battle room.
enum class Fight { kWeakArea, kNoEnemy };
Fight g_fight = Fight::kWeakArea;

// Prepares a new game with its texts and one hatched member at level 20,
// fills the hand-over as the area panel would (back to the home), and
// enters the battle room without a transition (so nothing is saved
// before the battle).
class objBattleProbe : public frame::Owner {
 public:
  ZL_KIND(objBattleProbe)
  void on_create() override { startup::prepare_saved_game(id); }
  void on_user_event(int n) override {
    if (n != 10 || valueReturn.str() != "mnSystemStringsLoaded") return;
    creatures::zorlet_new(plat::Value(0), plat::Value(0));
    const int zorlet = creatures::state().zorletMaxID - 1;
    creatures::zorlet_grow(zorlet);
    creatures::zorlet_levelup(zorlet, 19);
    creatures::zorlet_set_poisoned(zorlet, 1);
    auto& cr = creatures::state();
    cr.team_zorlet[0] = 0;
    cr.team_zorlets = 1;
    startup::BattleHandover& h = startup::battle_handover();
    h.battle_kind = startup::kBattleAreaFight;
    if (g_fight == Fight::kWeakArea) startup::handover_set_enemies({{startup::kEnemyZorlet, 0, 0, 0, 1, 0}});
    startup::handover_set_rewards({{-3, 0, 50, 0}});
    h.dg_room_from = startup::kRoomRefuge;
    // What an earlier battle left.
    h.dg_chara_bresult = startup::kBattleResultLost;
    plat::rt().goto_room(startup::kRoomBattle);
  }
};

std::string run_probe(const std::string& dir, Fight fight) {
  plat::kind_register<objBattleProbe>();
  if (!plat::room_find("rmBattleProbe")) plat::room_add(startup::screen_room("rmBattleProbe", objBattleProbe::kKindName));
  g_fight = fight;
  app::Options o = playrun::room_run_options(dir, "rmBattleProbe", 240);
  std::string dump = playrun::run_in_process(o);
  dump.erase(std::remove_if(dump.begin(), dump.end(), [](char c) { return c == ' ' || c == '\n'; }), dump.end());
  return dump;
}

bool has(const std::string& dump, const std::string& part) { return dump.find(part) != std::string::npos; }

// The first number after `key` in the dump, from `from` on.
double number_after(const std::string& dump, const std::string& key, size_t from = 0) {
  const size_t at = dump.find(key, from);
  return at == std::string::npos ? -1 : std::stod(dump.substr(at + key.size()));
}

TEST(BattleRun, ABattleIsFoughtOnDefaultChoicesAndLeftWithTheSaveWritten) {
  const std::string dir = testenv::fresh_dir("battle_run_area");
  const std::string dump = run_probe(dir, Fight::kWeakArea);
  ASSERT_FALSE(dump.empty());
  EXPECT_TRUE(has(dump, "\"room\":\"rm_Refuge\"")) << dump;
  EXPECT_TRUE(has(dump, "\"battle\":{\"outcome\":\"won\",\"rounds\":")) << dump;
  EXPECT_GE(number_after(dump, "\"rounds\":"), 1);
  const double earned = number_after(dump, "\"earned_exp\":");
  EXPECT_GT(earned, 0);
  EXPECT_TRUE(has(dump, "\"dg_chara_bresult\":1}")) << dump;
  // The member keeps its poison, and its EXP holds what was earned.
  const size_t team = dump.find("\"zorlet_team\":[");
  ASSERT_NE(team, std::string::npos);
  EXPECT_EQ(number_after(dump, "\"exp\":", team), earned);
  EXPECT_TRUE(has(dump.substr(team), "\"statuses\":{\"confusion\":0,\"poison\":1,\"sleep\":0,\"paralysis\":0}"))
      << dump;

  // The main set on the disk holds the experience.
  const std::string saved_data_dir = plat::data_dir();
  plat::set_data_dir(dir + "data");
  startup::reset_and_prepare_saved_game();
  ASSERT_EQ(startup::zl_game_load_all(), 1);
  const int member = creatures::state().zorletMaxID - 1;
  EXPECT_EQ(creatures::zorlet_get_stat(member, "EXP"), earned);
  EXPECT_EQ(creatures::zorlet_is_poisoned(member), 1);
  plat::set_data_dir(saved_data_dir);
  plat::containers_reset();
}

TEST(BattleRun, AHandOverWithoutAnEnemyGoesBackAtOnceAndChangesNothing) {
  const std::string dir = testenv::fresh_dir("battle_run_no_enemy");
  const std::string dump = run_probe(dir, Fight::kNoEnemy);
  ASSERT_FALSE(dump.empty());
  EXPECT_TRUE(has(dump, "\"room\":\"rm_Refuge\"")) << dump;
  EXPECT_TRUE(has(dump, "\"battle\":{\"outcome\":\"none\",\"rounds\":0,\"earned_exp\":0,\"dg_chara_bresult\":-2}"))
      << dump;
  const size_t team = dump.find("\"zorlet_team\":[");
  ASSERT_NE(team, std::string::npos);
  EXPECT_EQ(number_after(dump, "\"exp\":", team), 0);
  // Nothing was saved.
  const std::string saved_data_dir = plat::data_dir();
  plat::set_data_dir(dir + "data");
  startup::reset_and_prepare_saved_game();
  EXPECT_NE(startup::zl_game_load_all(), 1);
  plat::set_data_dir(saved_data_dir);
  plat::containers_reset();
}

}  // namespace
