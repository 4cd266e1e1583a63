// A headless run into the shrine room of a shrine already prayed at: the
// hall is built and shown with its sculpture, carpet, lit pillars, reward
// chest and the walker in view, the loading cover lifted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/options.h"
#include "dungeon/map_rooms.h"
#include "frame/owner.h"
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

}  // namespace
