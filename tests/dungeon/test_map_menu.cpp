#include <set>
#include <string>
#include <vector>

#include "dungeon/hooks.h"
#include "dungeon/obj_map_menu.h"
#include "frame/boton_menu.h"
#include "frame/toasts.h"
#include "startup/save_io.h"
#include "tests/dungeon/panel_room.h"
#include "tests/dungeon/save_log.h"

namespace {

using dungeon::objMapMenu;
using maptest::PanelRoom;

class MapMenu : public PanelRoom, protected maptest::SaveLog {
 protected:
  void SetUp() override {
    PanelRoom::SetUp();
    name_texts({"s_game_saved", "s_game_not_saved", "s_locked", "s_save_game", "s_world_list"});
    start_save_log();
  }
  void TearDown() override {
    stop_save_log();
    PanelRoom::TearDown();
  }
  void frames_counted(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame_no;
      frames(1);
    }
  }
  // The menu opened with every tile ready.
  objMapMenu* open() {
    objMapMenu* m = dungeon::map_menu_open(owner->id);
    EXPECT_GT(frames_until([&] { return m->ok == 1 && buttons_ready(m->id); }), 0);
    return m;
  }
  void tap_at(double gx, double gy) { testroom::gui_tap(rt, [this](int n) { frames_counted(n); }, gx, gy); }
  void tap_save(objMapMenu* m) {
    frame::Boton* b = button(m->id, "mnSaveGame");
    ASSERT_NE(b, nullptr);
    tap_at(b->gui_x, b->gui_y);
    frames_counted(frames_for(4));
  }
  int toasts_saying(const std::string& text) { return maptest::toasts_saying(rt, text); }
  void clear_stage() {
    rt.each<frame::Boton>([&](frame::Boton& b) { rt.destroy(&b); });
    rt.each<objMapMenu>([&](objMapMenu& m) { rt.destroy(&m); });
    rt.each<frame::objFloatingInfo>([&](frame::objFloatingInfo& t) { rt.destroy(&t); });
    frames(1);
  }
};

// The six tiles: only the save tile is at full strength, the bottom row
// holds entries 0 and 1, and every row sits 80 units above the one below.
TEST_P(MapMenu, SixTilesInThreeRowsOfWhichOnlyTheSaveTileWorks) {
  objMapMenu* m = open();
  std::vector<frame::BotonMenu*> tiles;
  rt.each<frame::BotonMenu>([&](frame::BotonMenu& t) {
    if (t.myCTRL == m->id) tiles.push_back(&t);
  });
  ASSERT_EQ(tiles.size(), 6u);
  int full = 0;
  for (frame::BotonMenu* t : tiles) {
    full += t->alpha_factor == 1 ? 1 : 0;
    EXPECT_TRUE(t->gui_y == 365 || t->gui_y == 285 || t->gui_y == 205) << t->gui_y;
  }
  EXPECT_EQ(full, 1);
  frame::Boton* save = button(m->id, "mnSaveGame");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->gui_y, 365);
  EXPECT_GT(save->gui_x, rt.gui_width() / 2);
  EXPECT_EQ(button(m->id, "mnWorldList")->alpha_factor, 0.5);
}

// Saving writes the main set, then sends the uploads, and the backup set
// two units later; the tile is dimmed, so a second tap writes nothing, and
// a new opening of the menu saves again.
TEST_P(MapMenu, SavingWritesTheMainSetThenUploadsAndTheBackupTwoUnitsLater) {
  objMapMenu* m = open();
  tap_save(m);
  const int main_at = frame_of("savedata/profile");
  const int uploads_at = frame_of("uploads");
  const int backup_at = frame_of("savedata/profile_bk");
  ASSERT_GE(main_at, 0);
  EXPECT_EQ(uploads_at, main_at);
  EXPECT_EQ(backup_at - main_at, frames_for(2));
  // Every file of the main set is written before the uploads go out, and
  // every file of the backup set after them (the rescuers cache goes with
  // both).
  bool uploaded = false;
  for (const auto& e : events) {
    if (e.what == "uploads") uploaded = true;
    if (e.what.rfind("savedata/", 0) != 0) continue;
    EXPECT_EQ(uploaded, e.what.find("_bk") != std::string::npos) << e.what;
  }
  EXPECT_EQ(toasts_saying("s_game_saved"), 1);
  EXPECT_EQ(m->ok, 1);
  EXPECT_EQ(button(m->id, "mnSaveGame")->alpha_factor, 0.5);

  events.clear();
  tap_save(m);
  m->send_command("mnSaveGame");
  frames_counted(frames_for(4));
  EXPECT_EQ(events.size(), 0u);

  m->send_command("mnClose");
  clear_stage();
  objMapMenu* again = open();
  EXPECT_EQ(button(again->id, "mnSaveGame")->alpha_factor, 1);
  tap_save(again);
  EXPECT_EQ(count_of("uploads"), 1);
  EXPECT_EQ(count_of("savedata/profile_bk"), 1);
}

// A write that fails is told as start-up tells it, and never shown as
// saved; the menu takes taps again afterwards.
TEST_P(MapMenu, AFailedWriteIsNeverShownAsSaved) {
  const struct {
    const char* failing;
    bool backup_written;
  } cases[] = {
      {"savedata/profile", false},
      {"savedata/profile_bk", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failing);
    events.clear();
    failing = {c.failing};
    objMapMenu* m = open();
    tap_save(m);
    EXPECT_EQ(toasts_saying("s_game_saved"), 0);
    EXPECT_EQ(toasts_saying("s_game_not_saved"), 1);
    EXPECT_EQ(frame_of("savedata/profile_bk") >= 0, c.backup_written);
    EXPECT_EQ(m->ok, 1);
    clear_stage();
  }
}

// Which taps close the menu (answering the map "mnZLClose"): a plain tap
// below the status bar that no button took.
TEST_P(MapMenu, TapsAtTheStatusBarOrOnButtonsDoNotClose) {
  const struct {
    const char* name;
    double x, y;
    const char* button;
    bool drag;
    bool closes;
  } cases[] = {
      {"at GUI y 70", 60, 70, nullptr, false, false},
      {"at GUI y 20", 400, 20, nullptr, false, false},
      {"at GUI y 71", 60, 71, nullptr, false, true},
      {"on empty space", 420, 430, nullptr, false, true},
      {"a drag", 60, 300, nullptr, true, false},
      {"the close button", 0, 0, "mnClose", false, true},
      // The status bar counts a release over any button as used, a dimmed
      // tile's too.
      {"a dimmed tile", 0, 0, "mnWorldList", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    owner->got.clear();
    objMapMenu* m = open();
    if (c.button) tap_button(m->id, c.button);
    else if (c.drag) drag_gui(c.x, c.y, c.x + 80, c.y + 60, 8);
    else tap_gui(c.x, c.y);
    EXPECT_EQ(m->closing(), c.closes);
    EXPECT_EQ(owner->got == std::vector<std::string>{"mnZLClose"}, c.closes);
    EXPECT_TRUE(events.empty());
    clear_stage();
  }
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, MapMenu, ::testing::Values(60, 20));

}  // namespace
