#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/assets.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"

namespace {

using testshot::Placed;
using testshot::Rgb;
using testshot::Shot;
using testshot::shows_face;

int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Places on the tiles' faces clear of their texts: the graphics and music
// tiles (left, dimmed while battery saving is on), battery saving and
// notifications (right, always live).
constexpr double kGraphics[] = {390, 240}, kMusic[] = {390, 330}, kSaving[] = {690, 240}, kNotif[] = {690, 330};

Rgb at(const Shot& s, const double (&p)[2]) { return s.at(p[0], p[1]); }

// Opaque faces are compared with a few levels of slack: scaling and
// blending round differently from one drawing path to another.
constexpr int kFaceTolerance = 6;
constexpr double kCentreX = 853 / 2.0, kCentreY = 240;

// Runs the settings room headless with a script, into a fresh folder.
std::string run_settings(const std::string& name, int frames, const std::string& script) {
  const std::string dir = testenv::fresh_dir(name);
  const std::string cmd = "cd " + dir + " && " + testenv::game_dir() + "zorlets --headless --frames " +
                          std::to_string(frames) + " --seed 1 --clock 2026-01-05T10:00:00Z --data-dir " + dir +
                          "data --room rm_SettingsDemo --script " + ZL_SOURCE_DIR + "/tests/app/scripts/" + script +
                          " --dump-state " + dir + "state.json >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << script;
  return dir;
}

// The settings opened in a room of their own, battery saving switched on
// and the language changed to Spanish by taps, as a player would.
TEST(SettingsRoom, TapsTurnOnBatterySavingAndChangeTheLanguage) {
  const std::string dir = run_settings("settings_room", 790, "settings.txt");
  const std::string dump = testenv::read_file(dir + "state.json");
  for (const char* field :
       {"\"room\": \"rm_SettingsDemo\"", "\"language_type\": 1", "\"game_lang\": \"es\"", "\"saving\": 1",
        "\"frame_rate\": 20", "\"notifications\": 1", "\"overlay\": \"objConfigMenu\"", "\"unknown_text_frames\": []"})
    EXPECT_NE(dump.find(field), std::string::npos) << field << "\n" << dump;
  // Both sets were written before the room restarted.
  for (const char* file : {"data/savedata/profile", "data/savedata/profile_bk"})
    EXPECT_TRUE(std::filesystem::exists(dir + file)) << file;

  Shot open, saving, restarted, spanish;
  ASSERT_TRUE(open.load(dir + "settings_open.png"));
  ASSERT_TRUE(saving.load(dir + "settings_saving.png"));
  ASSERT_TRUE(restarted.load(dir + "settings_restarted.png"));
  ASSERT_TRUE(spanish.load(dir + "settings_spanish.png"));
  // At first every one of these tiles is live but the music tile.
  EXPECT_LE(distance(at(open, kGraphics), at(open, kSaving)), 6);
  EXPECT_GT(distance(at(open, kMusic), at(open, kSaving)), 40);
  // Each tile's icon stands in its circle: the battery on the battery-saving
  // tile (top right), its badge's face below the battery.
  plat::assets_load_manifests();
  EXPECT_TRUE(shows_face(open, Placed{"spr_icon_cfg_battery", 0, kCentreX + 150 - 108, 220, 0.375, 0.375}, 0, 10.5,
                         kFaceTolerance));
  // With battery saving the graphics tile is dimmed like the music tile;
  // in Spanish after the restart it still is.
  for (const Shot* s : {&saving, &spanish}) {
    EXPECT_LE(distance(at(*s, kGraphics), at(*s, kMusic)), 6);
    EXPECT_LE(distance(at(*s, kSaving), at(*s, kNotif)), 6);
    EXPECT_GT(distance(at(*s, kGraphics), at(*s, kSaving)), 40);
  }
  // The restarted room shows no settings: the room's own colour where the
  // backdrop and a tile were.
  EXPECT_TRUE(testshot::shows_colour(restarted, 60, 300, testshot::rgb_of(0x112833), 6));
  EXPECT_TRUE(testshot::shows_colour(restarted, kSaving[0], kSaving[1], testshot::rgb_of(0x112833), 6));
  // The backdrop over the room: its colour at 0.8.
  EXPECT_TRUE(testshot::shows_colour(spanish, 60, 300, Rgb{73, 117, 149}, 6));
}

// The graphics quality window at "Great": the window's frame, the bar
// filled up to the level with the empty track beyond it, and the icon.
TEST(SettingsRoom, TheGraphicsWindowShowsItsFrameBarAndIcon) {
  const std::string dir = run_settings("settings_graphics", 370, "graphics_window.txt");
  Shot shot;
  ASSERT_TRUE(shot.load(dir + "graphics_window.png"));
  plat::assets_load_manifests();
  const double fy = kCentreY - 30;
  EXPECT_TRUE(shows_face(shot, Placed{"spr_gfx_window", 0, kCentreX, fy, 0.5, 0.5}, -200, 110, kFaceTolerance));
  EXPECT_TRUE(shows_face(shot, Placed{"spr_gfx_fill", 0, kCentreX - 175, kCentreY + 12, 0.5, 0.5}, 24.5, 11,
                         kFaceTolerance));
  EXPECT_TRUE(shows_face(shot, Placed{"spr_gfx_bar", 0, kCentreX, fy, 0.5, 0.5}, 135, 53, kFaceTolerance));
  EXPECT_TRUE(shows_face(shot, Placed{"spr_gfx_icon", 0, kCentreX + 300 - 64, fy - 40, 0.75, 0.75}, -9, -6,
                         kFaceTolerance));
}

}  // namespace
