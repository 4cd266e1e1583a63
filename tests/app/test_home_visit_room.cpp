#include <gtest/gtest.h>

#include <string>

#include "app/driver.h"
#include "app/options.h"
#include "frame/keyed_map.h"
#include "frame/owner.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites.h"
#include "home/ctrl_refugio.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/ctrl_init.h"
#include "startup/rooms.h"
#include "startup/state.h"
#include "tests/app/play_run.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"

namespace {

using testshot::Placed;
using testshot::shows_face;

// Prepares a game with its texts, as a rescuer card leaves a visit (a team
// of two, the visited rescuer's name and avatar, the way back), and enters
// the home.
class objVisitProbe : public frame::Owner {
 public:
  ZL_KIND(objVisitProbe)
  void on_create() override { startup::prepare_saved_game(id); }
  void on_user_event(int n) override {
    if (n != 10 || valueReturn.str() != "mnSystemStringsLoaded") return;
    auto& st = startup::state();
    st.refuge_visit_id = 12;
    st.current_rescuer_team = plat::map_create();
    frame::zl_map_add(st.current_rescuer_team, "team_zorlets", 2);
    for (int i = 0; i < 2; ++i) {
      frame::zl_map_add(st.current_rescuer_team, std::to_string(i) + "_kind", 2 + i);
      frame::zl_map_add(st.current_rescuer_team, std::to_string(i) + "_stage", 0);
    }
    startup::battle_handover().rival_rescuer_name = "Kiri";
    st.rival_rescuer_avatar = 4;
    startup::battle_handover().dg_room_from = startup::kRoomRefuge;
    plat::rt().goto_room(startup::kRoomRefuge);
  }
};

// A visit shows the visited team, the banner at the top right with its
// orange title, and the back button alone at the bottom left.
TEST(HomeVisitRoom, AVisitShowsTheBannerAndTheBackButton) {
  plat::kind_register<objVisitProbe>();
  plat::RoomDef r = startup::screen_room("rmHomeVisitTest", objVisitProbe::kKindName);
  plat::room_add(r);
  const std::string dir = testenv::fresh_dir("home_visit");
  app::Options o;
  o.headless = true;
  o.frames = 160;
  o.seed = 7;
  o.clock = "2026-01-05T10:00:00Z";
  o.room = "rmHomeVisitTest";
  o.data_dir = dir + "data";
  o.dump_state = dir + "state.json";
  o.shots.emplace_back(150, dir + "visit.png");
  const std::string game_dir = plat::game_dir();
  frame::clear_unknown_text_frames();
  ASSERT_EQ(app::run(o), 0);
  plat::set_game_dir(game_dir);
  EXPECT_TRUE(frame::unknown_text_frames().empty());
  const std::string dump = testenv::read_file(dir + "state.json");
  EXPECT_NE(dump.find("\"room\": \"rm_Refuge\""), std::string::npos) << dump;

  plat::assets_load_manifests();
  testshot::Shot shot;
  ASSERT_TRUE(shot.load(dir + "visit.png"));
  const double w = shot.gui_width();
  EXPECT_TRUE(shows_face(shot, Placed{frame::ui_sprites::kButton, 0, 40, 440, 0.5, 0.5}, 0, 25,
                         playrun::kFaceTolerance))
      << "the back button";
  EXPECT_FALSE(shows_face(shot, Placed{"spr_button_mm", 0, w - 40, 440, 0.5, 0.5}, 0, 25, playrun::kFaceTolerance))
      << "no right-hand column";
  // The banner's title: orange text inside the plate's upper half.
  int orange = 0;
  for (double x = w - 280; x < w; x += 1)
    for (double y = 45; y < 72; y += 1) {
      const testshot::Rgb c = shot.at(x, y);
      if (c.r > 0xE0 && c.g > 0xB0 && c.g < 0xE0 && c.b < 0x70) ++orange;
    }
  EXPECT_GT(orange, 20);
}

}  // namespace
