// Headless runs into the shrine room. Of a shrine already prayed at: the
// hall is built and shown with its sculpture, carpet, lit pillars, reward
// chest and the walker in view, the loading cover lifted. Of one never
// prayed at: the dark pillars are lit by the first prayer's scene, and the
// healing flash whitens the whole screen once the tear's talk box is read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/options.h"
#include "dungeon/ctrl_dungeon.h"
#include "dungeon/map_rooms.h"
#include "frame/owner.h"
#include "frame/owner_answer.h"
#include "frame/talk_box.h"
#include "gamedata/state.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/ctrl_init.h"
#include "startup/rooms.h"
#include "tests/app/play_run.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"

namespace {

// The frames of the run: the prayer, the pillars risen, the flash at full.
constexpr uint64_t kPrayFrame = 200;
constexpr uint64_t kDarkShot = 190;
constexpr uint64_t kLitShot = kPrayFrame + 500;
constexpr uint64_t kTearReadFrame = kPrayFrame + 760;
// The flash is full 30 units after the box is read and 10 more of fading in.
constexpr uint64_t kFlashShot = kTearReadFrame + 40;
// Within this of white: the flash at four fifths or more over anything.
constexpr testshot::Rgb kWhite{255, 255, 255};
constexpr int kFlashSlack = 55;

// Loads the game and its texts, marks shrine 3 as prayed at and goes to
// its room, as the floor entry does on floor 25.
class objShrineProbe : public frame::Owner {
 public:
  ZL_KIND(objShrineProbe)
  void on_create() override { startup::prepare_saved_game(id); }
  void on_user_event(int n) override {
    if (n != 10 || valueReturn.str() != "mnSystemStringsLoaded") return;
    gamedata::state().current_shrine_id = 3;
    startup::control_var_set(startup::flags::shrine_enabled(3), plat::Value(1));
    plat::rt().goto_room(dungeon::kRoomShrine);
  }
};

// Loads the game and its texts and enters the room of shrine 2, never
// prayed at; it stays to pray once play has started and to read the
// tear's talk box.
class objPrayerProbe : public frame::Owner {
 public:
  ZL_KIND(objPrayerProbe)
  void on_create() override {
    persistent = true;
    startup::prepare_saved_game(id);
  }
  void on_user_event(int n) override {
    if (n != 10 || valueReturn.str() != "mnSystemStringsLoaded") return;
    gamedata::state().current_shrine_id = 2;
    plat::rt().goto_room(dungeon::kRoomShrine);
  }
  void on_step() override {
    plat::Runtime& rt = plat::rt();
    dungeon::CTRL_Dungeon* ctrl = dungeon::dungeon_controller();
    if (rt.frame_number() == kPrayFrame && ctrl) {
      ctrl->send_command("mnPrayDuvaverar");
      ctrl->send_command("mnPrayDuvaverar2");
    }
    auto* dialog = rt.first<frame::objBasicDialog>();
    if (rt.frame_number() == kTearReadFrame && dialog && dialog->myValueReturn == "mnTearGot") {
      // Read at once: the box goes with its words.
      if (auto* log = rt.get<frame::TextLog>(dialog->myLog)) {
        for (const plat::InstanceId word : log->word_objects()) rt.destroy(word);
        rt.destroy(log);
      }
      const plat::InstanceId owner = dialog->myCTRL;
      rt.destroy(dialog);
      frame::answer_owner(owner, "mnTearGot");
    }
  }
};

// Pixels of the shot within a few levels of a colour.
int count_colour(const testshot::Shot& shot, testshot::Rgb want, int tolerance) {
  int n = 0;
  for (double y = 0; y < 480; y += 1)
    for (double x = 0; x < shot.gui_width(); x += 1) {
      const testshot::Rgb c = shot.at(x, y);
      n += std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
    }
  return n;
}

TEST(ShrineRoomRun, TheHallIsShownWithItsSculptureLitPillarsAndChest) {
  plat::kind_register<objShrineProbe>();
  plat::room_add(startup::screen_room("rmShrineProbe", objShrineProbe::kKindName));
  const std::string dir = testenv::fresh_dir("shrine_room");
  app::Options o = playrun::room_run_options(dir, "rmShrineProbe", 200);
  o.shots.emplace_back(190, dir + "shrine.png");
  const std::string dump = playrun::run_in_process(o);
  ASSERT_NE(dump, "") << "the run failed or showed an unknown text key";
  EXPECT_NE(dump.find("\"room\": \"rm_Sanctuary\""), std::string::npos) << dump;

  testshot::Shot shot;
  ASSERT_TRUE(shot.load(dir + "shrine.png"));
  const struct {
    const char* what;
    testshot::Rgb colour;
    int at_least;
  } looks[] = {
      {"the carpet", {150, 52, 84}, 1500},
      {"the floor slabs", {190, 184, 211}, 8000},
      {"the sculpture's marble", {214, 210, 232}, 900},
      {"the reward chest", {124, 96, 214}, 300},
      {"the lit pillars' stone", {230, 230, 250}, 7000},
  };
  for (const auto& l : looks) EXPECT_GE(count_colour(shot, l.colour, 6), l.at_least) << l.what;
}

TEST(ShrinePrayerRun, ThePrayerLightsThePillarsAndEndsInTheHealingFlash) {
  plat::kind_register<objPrayerProbe>();
  plat::room_add(startup::screen_room("rmPrayerProbe", objPrayerProbe::kKindName));
  const std::string dir = testenv::fresh_dir("shrine_prayer");
  app::Options o = playrun::room_run_options(dir, "rmPrayerProbe", static_cast<int>(kFlashShot + 5));
  o.shots.emplace_back(kDarkShot, dir + "dark.png");
  o.shots.emplace_back(kLitShot, dir + "lit.png");
  o.shots.emplace_back(kFlashShot, dir + "flash.png");
  const std::string dump = playrun::run_in_process(o);
  ASSERT_NE(dump, "") << "the run failed or showed an unknown text key";
  EXPECT_NE(dump.find("\"room\": \"rm_Sanctuary\""), std::string::npos) << dump;

  const testshot::Rgb lit_stone{230, 230, 250};
  testshot::Shot dark, lit, flash;
  ASSERT_TRUE(dark.load(dir + "dark.png"));
  ASSERT_TRUE(lit.load(dir + "lit.png"));
  ASSERT_TRUE(flash.load(dir + "flash.png"));
  EXPECT_LT(count_colour(dark, lit_stone, 6), 2000) << "the pillars are dark before the prayer";
  EXPECT_GE(count_colour(lit, lit_stone, 6), 7000) << "and lit by the prayer's scene";
  const int screen = static_cast<int>(flash.gui_width() * 480);
  EXPECT_GE(count_colour(flash, kWhite, kFlashSlack), screen * 98 / 100) << "the flash covers the screen";
  EXPECT_LT(count_colour(lit, kWhite, kFlashSlack), screen / 2);
}

}  // namespace
