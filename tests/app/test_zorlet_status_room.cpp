/*
 * Runs the whole app headless for three frames in a one-instance room and judges the result from a
 * screenshot. The probe builds its creature when it is created and then reads it back through the
 * record functions on every GUI draw, so creation, text lookup, fonts and drawing are tested
 * together. The test must load the texts and register the probe and the room before the run, and
 * it counts pixels by colour afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/driver.h"
#include "app/options.h"
#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_lists.h"
#include "creatures/zorlet_record.h"
#include "frame/fonts.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "platform/textfile.h"
#include "tests/support/english_texts.h"
#include "tests/support/test_env.h"

namespace {

// Creates a Zorlet, hatches it, raises it a few levels and shows its status
// in the game's text style.
class objZorletStatusProbe : public plat::Instance {
 public:
  ZL_KIND(objZorletStatusProbe)
  int zorlet = -1;
  void on_create() override {
    // The kind table and the containers come first, because zorlet_new and the list read below
    // depend on them.
    creatures::zorlets_load();
    creatures::create_containers();
    creatures::zorlet_new(plat::Value(3), plat::Value(0));
    // A new Zorlet goes to the front of the list, so entry 0 is the one just made.
    zorlet = static_cast<int>(plat::list_get(creatures::state().zorlet_list)->at(0).real());
    creatures::zorlet_set_stat(zorlet, "stage", 0);
    // Four level-ups on top of level 1 give level 5.
    creatures::zorlet_levelup(zorlet, 4);
  }
  void on_draw_gui() override {
    using frame::draw_onbar;
    // Fills the whole GUI first; drawn any later, it would cover the text.
    plat::draw::rect(0, 0, plat::rt().gui_width(), plat::rt().gui_height(), frame::state().palette.color_back);
    frame::draw_set_font(frame::font_of(frame::FontRole::Title));
    frame::draw_onbar_color(40, 40, creatures::zorletkind_get_name(creatures::zorlet_get_kind(zorlet)),
                            frame::state().palette.color_orange);
    frame::draw_set_font(frame::font_of(frame::FontRole::Body));
    const int lv = creatures::zorlet_get_level(zorlet);
    draw_onbar(40, 100, "Lv. " + std::to_string(lv) + "   " + frame::system_string_stage(0));
    draw_onbar(40, 140, frame::system_get_type_string(creatures::zorlet_get_type(zorlet)));
    draw_onbar(40, 180, "HP " + plat::Value(creatures::zorlet_get_stat(zorlet, "maxHP")).str());
    draw_onbar(40, 220, frame::system_string_get("s_physical") + " / " + frame::system_string_get("s_mental"));
  }
};

TEST(ZorletStatusRoom, TheHeadlessDriverShowsACreatedZorletsStatus) {
  testenv::load_english_texts();
  EXPECT_NE(frame::system_string_get("s_physical"), "????");
  // The room places the probe by its name, so the kind has to be registered before the run.
  plat::kind_register<objZorletStatusProbe>();
  plat::RoomDef r;
  r.name = "rmZorletStatusTest";
  r.width = 854;
  r.height = 480;
  r.view = plat::View{0, 0, 854, 480, 0, true};
  r.instances.push_back(plat::PlacedInstance{"objZorletStatusProbe", 0, 0, 1, 1, 0, {}});
  // GUI and surface get the same size, so one GUI unit is one screenshot pixel.
  r.creation_code = [](plat::Runtime& rt) {
    rt.set_gui_size(854, 480);
    rt.set_surface_size(854, 480);
  };
  plat::room_add(r);
  const std::string dir = testenv::fresh_dir("zorlet_status");
  app::Options o;
  o.headless = true;
  o.frames = 3;
  o.seed = 7;
  o.room = "rmZorletStatusTest";
  o.data_dir = dir + "data";
  o.shots.emplace_back(2, dir + "status.png");
  const std::string game_dir = plat::game_dir();
  // Forgets earlier failed lookups, so the check after the run sees only those of its own frames.
  frame::clear_unknown_text_frames();
  ASSERT_EQ(app::run(o), 0);
  plat::set_game_dir(game_dir);
  // The stage name, the type and the attack kinds all have their texts.
  EXPECT_TRUE(frame::unknown_text_frames().empty());
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(plat::image_read_rgba(dir + "status.png", px, w, h));
  // Orange title text and white body text over the dark background, each
  // with its black shadow.
  int orange = 0, white = 0, black = 0;
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    const uint8_t* p = &px[i];
    // The three ranges cannot overlap: a pixel of F8 C8 20 counts as orange, F8 F8 F8 as white,
    // and a blended 80 80 80 as none.
    if (p[0] > 0xF0 && p[1] > 0xB8 && p[1] < 0xD8 && p[2] < 0x60) ++orange;
    if (p[0] > 0xF0 && p[1] > 0xF0 && p[2] > 0xF0) ++white;
    if (p[0] < 0x08 && p[1] < 0x08 && p[2] < 0x08) ++black;
  }
  EXPECT_GT(orange, 40);
  EXPECT_GT(white, 200);
  EXPECT_GT(black, 200);
}

}  // namespace
