/*
 * Drives the settings screen as a player would, from the table of options to the choices that
 * change sound, graphics, saving and language. Most tests open the menu, tap a tile or send the
 * menu the command a box would send, then run frames until the tiles are laid out again, and
 * finally check the global settings, the runtime and what the opener was told. The language tests
 * go further: a real change writes both save sets and restarts the room, which destroys the menu,
 * so they follow it by instance id and not by pointer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/boton_menu.h"
#include "frame/message.h"
#include "frame/state.h"
#include "frame/toasts.h"
#include "frame/tutorial.h"
#include "frame/ui_text.h"
#include "platform/containers.h"
#include "platform/paths.h"
#include "startup/config_graphics_window.h"
#include "startup/config_options.h"
#include "startup/hooks.h"
#include "startup/save_failed_notice.h"
#include "startup/save_io.h"
#include "startup/state.h"
#include "startup/strings_loader.h"
#include "tests/startup/settings_room.h"

namespace {

using settingstest::SettingsRoom;
using startup::objConfigMenu;

class ConfigMenu : public SettingsRoom {
 protected:
  // The tile of an option, by its place in the table.
  frame::BotonMenu* tile(objConfigMenu* m, int index) {
    // A tile is found by the command it sends, taken from the menu's own table. The result is
    // nullptr when there is no such button or it is not a BotonMenu, so callers wait or check
    // before they use it.
    return dynamic_cast<frame::BotonMenu*>(button(m->id, m->options[static_cast<size_t>(index)].answer));
  }
  // Every tile of the screen laid out again and ready.
  bool tiles_ready(objConfigMenu* m) {
    // The menu's own ok is tested first, since it is 0 while a box is open. The tiles are looked
    // up anew on each pass because a rebuild replaces them.
    return frames_until([&] {
      if (m->ok != 1) return false;
      for (int i = 0; i < 6; ++i)
        if (!tile(m, i) || tile(m, i)->ok != 1) return false;
      return true;
    });
  }
  int live_tiles() {
    int n = 0;
    // Tiles that are fading out still exist for some frames and are not counted.
    rt.each<frame::BotonMenu>([&n](frame::BotonMenu& b) { n += b.vanishing() ? 0 : 1; });
    return n;
  }
  // The presence of the profile, last in the chain, stands for its whole set.
  static bool saved(int bk) { return std::filesystem::exists(plat::data_path(bk ? "savedata/profile_bk" : "savedata/profile")); }
};

TEST_F(ConfigMenu, TheOptionTableFollowsTheSettings) {
  const struct {
    const char* lang;
    int bgm, notifications, saving;
    double quality;
    const char* language_sub;
    const char* sound_sub;
    const char* notif_sub;
    const char* graphics_sub;
    const char* graphics_suffix;
    bool graphics_dimmed;
    const char* saving_sub;
  } cases[] = {
      {"en", 1, 1, 0, 0, "s_english", "s_enabled", "s_notif_display", "s_grph_low", " (240p)", false, "s_disabled"},
      {"es", 0, 0, 0, 1, "s_spanish", "s_disabled", "s_notif_hide", "s_grph_normal", " (480p)", false, "s_disabled"},
      {"en", 1, 1, 0, 2.4, "s_english", "s_enabled", "s_notif_display", "s_grph_good", " (720p)", false, "s_disabled"},
      {"en", 1, 1, 0, 3, "s_english", "s_enabled", "s_notif_display", "s_grph_great", " (960p)", false, "s_disabled"},
      {"en", 1, 1, 0, 4, "s_english", "s_enabled", "s_notif_display", "s_grph_wasteful", " (1440p)", false,
       "s_disabled"},
      {"en", 1, 1, 0, -1, "s_english", "s_enabled", "s_notif_display", "s_grph_wasteful", " (1440p)", false,
       "s_disabled"},
      {"en", 1, 1, 1, 2, "s_english", "s_enabled", "s_notif_display", "s_battery_saving_enabled", "", true,
       "s_enabled"},
  };
  for (const auto& c : cases) {
    auto& fr = frame::state();
    fr.game_lang = c.lang;
    fr.config_bgm_enabled = c.bgm;
    fr.config_saving = c.saving;
    fr.config_quality = c.quality;
    startup::state().config_notifications = c.notifications;
    // The table is built from the settings at the time of the call, so it must be fetched again
    // after they change.
    const auto t = startup::config_options();
    const std::string at = std::string(c.lang) + " q" + std::to_string(c.quality) + " s" + std::to_string(c.saving);
    EXPECT_EQ(t[0].sub, c.language_sub) << at;
    EXPECT_EQ(t[2].sub, c.sound_sub) << at;
    EXPECT_EQ(t[3].sub, c.notif_sub) << at;
    EXPECT_EQ(t[4].sub, c.graphics_sub) << at;
    EXPECT_EQ(t[4].sub_suffix, c.graphics_suffix) << at;
    EXPECT_EQ(t[4].dimmed, c.graphics_dimmed) << at;
    EXPECT_EQ(t[5].sub, c.saving_sub) << at;
    // The locked and sound tiles never answer.
    EXPECT_TRUE(t[1].dimmed && t[2].dimmed) << at;
    EXPECT_FALSE(t[0].dimmed || t[3].dimmed || t[5].dimmed) << at;
  }
}

TEST_F(ConfigMenu, TilesFillTwoColumnsFromTheBottomAndDimmedOnesAreHalfStrength) {
  objConfigMenu* m = open_menu();
  for (int i = 0; i < 6; ++i) {
    frame::BotonMenu* t = tile(m, i);
    ASSERT_NE(t, nullptr) << i;
    // Even places are in the left column and odd ones in the right.
    EXPECT_EQ(t->gui_x < rt.gui_width() / 2, i % 2 == 0) << i;
    // GUI y grows downwards, so a smaller y than the tile two places earlier means one row higher;
    // tiles 0 and 1 form the bottom row.
    if (i >= 2) {
      EXPECT_LT(t->gui_y, tile(m, i - 2)->gui_y) << i;
    }
    EXPECT_EQ(t->alpha_factor, m->options[static_cast<size_t>(i)].dimmed ? 0.5 : 1) << i;
  }
}

// Where a tap or a drag lands and whether the screen closes (answering its
// opener "mnRestart").
TEST_F(ConfigMenu, OnlyAPlainTapBelowTheStatusBarOutsideTheLiveTilesCloses) {
  const struct {
    const char* name;
    int tile;  // -1: at (x, y)
    double x, y;
    bool drag;
    bool closes;
  } cases[] = {
      {"backdrop", -1, 60, 300, false, true},
      {"just below the bar", -1, 60, 71, false, true},
      {"in the status bar", -1, 60, 69, false, false},
      {"a drag over the backdrop", -1, 60, 300, true, false},
      {"the locked tile", 1, 0, 0, false, true},
      {"the sound tile", 2, 0, 0, false, true},
      {"the language tile", 0, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    // The opener lives on through all the cases, so its answers are emptied or an earlier
    // "mnRestart" would be counted again.
    opener()->got.clear();
    objConfigMenu* m = open_menu();
    double x = c.x, y = c.y;
    if (c.tile >= 0) {
      x = tile(m, c.tile)->gui_x;
      y = tile(m, c.tile)->gui_y;
    }
    if (c.drag) drag(x, y, x + 80, y + 60, 8);
    else tap(x, y);
    EXPECT_EQ(m->closing(), c.closes) << c.name;
    EXPECT_EQ(opener()->got == std::vector<std::string>{"mnRestart"}, c.closes) << c.name;
    // Clear the stage for the next case.
    rt.each<frame::Message>([&](frame::Message& box) { rt.destroy(&box); });
    // Leftover buttons must go: open_menu waits until every button in the room is ready, and one
    // that never gets there would use up its frame limit.
    rt.each<frame::Boton>([&](frame::Boton& b) { rt.destroy(&b); });
    rt.destroy(m);
    frames(1);
  }
}

// Each choice box and what its two answers set; the tiles come back with
// the new value.
TEST_F(ConfigMenu, ChoiceBoxesSetNotificationsAndBatterySaving) {
  const struct {
    int tile;
    const char* header;
    const char* answer;
    int notifications, saving, fps, render_height;
  } cases[] = {
      {3, "al_header_notif_conf", "mnNotDisable", 0, 0, 60, 720},
      {3, "al_header_notif_conf", "mnNotEnable", 1, 0, 60, 720},
      {5, "al_header_battery_saving", "mnSavEnable", 1, 1, 20, 240},
      {5, "al_header_battery_saving", "mnSavDisable", 1, 0, 60, 720},
  };
  // The quality is set and the resizer run before the menu opens, because the first rows change
  // only notifications and still expect 720 lines.
  frame::state().config_quality = 2;
  rt.first<frame::Resizer>()->on_user_event(0);
  objConfigMenu* m = open_menu();
  for (const auto& c : cases) {
    tap(tile(m, c.tile)->gui_x, tile(m, c.tile)->gui_y);
    frame::MessageChoice* box = rt.first<frame::MessageChoice>();
    ASSERT_NE(box, nullptr) << c.answer;
    EXPECT_EQ(box->str_header, frame::system_string_get(c.header));
    EXPECT_EQ(m->ok, 0);
    EXPECT_EQ(live_tiles(), 0) << "the tiles wait behind the box";
    // The enabling answers are the box's first button and the disabling ones its second, which
    // decides which of the two ids is sent.
    const bool first = std::string(c.answer) == "mnNotEnable" || std::string(c.answer) == "mnSavEnable";
    rt.destroy(box);
    // The answer is sent to the menu directly, so the test does not depend on where the box draws
    // its buttons.
    m->send_command(first ? box->valueID_ok : box->valueID_no);
    EXPECT_EQ(startup::state().config_notifications, c.notifications) << c.answer;
    EXPECT_EQ(frame::state().config_saving, c.saving) << c.answer;
    EXPECT_EQ(rt.room_speed(), c.fps) << c.answer;
    EXPECT_EQ(rt.surface_height(), c.render_height) << c.answer;
    // The tiles are rebuilt over several frames, so their new texts can only be read after this
    // wait.
    ASSERT_TRUE(tiles_ready(m)) << c.answer;
    const bool saving = c.saving == 1;
    EXPECT_EQ(tile(m, 4)->sub_text, frame::system_string_get(saving ? "s_battery_saving_enabled" : "s_grph_good") +
                                        (saving ? "" : " (720p)"));
    EXPECT_EQ(tile(m, 4)->alpha_factor, saving ? 0.5 : 1) << c.answer;
  }
  EXPECT_TRUE(opener()->got.empty()) << "the screen stayed open";
}

TEST_F(ConfigMenu, WithBatterySavingTheGraphicsTileClosesTheScreenInsteadOfAsking) {
  frame::state().config_saving = 1;
  objConfigMenu* m = open_menu();
  // With saving on, tile 4 is dimmed and a tap on it counts as one on the backdrop.
  tap(tile(m, 4)->gui_x, tile(m, 4)->gui_y);
  EXPECT_EQ(rt.count<frame::Message>(), 0);
  EXPECT_TRUE(m->closing());
}

TEST_F(ConfigMenu, TheGraphicsWindowChosenLevelIsAppliedAndTheTilesRebuilt) {
  frame::state().config_quality = 1;
  objConfigMenu* m = open_menu();
  tap(tile(m, 4)->gui_x, tile(m, 4)->gui_y);
  frame::Message* warning = rt.first<frame::Message>();
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->str_header, frame::system_string_get("al_header_important"));
  rt.destroy(warning);
  m->send_command(warning->valueID_ok);
  auto* w = rt.first<startup::ConfigGraphicsWindow>();
  ASSERT_NE(w, nullptr);
  // The window shows 2 while config_quality is 1, so the two numbers do not count from the same
  // start.
  EXPECT_EQ(w->current_config, 2) << "set up at once";
  // The commands are sent only once the window has finished opening.
  ASSERT_TRUE(frames_until([&] { return w->is_open(); }));
  w->send_command("mnMore");
  w->send_command("mnOK");
  EXPECT_EQ(frame::state().config_quality, 2);
  EXPECT_EQ(rt.surface_height(), 720);
  ASSERT_TRUE(tiles_ready(m));
  EXPECT_EQ(tile(m, 4)->sub_text, frame::system_string_get("s_grph_good") + " (720p)");
}

TEST_F(ConfigMenu, TheDesktopShowsTheTutorialBubbleEachTimeTheTilesAreLaidOut) {
  for (bool desktop : {true, false}) {
    objConfigMenu* m = startup::config_menu_new(opener()->id);
    // Set before the first frame runs, so that the menu sees it when it lays out its tiles.
    m->desktop = desktop;
    ASSERT_TRUE(frames_until([&] { return m->ok == 1; }));
    EXPECT_EQ(rt.count<frame::objTutorialDisplay>(), desktop ? 1 : 0) << desktop;
    // An answer makes the tiles come back, and the bubble with them; the count must stay at 1 and
    // not grow to 2.
    m->send_command("mnNotEnable");
    frames(1);
    EXPECT_EQ(rt.count<frame::objTutorialDisplay>(), desktop ? 1 : 0) << desktop;
    const plat::InstanceId menu = m->id;
    m->send_command("mnClose");
    // Waits for the bubble as well as the menu, because the second round expects none.
    ASSERT_TRUE(frames_until([&] { return !rt.exists(menu) && rt.count<frame::objTutorialDisplay>() == 0; }));
  }
}

// Choosing a language: the type kept, the texts reloaded and the room
// restarted only when the language really changes.
class LanguageChange : public ConfigMenu {
 protected:
  // Runs until the room restarted (the screen gone with it); false when it
  // never did within the limit.
  bool run_until_restart(plat::InstanceId menu) {
    return frames_until([&] { return !rt.exists(menu); }, 400);
  }
};

TEST_F(LanguageChange, OnlyAChangedLanguageReloadsSavesAndRestarts) {
  const struct {
    const char* device;
    int type_before;
    const char* command;
    int type_after;
    const char* lang_after;
    bool restarts;
  } cases[] = {
      {"en", 2, "mnLangSelectEng", 0, "en", false},
      {"en", 0, "mnLangSelectEng", 0, "en", false},
      {"es", 0, "mnLangSelectEng", 2, "en", true},
      {"en", 0, "mnLangSelectEsp", 1, "es", true},
      {"es", 2, "mnLangSelectEsp", 0, "es", true},
      {"es", 0, "mnLangSelectEsp", 0, "es", false},
  };
  for (const auto& c : cases) {
    // Files left by an earlier case would make saved() true, so the folder is emptied first.
    std::filesystem::remove_all(plat::data_path("savedata"));
    plat::set_device_language(c.device);
    auto& fr = frame::state();
    fr.config_language_type = c.type_before;
    // The language follows from the type and the device, so both have to be set before this call.
    fr.game_lang = frame::get_game_lang();
    rt.create<startup::objSystemStringsLoader>(0, 0);
    frames(5);
    objConfigMenu* m = open_menu();
    const std::string at = std::string(c.device) + " " + std::to_string(c.type_before) + " " + c.command;
    m->send_command(c.command);
    EXPECT_EQ(fr.config_language_type, c.type_after) << at;
    EXPECT_EQ(fr.game_lang, c.lang_after) << at;
    if (!c.restarts) {
      // A value of -1 means the timer was not started; the 60 frames below confirm that no restart
      // comes later.
      EXPECT_EQ(m->alarm[objConfigMenu::kLanguageTimer], -1) << at;
      const plat::InstanceId menu = m->id;
      frames(60);
      ASSERT_TRUE(rt.exists(menu)) << at << ": no restart";
      EXPECT_EQ(m->ok, 1) << at << ": the tiles are back";
      EXPECT_FALSE(saved(0)) << at;
      // Without a restart the menu is still there, so it is closed by hand before the next case
      // opens its own.
      m->send_command("mnClose");
      frames(20);
      continue;
    }
    ASSERT_TRUE(run_until_restart(m->id)) << at;
    EXPECT_TRUE(saved(0) && saved(1)) << at << ": both sets before the restart";
    EXPECT_EQ(frame::system_string_get("s_settings"), c.lang_after == std::string("es") ? "Ajustes" : "Settings")
        << at;
    EXPECT_NE(opener(), nullptr) << at << ": the room started afresh";
  }
}

TEST_F(LanguageChange, AFloorIsStoredFirstOnlyOnTheDungeonFloor) {
  int stored = 0;
  // The hook refers to a local counter, so it has to be removed before the test returns.
  startup::hooks().store_floor = [&stored] { ++stored; };
  objConfigMenu* m = open_menu();
  m->send_command("mnRestartRoom");
  frames(1);
  EXPECT_EQ(stored, 0) << "not on a dungeon floor";
  EXPECT_TRUE(saved(0) && saved(1));
  plat::RoomDef floor;
  // The room's name is what marks it as a dungeon floor for the second half of the test.
  floor.name = "rm_GereratedLevel";
  floor.instances.push_back(plat::PlacedInstance{"Resizer", 0, 0, 1, 1, 0, {}});
  plat::room_add(floor);
  rt.goto_room("rm_GereratedLevel");
  frames(1);
  // This room has no opener, so the resizer serves as the menu's owner.
  startup::config_menu_new(rt.first<frame::Resizer>()->id)->send_command("mnRestartRoom");
  frames(1);
  EXPECT_EQ(stored, 1);
  startup::hooks().store_floor = nullptr;
}

TEST_F(LanguageChange, AFailedWriteIsReportedAndTheRoomStillRestarts) {
  // The fault hits each slot write whatever the file, so neither set can appear; TearDown of the
  // save fixture clears it.
  startup::set_file_fault([](startup::FileOp op, const std::string&) { return op == startup::FileOp::WriteSlot; });
  objConfigMenu* m = open_menu();
  const plat::InstanceId menu = m->id;
  int notices = 0;
  m->send_command("mnRestartRoom");
  // The notices are counted before another frame runs, since the restart comes with the next frame
  // and takes the room's instances with it.
  rt.each<frame::objFloatingInfo>([&](frame::objFloatingInfo& n) {
    if (n.str == frame::system_string_get(startup::kGameNotSavedText)) ++notices;
  });
  EXPECT_EQ(notices, 1);
  EXPECT_FALSE(saved(0) || saved(1));
  frames(1);
  EXPECT_FALSE(rt.exists(menu)) << "the room restarted";
  EXPECT_NE(opener(), nullptr);
}

}  // namespace
