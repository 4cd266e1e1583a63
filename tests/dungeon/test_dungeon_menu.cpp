#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "dungeon/floor_entry.h"
#include "dungeon/floor_files.h"
#include "dungeon/obj_dungeon_menu.h"
#include "frame/boton_menu.h"
#include "frame/boton_txt.h"
#include "frame/loading_screen.h"
#include "frame/message.h"
#include "frame/toasts.h"
#include "platform/textfile.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/save_io.h"
#include "startup/strings_loader.h"
#include "tests/dungeon/floor_overlay_room.h"
#include "tests/dungeon/save_log.h"
#include "tests/support/shot_pixels.h"

namespace {

using dungeon::objDungeonMenu;

namespace fs = std::filesystem;

class DungeonMenuTest : public floortest::FloorOverlayRoom, protected maptest::SaveLog {
 protected:
  void SetUp() override {
    FloorOverlayRoom::SetUp();
    name_texts({"s_teleport", "s_teleport_desc", "s_teleport_desc_no", "s_save_game", "s_save_game_desc",
                "s_back_to_1st_floor", "s_back_to_1st_floor_desc", "s_locked", "s_locked_desc", "s_game_saved",
                "s_game_not_saved", "s_shrine_floor", "s_currently_in", "level_name_w0_lv1", "s_current_floor",
                "s_floor_record", "s_session_eggs", "s_total_eggs"});
    start_save_log();
  }
  void TearDown() override {
    stop_save_log();
    FloorOverlayRoom::TearDown();
  }

  // The dungeon's progress as the floor was entered.
  void on_floor(int floor, int shrine = -1) {
    auto& gs = gamedata::state();
    gs.dungeon_floor[0] = floor;
    gs.dungeon_floor_record[0] = std::max(floor, 9);
    gs.dungeon_upstairs[0] = 0;
    gs.dungeon_check_shrine[0] = shrine >= 0 ? 1 : 0;
    gs.dungeon_session_eggs[0] = 4;
    gamedata::state().current_shrine_id = shrine;
    dungeon::state().dungeon_objects_map = plat::map_create();
  }

  // Frames counted, noting the frame the floor's objects file appeared.
  void frames_counted(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame_no;
      const bool had = objects_file();
      frames(1);
      if (!had && objects_file()) record("objects file");
    }
  }
  static bool objects_file() { return plat::file_exists(dungeon::objects_file_name(0)); }
  void tap_at(double gx, double gy) { testroom::gui_tap(rt, [this](int n) { frames_counted(n); }, gx, gy); }

  objDungeonMenu* open() {
    objDungeonMenu* m = dungeon::dungeon_menu_open(owner->id);
    EXPECT_GT(frames_until([&] { return m->ok == 1 && buttons_ready(m->id); }), 0);
    return m;
  }
  std::vector<frame::BotonMenu*> tiles(objDungeonMenu* m) {
    std::vector<frame::BotonMenu*> out;
    rt.each<frame::BotonMenu>([&](frame::BotonMenu& t) {
      if (t.myCTRL == m->id && !t.vanishing()) out.push_back(&t);
    });
    return out;
  }
  frame::BotonMenu* tile(objDungeonMenu* m, const std::string& command) {
    return dynamic_cast<frame::BotonMenu*>(button(m->id, command));
  }
  // Taps a tile and waits until what it opened is ready.
  void press(objDungeonMenu* m, const std::string& command) {
    frame::Boton* b = button(m->id, command);
    ASSERT_NE(b, nullptr) << command;
    tap_at(b->gui_x, b->gui_y);
  }
  // Answers the open two-answer box with its first or second answer.
  void answer_box(bool yes) {
    frame::MessageChoice* box = nullptr;
    ASSERT_GT(frames_until([&] {
                box = rt.first<frame::MessageChoice>();
                if (!box) return false;
                auto* b = dynamic_cast<frame::Boton*>(rt.find(yes ? box->bt_ok : box->bt_no));
                return b && b->ok == 1;
              }),
              0);
    // A text button is anchored at a screen corner: tap its text.
    auto* b = dynamic_cast<frame::BotonTXT*>(rt.find(yes ? box->bt_ok : box->bt_no));
    ASSERT_NE(b, nullptr);
    tap_at(b->gui_x + b->gui_xt, b->gui_y + b->gui_yt);
    ASSERT_GT(frames_until([&] { return rt.first<frame::MessageChoice>() == nullptr; }), 0);
    frames(1);
  }
  int toasts_saying(const std::string& text) { return maptest::toasts_saying(rt, text); }
  void clear_stage() {
    rt.each<frame::Boton>([&](frame::Boton& b) { rt.destroy(&b); });
    rt.each<objDungeonMenu>([&](objDungeonMenu& m) { rt.destroy(&m); });
    rt.each<frame::objFloatingInfo>([&](frame::objFloatingInfo& t) { rt.destroy(&t); });
    frame::state().carried_notices.clear();
    frames(1);
  }
};

// Which entries work where: teleport on floor 1 and in a shrine room, back
// to floor 1 below floor 1, save everywhere, the last three never; the
// rows stand 80 units apart from the bottom, entries 2r and 2r + 1 in row
// r, left and right of the centre.
TEST_P(DungeonMenuTest, TheEntriesEnabledOnFloorOneFloorTwoAndInTheShrine) {
  const struct {
    const char* name;
    int floor, shrine;
    bool teleport, first_floor;
    const char* teleport_sub;
  } cases[] = {
      {"floor 1", 1, -1, true, false, "s_teleport_desc"},
      {"floor 2", 2, -1, false, true, "s_teleport_desc_no"},
      {"the shrine of floor 3", 3, 0, true, true, "s_teleport_desc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    on_floor(c.floor, c.shrine);
    enter_floor(c.shrine >= 0 ? dungeon::kRoomShrine : dungeon::kRoomFloor);
    const double cx = rt.gui_width() / 2;
    objDungeonMenu* m = open();
    const auto all = tiles(m);
    ASSERT_EQ(all.size(), 6u);
    const struct {
      const char* command;
      bool enabled;
      double x, y;
    } want[] = {
        {"mnTeleport", c.teleport, cx - 150, 365},
        {"mnSaveGame", true, cx + 150, 365},
        {"mnFloor1", c.first_floor, cx - 150, 285},
    };
    for (const auto& w : want) {
      frame::BotonMenu* t = tile(m, w.command);
      ASSERT_NE(t, nullptr) << w.command;
      EXPECT_EQ(t->alpha_factor, w.enabled ? 1 : 0.5) << w.command;
      EXPECT_EQ(t->gui_x, w.x) << w.command;
      EXPECT_EQ(t->gui_y, w.y) << w.command;
    }
    EXPECT_EQ(tile(m, "mnTeleport")->sub_text, c.teleport_sub);
    int locked = 0;
    for (frame::BotonMenu* t : all) {
      if (t->command() != "none") continue;
      ++locked;
      EXPECT_EQ(t->alpha_factor, 0.5);
      EXPECT_EQ(t->str, "s_locked");
    }
    EXPECT_EQ(locked, 3);
    // The statistics of the dungeon: floor, record, eggs of the run and
    // every Zorlet but the starter.
    EXPECT_EQ(m->val_floor, std::to_string(c.floor));
    EXPECT_EQ(m->val_record, "9");
    EXPECT_EQ(m->val_session_eggs, "4");
    EXPECT_EQ(m->val_total_eggs, std::to_string(std::max(0, creatures::state().zorletMaxID - 1)));
    // A dimmed entry does nothing when pressed.
    const char* dimmed = c.teleport ? "mnFloor1" : "mnTeleport";
    if (!c.first_floor || !c.teleport) {
      press(m, dimmed);
      EXPECT_EQ(rt.first<frame::MessageChoice>(), nullptr);
      EXPECT_EQ(m->shrine_list, 0);
    }
    clear_stage();
  }
}

// Which taps close the menu, answering the floor "mnZLClose": a plain tap
// below the status bar and outside the header box at the top centre (GUI
// y up to 160, within 310 units of the centre), which holds the title and
// the statistics; while the shrines are listed such a tap goes back to the
// six entries instead.
TEST_P(DungeonMenuTest, ATapOnTheHeaderBoxDoesNotCloseIt) {
  on_floor(1);
  enter_floor();
  const double cx = rt.gui_width() / 2;
  const struct {
    const char* name;
    double x, y;
    bool drag, closes;
  } cases[] = {
      {"the title", cx, 80, false, false},
      {"the statistics' left end", cx - 310, 140, false, false},
      {"the header box's lower corner", cx + 310, 160, false, false},
      {"below the header box", cx, 161, false, true},
      {"beside the header box", cx - 311, 140, false, true},
      {"the status bar", cx - 400, 70, false, false},
      {"empty space below", 40, 300, false, true},
      {"a drag", 40, 300, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    owner->got.clear();
    objDungeonMenu* m = open();
    if (c.drag) drag_gui(c.x, c.y, c.x + 80, c.y + 60, 8);
    else tap_at(c.x, c.y);
    EXPECT_EQ(m->closing(), c.closes);
    EXPECT_EQ(owner->got == std::vector<std::string>{"mnZLClose"}, c.closes);
    clear_stage();
  }
  objDungeonMenu* m = open();
  press(m, "mnTeleport");
  ASSERT_EQ(m->shrine_list, 1);
  ASSERT_GT(frames_until([&] { return m->ok == 1 && buttons_ready(m->id); }), 0);
  tap_at(40, 300);
  EXPECT_FALSE(m->closing());
  EXPECT_EQ(m->shrine_list, 0);
  EXPECT_TRUE(owner->got.empty());
  EXPECT_NE(tile(m, "mnSaveGame"), nullptr);
}

// Saving writes the main set and sends the uploads, stores the floor one
// unit later and writes the backup set two units after that; only then
// "s_game_saved" shows above the save entry, which stays dimmed.
TEST_P(DungeonMenuTest, SavingWritesTheMainSetTheFloorAndTheBackupInTurn) {
  on_floor(2);
  enter_floor();
  objDungeonMenu* m = open();
  press(m, "mnSaveGame");
  frames_counted(frames_for(4));
  const int main_at = frame_of("savedata/profile");
  ASSERT_GE(main_at, 0);
  EXPECT_EQ(frame_of("uploads"), main_at);
  // A soft alarm runs in the first frame that reaches its time.
  const int floor_after = static_cast<int>(std::ceil(1 / unit()));
  EXPECT_EQ(frame_of("objects file") - main_at, floor_after);
  EXPECT_EQ(frame_of("savedata/profile_bk") - main_at, floor_after + static_cast<int>(std::ceil(2 / unit())));
  EXPECT_TRUE(objects_file());
  EXPECT_EQ(toasts_saying("s_game_saved"), 1);
  EXPECT_EQ(toasts_saying("s_game_not_saved"), 0);
  EXPECT_EQ(m->ok, 1);
  EXPECT_EQ(tile(m, "mnSaveGame")->alpha_factor, 0.5);
  // The save leaves the dungeon's progress as it was.
  EXPECT_EQ(gamedata::dungeon_get_floor(0), 2);
  EXPECT_EQ(gamedata::dungeon_get_upstairs(0), 0);
  EXPECT_EQ(gamedata::dungeon_get_check_shrine(0), 0);

  events.clear();
  press(m, "mnSaveGame");
  m->send_command("mnSaveGame");
  frames_counted(frames_for(4));
  EXPECT_TRUE(events.empty()) << "a dimmed save entry writes nothing";
}

// A save of which any part was not written never shows "s_game_saved" and
// is told as start-up tells a failed save; in the shrine room there is no
// floor to store and the save is whole without it.
TEST_P(DungeonMenuTest, AFailedSaveIsToldAndNeverShownAsSaved) {
  const struct {
    const char* name;
    const char* failing_set_file;
    bool floor_fails;
    int shrine;
    bool saved;
  } cases[] = {
      {"all written", nullptr, false, -1, true},
      {"the main set fails", "savedata/profile", false, -1, false},
      {"the floor cannot be stored", nullptr, true, -1, false},
      {"the backup set fails", "savedata/profile_bk", false, -1, false},
      {"in the shrine room", nullptr, true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    failing.clear();
    if (c.failing_set_file) failing.insert(c.failing_set_file);
    std::error_code ec;
    fs::remove_all(plat::data_path(std::string(dungeon::kFloorFilesFolder)), ec);
    // A folder where the objects file should go: it cannot be written.
    if (c.floor_fails) fs::create_directories(plat::data_path(dungeon::objects_file_name(0)), ec);
    on_floor(c.shrine >= 0 ? 3 : 2, c.shrine);
    enter_floor(c.shrine >= 0 ? dungeon::kRoomShrine : dungeon::kRoomFloor);
    objDungeonMenu* m = open();
    press(m, "mnSaveGame");
    frames_counted(frames_for(4));
    EXPECT_EQ(toasts_saying("s_game_saved"), c.saved ? 1 : 0);
    EXPECT_EQ(toasts_saying("s_game_not_saved"), c.saved ? 0 : 1);
    EXPECT_EQ(m->ok, 1);
    clear_stage();
  }
}

// The menu's ways out and what each leaves for the next entry into the
// floor room: teleporting from floor 1 to the shrine of floor 8 (prayed at
// once) enters that shrine's room, the floor left unstored; going back to
// floor 1 deletes the floor now and starts a new floor 1 with no eggs of
// the run. Both write the main set and enter the floor room.
TEST_P(DungeonMenuTest, TheMenuExitsSetTheDungeonProgressForTheNextEntry) {
  const struct {
    const char* name;
    int floor;
    std::vector<const char*> presses;  // entries, then "yes" for the box
    int progress_floor, next_floor, next_shrine;
    bool files_left;
  } cases[] = {
      {"teleport to the shrine of floor 8", 1, {"mnTeleport", "mnTeleportSelect1"}, 7, 8, 1, true},
      {"back to floor 1", 5, {"mnFloor1"}, 0, 1, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    startup::control_var_set(startup::flags::shrine_enabled(1), 1);
    on_floor(c.floor);
    enter_floor();
    // The stored floor as the builder left it.
    std::error_code ec;
    fs::create_directories(plat::data_path(dungeon::kFloorFilesFolder), ec);
    ASSERT_TRUE(plat::write_text(dungeon::tile_file_name(0), "1120 864\n"));
    ASSERT_TRUE(plat::write_text(dungeon::objects_file_name(0), "{}"));
    objDungeonMenu* m = open();
    for (const char* p : c.presses) {
      ASSERT_GT(frames_until([&] { return m->ok == 1 && buttons_ready(m->id); }), 0) << p;
      press(m, p);
    }
    answer_box(true);
    EXPECT_TRUE(owner->got.empty()) << "the menu leaves without answering";
    EXPECT_EQ(m->ok, 0);
    EXPECT_EQ(dungeon::dungeon_walker()->move_enabled, 0) << "the walker waits behind the cover";
    ASSERT_NE(rt.first<frame::objLoadingDisplay>(), nullptr);
    const int objects = dungeon::state().dungeon_objects_map;
    ASSERT_GT(frames_until([&] { return rt.first<objDungeonMenu>() == nullptr; }), 0);
    EXPECT_EQ(rt.room_name(), dungeon::kRoomFloor);
    EXPECT_FALSE(plat::map_exists(objects));
    EXPECT_GE(frame_of("savedata/profile"), 0);
    EXPECT_EQ(frame_of("savedata/profile_bk"), -1);
    EXPECT_EQ(gamedata::dungeon_get_floor(0), c.progress_floor);
    EXPECT_EQ(gamedata::dungeon_get_upstairs(0), 1);
    EXPECT_EQ(gamedata::dungeon_get_check_shrine(0), 1);
    EXPECT_EQ(dungeon::tile_file_exists(0), c.files_left);
    EXPECT_EQ(dungeon::objects_file_exists(0), c.files_left);
    // The next entry, as the floor builder makes it.
    const dungeon::FloorEntry next = dungeon::floor_entry_progress(0);
    EXPECT_EQ(gamedata::dungeon_get_floor(0), c.next_floor);
    EXPECT_EQ(next.shrine_id, c.next_shrine);
    EXPECT_TRUE(next.discard_stored_floor);
    EXPECT_EQ(gamedata::dungeon_get_session_eggs(0), c.next_floor == 1 ? 0 : 4);
  }
}

// The shrine list: a shrine never prayed at is locked, the one the player
// stands in is listed but cannot be chosen, any other asks before going;
// cancelling the question shows the list again, and its back button the
// six entries.
TEST_P(DungeonMenuTest, TheShrineListOffersOnlyShrinesPrayedAtElsewhere) {
  startup::control_var_set(startup::flags::shrine_enabled(0), 1);
  startup::control_var_set(startup::flags::shrine_enabled(1), 1);
  on_floor(3, 0);
  enter_floor(dungeon::kRoomShrine);
  objDungeonMenu* m = open();
  press(m, "mnTeleport");
  ASSERT_GT(frames_until([&] { return m->ok == 1 && buttons_ready(m->id); }), 0);
  const double cx = rt.gui_width() / 2;
  const struct {
    int k;
    const char* text;
    const char* sub;
    bool enabled;
    double x, y;
  } want[] = {
      {0, "s_shrine_floor", "s_currently_in", false, cx - 150, 365},
      {1, "s_shrine_floor", "s_teleport", true, cx + 150, 365},
      {2, "s_locked", "s_teleport", false, cx - 150, 285},
      {3, "s_locked", "s_teleport", false, cx + 150, 285},
  };
  for (const auto& w : want) {
    frame::BotonMenu* t = tile(m, "mnTeleportSelect" + std::to_string(w.k));
    ASSERT_NE(t, nullptr) << w.k;
    EXPECT_EQ(t->str, w.text) << w.k;
    EXPECT_EQ(t->sub_text, w.sub) << w.k;
    EXPECT_EQ(t->alpha_factor, w.enabled ? 1 : 0.5) << w.k;
    EXPECT_EQ(t->gui_x, w.x) << w.k;
    EXPECT_EQ(t->gui_y, w.y) << w.k;
  }
  EXPECT_EQ(tiles(m).size(), 4u);
  press(m, "mnTeleportSelect0");
  EXPECT_EQ(rt.first<frame::MessageChoice>(), nullptr) << "the shrine the player is in";
  // Not even sent as a command, nor a locked shrine's or one past the list.
  for (const char* command : {"mnTeleportSelect0", "mnTeleportSelect2", "mnTeleportSelect4", "mnTeleportSelect"}) {
    m->send_command(command);
    EXPECT_EQ(rt.first<frame::MessageChoice>(), nullptr) << command;
    EXPECT_EQ(m->ok, 1) << command;
  }
  press(m, "mnTeleportSelect1");
  ASSERT_NE(rt.first<frame::MessageChoice>(), nullptr);
  EXPECT_EQ(m->teleport_to_visit, 1);
  answer_box(false);
  ASSERT_GT(frames_until([&] { return m->ok == 1 && buttons_ready(m->id); }), 0);
  EXPECT_EQ(m->shrine_list, 1);
  EXPECT_NE(tile(m, "mnTeleportSelect1"), nullptr);
  press(m, "mnTeleportClose");
  EXPECT_EQ(m->shrine_list, 0);
  EXPECT_EQ(tiles(m).size(), 6u);
  EXPECT_EQ(tile(m, "mnSaveGame")->alpha_factor, 1);
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, DungeonMenuTest, ::testing::Values(60, 20));

// The menu as a player sees it: the header box across the top centre with
// the dungeon's name in orange, over the dimmed floor, a dimmed entry
// fainter than a working one.
class DungeonMenuLook : public DungeonMenuTest {
 protected:
  testshot::Shot shot_of_menu(const std::string& name) {
    return testshot::shot_of_frames(rt, "dungeon_menu_" + name, 854, 480, [&] {
      rt.create<startup::objSystemStringsLoader>(0, 0);
      frames_until([&] { return rt.first<startup::objSystemStringsLoader>() == nullptr; });
      open();
      frames(frames_for(12));
    });
  }
};

TEST_P(DungeonMenuLook, TheHeaderBoxTitleAndEntriesOverTheDimmedFloor) {
  on_floor(2);
  enter_floor();
  const testshot::Shot s = shot_of_menu("floor2");
  const double cx = rt.gui_width() / 2;
  // Both halves of the header, the right one mirrored, meet at the centre.
  for (const double side : {-1.0, 1.0}) {
    SCOPED_TRACE(side);
    EXPECT_TRUE(testshot::shows_face(s, {"spr_dungeon_menu_header", 0, cx, 0, 0.5 * side, 0.5}, -10 * side, 120, 8));
  }
  // The dungeon's name in orange somewhere along the title's line.
  const testshot::Rgb orange = testshot::rgb_of(frame::state().palette.color_orange);
  int orange_pixels = 0;
  for (double x = cx - 120; x <= cx + 120; x += 0.5)
    for (double y = 70; y <= 100; y += 1) orange_pixels += testshot::shows_colour(s, x, y, orange, 40) ? 1 : 0;
  EXPECT_GT(orange_pixels, 20);
  // The backdrop's blue beside the header, below the status bar.
  const testshot::Rgb beside = s.at(20, 200);
  EXPECT_GT(beside.b, beside.r + 40);
  // The dimmed teleport entry is fainter than the save entry beside it.
  // (A spot of each tile's ground below its texts.)
  auto from_backdrop = [&](double x, double y) {
    const testshot::Rgb p = s.at(x, y);
    return std::abs(p.r - beside.r) + std::abs(p.g - beside.g) + std::abs(p.b - beside.b);
  };
  EXPECT_LT(from_backdrop(cx - 150 - 60, 365 + 26) + 60, from_backdrop(cx + 150 - 60, 365 + 26));
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, DungeonMenuLook, ::testing::Values(60));

}  // namespace
