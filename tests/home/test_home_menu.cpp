#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/boton_menu.h"
#include "frame/hooks.h"
#include "frame/toasts.h"
#include "home/obj_refuge_menu.h"
#include "platform/datetime.h"
#include "startup/save_io.h"
#include "tests/dungeon/save_log.h"
#include "tests/home/home_room.h"
#include "tests/support/shot_pixels.h"

namespace {

using hometest::HomeRoom;
namespace flags = startup::flags;

constexpr const char* kMainSetFile = "savedata/profile";
constexpr const char* kBackupSetFile = "savedata/profile_bk";

class HomeMenu : public HomeRoom, protected maptest::SaveLog {
 protected:
  void SetUp() override {
    HomeRoom::SetUp();
    start();
  }
  void TearDown() override {
    stop_save_log();
    frame::hooks() = frame::Hooks{};
    home::set_festival_screen_opener(nullptr);
    HomeRoom::TearDown();
  }
  // A player past the first steps, at home, with the save log running.
  void start() {
    for (const char* key : {"s_save_game", "s_save_game_desc", "s_locked", "s_locked_desc", "s_galas", "s_galas_desc",
                            "s_galas_soon", "s_game_saved", "s_game_not_saved"})
      frame::zl_map_add(frame::state().db_system_strings, key, key);
    add_member(0, true);
    set_flags({flags::kTutorial0, flags::kTutorial1, flags::kTutorial2, flags::kTutorial3});
    start_save_log();
  }
  // Frames counted into the save log's clock.
  void counted(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame_no;
      frames(1);
    }
  }
  home::objRefugeMenu* menu() const { return rt.first<home::objRefugeMenu>(); }
  // Opens the menu by the home's button and waits until it takes taps.
  void open_menu() {
    ASSERT_GT(frames_until([this] { return button("mnMenu") != nullptr; }), 0);
    tap_when_ready(button("mnMenu")->id);
    ASSERT_NE(menu(), nullptr);
    ASSERT_GT(frames_until([this] {
                const frame::Boton* s = tile("mnSaveGame");
                return menu()->ok == 1 && s && s->ok == 1;
              }),
              0);
  }
  frame::Boton* tile(const std::string& command) const {
    frame::Boton* found = nullptr;
    const home::objRefugeMenu* m = menu();
    const_cast<plat::Runtime&>(rt).each<frame::Boton>([&](frame::Boton& b) {
      if (m && b.myCTRL == m->id && b.command() == command && !b.vanishing()) found = &b;
    });
    return found;
  }
  void tap_tile(const std::string& command) {
    frame::Boton* b = tile(command);
    ASSERT_NE(b, nullptr) << command;
    rt.input().pointer_move(0, b->gui_x, b->gui_y);
    rt.input().pointer_press(0, b->gui_x, b->gui_y);
    counted(1);
    rt.input().pointer_release(0, b->gui_x, b->gui_y);
    counted(1);
  }
  int saying(const std::string& text) { return maptest::toasts_saying(rt, text); }
};

// The save tile writes the main set, forces the uploads, writes the
// backup set two units later and shows "s_game_saved" once; the tile is
// then dimmed and a second tap writes nothing until the menu is opened
// again.
TEST_P(HomeMenu, SavingWritesBothSetsOnceAndDimsTheTile) {
  struct Case {
    const char* name;
    int festival;
  };
  for (const Case& c : {Case{"no festival joined", -1}, Case{"festival 3 joined", 3}}) {
    SCOPED_TRACE(c.name);
    new_home_game();
    start();
    frame::state().current_dateevent = c.festival;
    // A festival that lasts beyond the test.
    frame::state().festival_map = plat::map_create();
    frame::zl_map_add(frame::state().festival_map, std::to_string(c.festival) + "_time_end",
                      plat::datetime_utc_now() + 10);
    enter();
    open_menu();
    events.clear();
    frame_no = 0;
    tap_tile("mnSaveGame");
    const int saved_at = frame_of(kMainSetFile);
    ASSERT_GE(saved_at, 0);
    std::vector<std::string> uploads;
    for (const auto& e : events)
      if (e.what == "uploads") uploads.push_back(e.what);
    EXPECT_EQ(uploads, std::vector<std::string>{"uploads"}) << "forced once, with the main set";
    EXPECT_EQ(menu()->ok, 0) << "nothing closes the menu between the two sets";
    EXPECT_EQ(frame_of(kBackupSetFile), -1);
    counted(static_cast<int>(4 / unit()) + 1);
    EXPECT_EQ(frame_of(kBackupSetFile) - saved_at, static_cast<int>(std::ceil(2 / unit()))) << "two units later";
    EXPECT_EQ(saying("s_game_saved"), 1);
    EXPECT_EQ(menu()->ok, 1);
    EXPECT_LT(tile("mnSaveGame")->alpha_factor, 1) << "dimmed";

    events.clear();
    tap_tile("mnSaveGame");
    counted(static_cast<int>(4 / unit()) + 1);
    EXPECT_EQ(count_of(kMainSetFile) + count_of(kBackupSetFile), 0) << "a dimmed tile saves nothing";
    EXPECT_EQ(saying("s_game_saved"), 1);
  }
}

// A save of which either set was not written whole never shows
// "s_game_saved"; it is told as start-up tells a failed save.
TEST_P(HomeMenu, AFailedSaveIsToldAndNeverShownAsSaved) {
  const struct {
    const char* failing;
    bool saved;
  } cases[] = {{nullptr, true}, {kMainSetFile, false}, {kBackupSetFile, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failing ? c.failing : "all written");
    new_home_game();
    start();
    failing.clear();
    if (c.failing) failing.insert(c.failing);
    enter();
    open_menu();
    tap_tile("mnSaveGame");
    counted(static_cast<int>(4 / unit()) + 1);
    EXPECT_EQ(saying("s_game_saved"), c.saved ? 1 : 0);
    EXPECT_EQ(saying("s_game_not_saved"), c.saved ? 0 : 1);
  }
}

// A tap in the status bar's strip (GUI y 70 or less) or on a locked tile
// keeps the menu; a tap on the backdrop below it closes the menu, which
// clears its memory and gives the home its main buttons back.
TEST_P(HomeMenu, WhichTapsCloseTheMenu) {
  enter();
  open_menu();
  for (double y : {70.0, 40.0}) {
    tap_gui(rt.gui_width() / 2, y);
    frames(3);
    EXPECT_FALSE(menu()->closing()) << "a tap at GUI y " << y;
  }
  const frame::Boton* locked = tile("none");
  ASSERT_NE(locked, nullptr);
  tap_gui(locked->gui_x, locked->gui_y);
  frames(3);
  EXPECT_FALSE(menu()->closing()) << "a locked tile";

  tap_gui(rt.gui_width() / 2, 71);
  frames(3);
  EXPECT_TRUE(menu() == nullptr || menu()->closing()) << "a tap at GUI y 71";
  ASSERT_GT(frames_until([this] { return button("mnMenu") != nullptr; }), 0);
  EXPECT_EQ(frame::state().dg_rightMenu_last_return, "none");
  ASSERT_GT(frames_until([this] { return menu() == nullptr; }), 0);
}

// The festival tile: shut, with its reason, while no festival screen is
// given; given one, the tile opens it over the invisible menu and the
// memory remembers it, so that coming home opens both again; the festival
// screen's answer shows the menu with a fresh save tile; closing the menu
// clears the memory.
TEST_P(HomeMenu, TheFestivalTileAndTheMenuMemory) {
  enter();
  open_menu();
  const auto* shut = dynamic_cast<frame::BotonMenu*>(tile("mnGalas"));
  ASSERT_NE(shut, nullptr);
  EXPECT_LT(shut->alpha_factor, 1);
  EXPECT_EQ(shut->sub_text, "s_galas_soon");

  static std::vector<plat::InstanceId> opened;
  opened.clear();
  home::set_festival_screen_opener([](plat::InstanceId m, const std::string& answer) {
    opened.push_back(m);
    EXPECT_EQ(answer, "mnRestart");
  });
  new_home_game();
  start();
  frame::state().dg_rightMenu_last_return = "mnGalas";
  rt.start_room(startup::kRoomRefuge);
  home_ = rt.first<home::CTRLRefugio>();
  units(150);
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(opened, std::vector<plat::InstanceId>{menu()->id}) << "the memory opens the festival screen at once";
  EXPECT_EQ(menu()->alpha, 0) << "the menu stays invisible under it";
  EXPECT_EQ(tile("mnSaveGame"), nullptr);

  menu()->send_command("mnRestart");
  ASSERT_GT(frames_until([this] { return tile("mnSaveGame") && tile("mnSaveGame")->ok == 1; }), 0);
  EXPECT_EQ(menu()->alpha, 1);
  EXPECT_EQ(frame::state().dg_rightMenu_last_return, "mnGalas");
  tap_tile("mnSaveGame");
  counted(static_cast<int>(4 / unit()) + 1);
  EXPECT_LT(tile("mnSaveGame")->alpha_factor, 1);

  tap_tile("mnGalas");
  EXPECT_EQ(opened.size(), 2u);
  menu()->send_command("mnRestart");
  ASSERT_GT(frames_until([this] { return tile("mnSaveGame") && tile("mnSaveGame")->ok == 1; }), 0);
  EXPECT_EQ(tile("mnSaveGame")->alpha_factor, 1) << "laid out anew, the save tile works again";

  tap_tile("mnClose");
  frames(2);
  EXPECT_EQ(frame::state().dg_rightMenu_last_return, "none");
}

// The open menu on screen: the backdrop over the home in its colour, the
// save tile's icon on its tile, the shut festival tile dimmed.
TEST_P(HomeMenu, TheMenuShowsItsTilesOverTheBackdrop) {
  enter();
  const testshot::Shot shot = testshot::shot_of_frames(rt, "home_menu_shot", 854, 480, [this] {
    open_menu();
    units(20);
  });
  const frame::Boton* save = tile("mnSaveGame");
  ASSERT_NE(save, nullptr);
  EXPECT_TRUE(testshot::shows_picture(shot, {"spr_icon_save", 0, save->gui_x - 108, save->gui_y, 0.375, 0.375}))
      << "the save icon";
  // The backdrop's blue beside the tiles, below the status bar.
  const testshot::Rgb beside = shot.at(20, 200);
  EXPECT_GT(beside.b, beside.r + 40);
  // The shut festival tile is fainter than the save tile below it (a spot
  // of each tile's ground below its texts).
  auto from_backdrop = [&](double x, double y) {
    const testshot::Rgb p = shot.at(x, y);
    return std::abs(p.r - beside.r) + std::abs(p.g - beside.g) + std::abs(p.b - beside.b);
  };
  EXPECT_LT(from_backdrop(save->gui_x - 60, save->gui_y - 80 + 26) + 60,
            from_backdrop(save->gui_x - 60, save->gui_y + 26));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HomeMenu, ::testing::Values(60, 20));

}  // namespace
