#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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
#include "platform/assets.h"
#include "tests/app/play_run.h"
#include "tests/support/shot_pixels.h"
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

// Frames of the in-process fight, and the first tap on the log.
constexpr int kProbeFrames = 1500;
constexpr int kFirstTap = 150;

std::string run_probe(const std::string& dir, Fight fight) {
  plat::kind_register<objBattleProbe>();
  if (!plat::room_find("rmBattleProbe")) plat::room_add(startup::screen_room("rmBattleProbe", objBattleProbe::kKindName));
  g_fight = fight;
  app::Options o = playrun::room_run_options(dir, "rmBattleProbe", kProbeFrames);
  o.script = playrun::write_script(dir, "fight_taps.txt", playrun::fight_taps(kFirstTap, kProbeFrames));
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

TEST(BattleRun, ABattleIsFoughtByTapsAndLeftWithTheSaveWritten) {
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

// The floor walk's runs: the home's first steps and the map's first walk
// (which generates and stores the tutorial floor); the walk into the
// monster enters the battle room in frame 1547, the intro is over and the
// first member's turn comes about 145 units later, the action is chosen
// by taps (battle_by_taps.txt), the log is tapped past until the loading
// screen covers the battle, and the floor is restored from its files in
// the frames after.
constexpr int kMapWalkFrames = 900;
constexpr int kReturnFrames = 2450;
constexpr int kReturnShotFrame = 2440;
// The stage with both figures in place and their panels, before the
// first turn (whose glow pales the member's figure every other 10 units).
constexpr int kStageShotFrame = 1610;
constexpr int kFirstLogTap = 1840, kLastLogTap = 2190;
// A run that stops while the level-up panel shows.
constexpr int kMidBattleFrames = 2101;
// The member's fire attack burns over the enemy, and later the victory
// banner is held over the stage.
constexpr int kAttackShotFrame = 1882, kBannerShotFrame = 1990;
constexpr int kAttackDumpFrames = 1901;

// The floor walk, the battle's taps and then taps on the log strip.
std::string floor_walk_with_battle_taps(const std::string& dir) {
  return playrun::write_script(dir, "floor_battle.txt",
                               testenv::read_file(playrun::script_path("floor_walk.txt")) +
                                   testenv::read_file(playrun::script_path("battle_by_taps.txt")) +
                                   playrun::log_taps(kFirstLogTap, kLastLogTap));
}

// Points of a colour in a rectangle of a shot, every second pixel.
template <class Pred>
int points_in(const testshot::Shot& shot, double x0, double y0, double x1, double y1, Pred is) {
  int n = 0;
  for (double y = y0; y < y1; y += 2)
    for (double x = x0; x < x1; x += 2) n += is(shot.at(x, y)) ? 1 : 0;
  return n;
}

// The fire attack's flames over the enemy (no red stands there on the
// stage shot), and the banner's gold edge and white title across the stage.
void expect_attack_and_banner_shots(const std::string& dir) {
  testshot::Shot shot;
  const auto red = [](testshot::Rgb c) { return c.r > 200 && c.g < 120 && c.b < 120; };
  const auto gold = [](testshot::Rgb c) { return c.r > 220 && c.g > 170 && c.b < 100; };
  const auto white = [](testshot::Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; };
  ASSERT_TRUE(shot.load(dir + "battle_attack.png"));
  EXPECT_GT(points_in(shot, 540, 240, 660, 330, red), 30) << "the flames on the enemy";
  ASSERT_TRUE(shot.load(dir + "battle_stage.png"));
  EXPECT_EQ(points_in(shot, 540, 240, 660, 330, red), 0) << "no flames before the attack";
  EXPECT_EQ(points_in(shot, 170, 212, 690, 228, gold), 0) << "no banner before the end";
  ASSERT_TRUE(shot.load(dir + "battle_banner.png"));
  EXPECT_GT(points_in(shot, 170, 212, 690, 228, gold), 150) << "the banner's gold edge";
  EXPECT_GT(points_in(shot, 340, 222, 510, 260, white), 150) << "the victory title";
}

// Points of a monster's purple fur in the part of a floor shot round the
// walker (the left and middle of the view, clear of the buttons).
int monster_points_near_walker(const testshot::Shot& shot) {
  int n = 0;
  for (double y = 100; y < 470; y += 2)
    for (double x = 330; x < 700; x += 2) {
      const testshot::Rgb c = shot.at(x, y);
      n += c.b > c.r + 30 && c.b > c.g + 40 && c.r > c.g ? 1 : 0;
    }
  return n;
}

// Near one colour, by a few levels.
auto near(int r, int g, int b, int slack = 6) {
  return [=](testshot::Rgb c) { return std::abs(c.r - r) <= slack && std::abs(c.g - g) <= slack && std::abs(c.b - b) <= slack; };
}

// The shots the battle's taps took, each on its own pixels.
void expect_battle_shots(const std::string& dir) {
  const auto bar = near(17, 39, 50);
  const auto cell = near(87, 136, 174);
  const auto white = [](testshot::Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; };
  const auto orange = [](testshot::Rgb c) { return c.r > 200 && c.g > 150 && c.g < 215 && c.b < 100; };
  testshot::Shot shot;
  // The action menu: the bar across the bottom with its row of option
  // cells, the highlighted basic attack's title in orange above them.
  ASSERT_TRUE(shot.load(dir + "battle_menu.png"));
  EXPECT_GT(points_in(shot, 0, 420, 853, 480, bar), 5000) << "the action bar";
  EXPECT_GT(points_in(shot, 140, 420, 460, 480, cell), 1000) << "the option cells";
  EXPECT_GT(points_in(shot, 120, 386, 280, 406, orange), 80) << "the option's title";
  // The target page: the card's HP and AP bars full in their colours for
  // the enemy at full strength (140 units, every second point counted),
  // and no option cells.
  ASSERT_TRUE(shot.load(dir + "battle_target.png"));
  EXPECT_EQ(points_in(shot, 550, 441, 700, 443, near(255, 62, 84, 0)), 70) << "the card's HP bar";
  EXPECT_EQ(points_in(shot, 550, 461, 700, 463, near(94, 255, 74, 0)), 70) << "the card's AP bar";
  EXPECT_EQ(points_in(shot, 140, 420, 460, 480, cell), 0) << "no option cells on a target page";
  // The log strip with its white lines.
  ASSERT_TRUE(shot.load(dir + "battle_log.png"));
  EXPECT_GT(points_in(shot, 215, 385, 640, 475, bar), 8000) << "the log strip";
  EXPECT_GT(points_in(shot, 215, 385, 640, 475, white), 100) << "its lines";
  // The level-up panel with its orange labels over the team member's
  // panel, which shows its experience bar now.
  ASSERT_TRUE(shot.load(dir + "battle_level_up.png"));
  EXPECT_GT(points_in(shot, 265, 75, 510, 140, near(17, 40, 51)), 2000) << "the level-up panel";
  EXPECT_GT(points_in(shot, 265, 100, 510, 140, orange), 25) << "its stat labels";
  EXPECT_GT(points_in(shot, 160, 20, 370, 80, near(17, 40, 51)), 1500) << "the member's panel";
}

nlohmann::json dump_of(const std::string& dir) { return nlohmann::json::parse(testenv::read_file(dir + "state.json")); }

// The scripted walk into the tutorial floor's monster, to its end: the
// battle is won by taps on the action menu (every hit on the first floors
// is decisive) with the log tapped past, and the floor comes back from its
// files without that monster; the team's experience is in the dump and in
// the main set on the disk. The action menu, the target page with its
// card, the log, the panels and the level-up panel are seen on the way.
TEST(BattleRun, TheTutorialMonsterIsFoughtAndTheFloorComesBackWithoutIt) {
  const std::string dir = testenv::fresh_dir("battle_run_floor");
  ASSERT_EQ(playrun::run_game(dir, playrun::kFirstRunFrames, playrun::script_path("first_run.txt")), 0);
  ASSERT_EQ(playrun::run_game(dir, playrun::kHomeStepsFrames, playrun::script_path("home_first_steps.txt")), 0);
  ASSERT_EQ(playrun::run_game(dir, kMapWalkFrames, playrun::script_path("map_first_walk.txt")), 0);
  const nlohmann::json before = dump_of(dir);
  ASSERT_EQ(before["zorlet_team"].size(), 1u);
  const nlohmann::json member_before = before["zorlet_team"][0];
  // The same folder for runs that stop in the middle of the battle.
  const std::string mid_dir = testenv::fresh_dir("battle_run_floor_mid");
  const std::string attack_dir = testenv::fresh_dir("battle_run_floor_attack");
  for (const std::string& copy : {mid_dir, attack_dir})
    std::filesystem::copy(dir, copy, std::filesystem::copy_options::recursive |
                                         std::filesystem::copy_options::overwrite_existing);

  ASSERT_EQ(playrun::run_game(dir, kReturnFrames, floor_walk_with_battle_taps(dir),
                              "--shot " + std::to_string(kStageShotFrame) + ":battle_stage.png --shot " +
                                  std::to_string(kAttackShotFrame) + ":battle_attack.png --shot " +
                                  std::to_string(kBannerShotFrame) + ":battle_banner.png --shot " +
                                  std::to_string(kReturnShotFrame) + ":battle_return.png"),
            0);
  const nlohmann::json dump = dump_of(dir);
  EXPECT_EQ(dump["room"], "rm_GereratedLevel");
  EXPECT_EQ(dump["unknown_text_frames"], nlohmann::json::array());
  const nlohmann::json& battle = dump["battle"];
  // The attack animations change nothing the rules decide: the same
  // summary as when attacks only reported at their units.
  EXPECT_EQ(battle, nlohmann::json::parse(R"({"outcome":"won","rounds":1,"earned_exp":164,"dg_chara_bresult":1})"));
  EXPECT_EQ(battle["outcome"], "won") << battle;
  EXPECT_GE(battle["rounds"].get<int>(), 1);
  const double earned = battle["earned_exp"].get<double>();
  EXPECT_GT(earned, 0);
  EXPECT_EQ(battle["dg_chara_bresult"], 1);
  EXPECT_EQ(dump["battle_handover"]["dg_room_from"], "rm_GereratedLevel");

  // One monster fewer on the restored floor, the walker back on it.
  EXPECT_EQ(dump["floor"]["source"], "restored");
  EXPECT_EQ(dump["floor"]["monsters"].get<int>(), before["floor"]["monsters"].get<int>() - 1) << dump["floor"];
  EXPECT_NE(dump["walker"], nullptr);

  // The member gained the experience: more levels, or more EXP in its
  // level; it lives, with no status.
  ASSERT_EQ(dump["zorlet_team"].size(), 1u);
  const nlohmann::json member = dump["zorlet_team"][0];
  const int level = member["level"].get<int>(), level_before = member_before["level"].get<int>();
  EXPECT_TRUE(level > level_before ||
              (level == level_before && member["exp"].get<double>() == member_before["exp"].get<double>() + earned))
      << member_before << " -> " << member;
  EXPECT_GE(member["HP"].get<double>(), 1);
  EXPECT_EQ(member["statuses"], nlohmann::json::parse(R"({"confusion":0,"poison":0,"sleep":0,"paralysis":0})"));

  // The main set on the disk holds the same level and EXP.
  const std::string saved_data_dir = plat::data_dir();
  plat::set_data_dir(dir + "data");
  startup::reset_and_prepare_saved_game();
  ASSERT_EQ(startup::zl_game_load_all(), 1);
  const int id = member["id"].get<int>();
  EXPECT_EQ(creatures::zorlet_get_level(id), level);
  EXPECT_EQ(creatures::zorlet_get_stat(id, "EXP"), member["exp"].get<double>());
  EXPECT_EQ(creatures::zorlet_get_stat(id, "HP"), member["HP"].get<double>());
  plat::set_data_dir(saved_data_dir);
  plat::containers_reset();

  // The floor is drawn again: its dark walls, no white cover.
  plat::assets_load_manifests();
  testshot::Shot shot;
  ASSERT_TRUE(shot.load(dir + "battle_return.png"));
  int darkest = 255, dark_points = 0;
  for (double y = 60; y < 440; y += 20)
    for (double x = 20; x < 760; x += 20) {
      const testshot::Rgb c = shot.at(x, y);
      const int low = std::min({c.r, c.g, c.b});
      darkest = std::min(darkest, low);
      dark_points += low < 90 ? 1 : 0;
    }
  EXPECT_LT(darkest, 90) << "the walls are dark on the floor";
  EXPECT_GT(dark_points, 20) << "the floor, not a white or empty screen";
  // The monster fought stood two cells below the walker before the touch
  // and on its cell after; now none is near it.
  EXPECT_EQ(monster_points_near_walker(shot), 0);
  ASSERT_TRUE(shot.load(dir + "floor_walk_chest.png"));
  EXPECT_GT(monster_points_near_walker(shot), 50) << "the monster before the battle";

  // The stage: the member's red figure on the left, the enemy of the first
  // floors in its crystal look (its yellow recoloured in the crystal pink)
  // on the right, and both panels' red HP bars at the top.
  ASSERT_TRUE(shot.load(dir + "battle_stage.png"));
  const auto red = [](testshot::Rgb c) { return c.r > 200 && c.g < 120 && c.b < 120; };
  const auto pure_red = [](testshot::Rgb c) { return c.r > 200 && c.g < 120 && c.b < 80; };
  const auto yellow = [](testshot::Rgb c) { return c.r > 220 && c.g > 180 && c.b < 120; };
  const auto crystal_pink = [](testshot::Rgb c) { return c.r > 200 && c.g < 140 && c.b > 100; };
  EXPECT_GT(points_in(shot, 200, 200, 500, 360, red), 500) << "the member's figure";
  EXPECT_GT(points_in(shot, 500, 200, 760, 360, crystal_pink), 500) << "the enemy in its crystal look";
  EXPECT_EQ(points_in(shot, 500, 200, 760, 360, yellow), 0) << "no yellow left uncoloured";
  EXPECT_EQ(points_in(shot, 500, 200, 760, 360, pure_red), 0);
  EXPECT_GT(points_in(shot, 0, 58, 180, 70, red), 20) << "the member's panel";
  EXPECT_GT(points_in(shot, 540, 58, 760, 70, red), 20) << "the enemy's panel";

  expect_battle_shots(dir);
  expect_attack_and_banner_shots(dir);

  // Stopped while the level-up panel shows: the battle's step, the member
  // who chose, its option and target, and the log's lines on screen.
  ASSERT_EQ(playrun::run_game(mid_dir, kMidBattleFrames, floor_walk_with_battle_taps(mid_dir)), 0);
  const nlohmann::json mid = dump_of(mid_dir)["battle"];
  EXPECT_EQ(mid["step"], "log") << mid;
  EXPECT_EQ(mid["creature_turn"], 0);
  EXPECT_EQ(mid["current_option"], "basicAttack");
  EXPECT_EQ(mid["enemy_select"], 1);
  // Every attack animation has ended by then; the particles are counted.
  EXPECT_EQ(mid["effects"]["attacks"], 0) << mid;
  EXPECT_TRUE(mid["effects"]["particles"].is_number_integer()) << mid;
  EXPECT_EQ(mid["log_keys"], nlohmann::json::parse(R"(["bl_battle_win","bl_received_experience","bl_level_up"])"))
      << mid;

  // Stopped just after the log's shot, while the attack still plays on the
  // enemy: its object and its particles alive.
  ASSERT_EQ(playrun::run_game(attack_dir, kAttackDumpFrames, playrun::script_without_shots_from(floor_walk_with_battle_taps(attack_dir), kAttackDumpFrames)), 0);
  const nlohmann::json effects = dump_of(attack_dir)["battle"]["effects"];
  EXPECT_GE(effects["attacks"].get<int>(), 1) << effects;
  EXPECT_GE(effects["particles"].get<int>(), 1) << effects;
}

}  // namespace
