/*
 * Fills in a sample game, registers the startup fields with the platform's state dump, and reads
 * the dump back through a JSON parser. Each test changes the state after the fields are registered
 * and then calls dump(), so the fields have to read the state at the time of the dump and not when
 * they were added. Parsing also checks that the output is valid JSON, quotes in names and infinite
 * times included.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "platform/assets.h"
#include "platform/device.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "platform/state_dump.h"
#include "startup/control_flags.h"
#include "startup/state_dump_fields.h"
#include "tests/startup/save_test.h"

namespace {

// The dump of a sample game, read back as JSON.
class StateDump : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    fill_sample_state(0);
    startup::add_state_dump_fields();
  }
  // The fields are registered by name with the platform, not held by the fixture, so they are
  // taken out one by one. A field added to add_state_dump_fields needs its key here too, or it may
  // show up in later tests.
  void TearDown() override {
    for (const char* key : {"error_loading_saved_data_init", "coins", "magmarocks", "chromacrystals", "hearts",
                            "zorlet_count", "zorlet_team", "rescuer", "flags", "camera", "unknown_text_frames"})
      plat::state_dump_remove(key);
    SaveTest::TearDown();
  }
  static nlohmann::json dump() { return nlohmann::json::parse(plat::state_dump_json()); }
};

TEST_F(StateDump, FlagsAreTheControlFlagsByNameWithTheirValues) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, plat::Value>> set;
    const char* json;
  } cases[] = {
      {"none", {}, "{}"},
      {"numbers and a text, in the order first set",
       {{"g_tutorial_1", plat::Value(1)}, {"g_tutorial_0", plat::Value(1)}, {"g_place", plat::Value("cave")},
        {"g_tutorial_1", plat::Value(2.5)}},
       R"({"g_tutorial_1":2.5,"g_tutorial_0":1,"g_place":"cave"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting afresh leaves no flags set, which the first case needs for its {}. In the second
    // case g_tutorial_1 is set twice and must appear once, with the later value 2.5.
    start_up();
    for (const auto& [name, value] : c.set) startup::control_var_set(name, value);
    const nlohmann::json flags = dump().at("flags");
    EXPECT_EQ(flags, nlohmann::json::parse(c.json));
    // The equality above treats 1 and 1.0 as the same number. Their texts differ, so this line
    // also catches a whole number written with a fraction.
    EXPECT_EQ(flags.dump(), nlohmann::json::parse(c.json).dump());
  }
}

TEST_F(StateDump, EachTeamMemberHasItsNameAndLastMeal) {
  const std::vector<int> team = creatures::team_ids();
  ASSERT_EQ(team.size(), 2u);
  for (int id : team) creatures::zorlet_set_stat(id, "stage", 0);
  creatures::zorlet_set_text(team[0], "name", "Pip \"the brave\"");
  creatures::zorlet_set_stat(team[0], "food_time", 46021.75);
  creatures::zorlet_set_text(team[1], "name", "Tok");
  creatures::zorlet_set_stat(team[1], "food_time", std::numeric_limits<double>::infinity());
  const nlohmann::json members = dump().at("zorlet_team");
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].at("id"), team[0]);
  EXPECT_EQ(members[0].at("name"), "Pip \"the brave\"");
  EXPECT_EQ(members[0].at("food_time"), 46021.75);
  EXPECT_EQ(members[1].at("name"), "Tok");
  // JSON has no infinity: an unreadable time reads null, and the dump parses.
  EXPECT_TRUE(members[1].at("food_time").is_null());
}

TEST_F(StateDump, CameraIsTheStatusBarsTargetOrNullWithoutOne) {
  plat::Runtime rt;
  plat::set_display_size(1920, 1080);
  plat::RoomDef r;
  r.name = "rmDumpCamera";
  r.width = 2000;
  r.height = 240;
  r.view = plat::View{0, 0, 240 * 16.0 / 9.0, 240, 0, true};
  plat::room_add(r);
  rt.start_room("rmDumpCamera");
  EXPECT_TRUE(dump().at("camera").is_null());
  rt.create<frame::objAlarm>(0, 0);
  frame::objMenuBar* bar = rt.create<frame::objMenuBar>(0, 0);
  // The view is about 426.7 wide in a room of 2000, so a centre of 900 is far from both edges and
  // holding the view inside the room would not move it. View and room are both 240 high, which
  // puts the vertical centre at 120.
  frame::set_camera_abs(900);
  const nlohmann::json camera = dump().at("camera");
  EXPECT_EQ(camera.at("x"), 900);
  EXPECT_EQ(camera.at("x"), bar->centro_camara);
  EXPECT_EQ(camera.at("y"), bar->centro_camara_v);
  EXPECT_EQ(camera.at("y"), 120);
  plat::assets_release_gpu();
}

}  // namespace
