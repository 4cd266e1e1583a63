/*
 * Checks the zorlets driver at two levels: the option and script parsers are called in process,
 * while the built program is run headless through the shell and judged by its exit status, its
 * state dump, its screenshot or the folders it makes. The tests that run the program each take a
 * fresh folder, put their inputs there, pass its paths on the command line and read the results
 * back once the run has ended. Nothing is kept in memory between tests, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/options.h"
#include "app/script.h"
#include "platform/assets.h"
#include "platform/runtime.h"
#include "tests/support/test_env.h"

namespace {

// Blocks until the program ends and returns std::system's status. On POSIX that is a wait status
// rather than the plain exit code, so callers compare it with 0 and nothing else. The shell splits
// args at spaces, so paths passed in must not contain them. Both output streams are discarded; a
// failure shows only in the status and the files.
int run_game(const std::string& args) {
  const std::string cmd = testenv::game_dir() + "zorlets " + args + " >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

// Covers the accepted spellings first, then one broken argument list per row, then the ends of the
// ranges.
TEST(DriverOptions, ParsesTheContractAndRejectsNonsense) {
  const char* argv[] = {"zorlets", "--headless", "--frames", "12", "--seed", "7", "--clock", "2026-01-05T10:00:00Z",
                        "--display", "1280x720", "--shot", "3:/tmp/a.png", "--shot=5:/tmp/b.png", "--lang", "es",
                        "--tz", "Europe/Madrid", "--server", "https://127.0.0.1:8443/api"};
  std::string error;
  // The array has no closing null pointer, unlike main's argv, so the parser has to stop at the
  // count it is given.
  auto o = app::parse_options(static_cast<int>(std::size(argv)), argv, error);
  ASSERT_TRUE(o.has_value()) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 12);
  EXPECT_EQ(*o->seed, 7u);
  EXPECT_EQ(*o->clock, "2026-01-05T10:00:00Z");
  EXPECT_EQ(o->display->first, 1280);
  // Both spellings of the option are collected in command-line order: "--shot 3:..." comes first,
  // so index 1 is "--shot=5:..." with frame 5.
  ASSERT_EQ(o->shots.size(), 2u);
  EXPECT_EQ(o->shots[1].first, 5u);
  EXPECT_EQ(*o->lang, "es");
  EXPECT_EQ(*o->tz, "Europe/Madrid");
  EXPECT_EQ(*o->server, "https://127.0.0.1:8443/api");

  // Several rows sit one step outside a range: 2147483648 is one more than the largest 32-bit int,
  // and 18446744073709551616 one more than the largest 64-bit unsigned value.
  const std::vector<std::vector<const char*>> bad = {
      {"zorlets", "--frames"},
      {"zorlets", "--frames", "-1"},
      {"zorlets", "--frames", "99999999999999999999"},
      {"zorlets", "--frames", "2147483648"},
      {"zorlets", "--frames", "12x"},
      {"zorlets", "--frames", "+12"},
      {"zorlets", "--seed", "-1"},
      {"zorlets", "--seed", "18446744073709551616"},
      {"zorlets", "--seed", "1.5"},
      {"zorlets", "--seed", ""},
      {"zorlets", "--clock", "2026-01-05"},
      {"zorlets", "--clock", "2026-02-31T10:00:00Z"},
      {"zorlets", "--clock", "2026-01-05T10:00:00Z tomorrow"},
      {"zorlets", "--clock", "2026-1-5T1:0:0Z"},
      {"zorlets", "--tz", "Nowhere/Place"},
      {"zorlets", "--tz", "../../etc/passwd"},
      {"zorlets", "--display", "0x10"},
      {"zorlets", "--display", "99999999999x10"},
      {"zorlets", "--server", "http://127.0.0.1:8080/api"},
      {"zorlets", "--server", "ftp://example.org"},
      {"zorlets", "--server", "https://"},
      {"zorlets", "--server", "https:///no-host"},
      {"zorlets", "--shot", "nocolon"},
      {"zorlets", "--shot", "-1:/tmp/a.png"},
      {"zorlets", "--shot", "99999999999999999999:/tmp/a.png"},
      {"zorlets", "--shot", "5:"},
      {"zorlets", "--bogus"}};
  for (const auto& args : bad) {
    // The message prints the last two words of a row, so every row needs at least two entries,
    // program name included.
    EXPECT_FALSE(app::parse_options(static_cast<int>(args.size()), args.data(), error).has_value())
        << args[args.size() - 2] << " " << args.back();
  }
  // The largest values of their ranges still read.
  const char* edges[] = {"zorlets", "--frames", "2147483647", "--seed", "18446744073709551615", "--clock",
                         "2024-02-29T23:59:59Z", "--server", "HTTPS://example.org"};
  // 2024 is a leap year, so February 29 is a real date here, and the upper-case scheme shows that
  // "https" is matched without regard to case.
  o = app::parse_options(static_cast<int>(std::size(edges)), edges, error);
  ASSERT_TRUE(o.has_value()) << error;
  EXPECT_EQ(o->frames, 2147483647);
  EXPECT_EQ(*o->seed, 18446744073709551615u);
}

// Plays the driver's loop by hand: apply_before feeds a frame's steps to the input, and end_frame
// closes the frame before the next one is applied.
TEST(DriverScript, StepsLandOnTheirFrames) {
  std::string error;
  auto s = app::Script::parse("# a comment\n\n2 tap 10 20\n5 drag 0 0 100 0 4\n9 key f4 down\n9 shot /tmp/x.png\n",
                              error);
  ASSERT_TRUE(s.has_value()) << error;
  plat::Runtime rt;
  auto& in = rt.input();
  s->apply_before(2, rt);
  // A tap takes two frames: pressed on its own frame 2, released on frame 3 although the script
  // has no line for it.
  EXPECT_TRUE(in.pointer(0).pressed);
  EXPECT_DOUBLE_EQ(in.pointer(0).gui_x, 10);
  in.end_frame();
  s->apply_before(3, rt);
  EXPECT_TRUE(in.pointer(0).released);
  in.end_frame();
  s->apply_before(5, rt);
  in.end_frame();
  s->apply_before(7, rt);
  // The drag covers x 0 to 100 in 4 frames from frame 5, so frame 7 is 2/4 of the way, at 50.
  // Frame 6 is never applied, so a skipped frame must not shift the position.
  EXPECT_DOUBLE_EQ(in.pointer(0).gui_x, 50);
  EXPECT_TRUE(in.pointer(0).down);
  s->apply_before(9, rt);
  // The drag ends at 5 + 4 = 9, the frame on which the key step also lands, so both must take
  // effect in one call.
  EXPECT_FALSE(in.pointer(0).down);
  EXPECT_TRUE(in.key_pressed(plat::Key::F4));
  EXPECT_EQ(s->shots_after(9), std::vector<std::string>{"/tmp/x.png"});

  for (const std::string bad :
       {"x tap 1 2", "3 tap 1", "3 hold 1 2 0", "3 key f99 down", "3 jump", "3",
        // a negative or over-large frame
        "-3 tap 1 2", "99999999999999999999 tap 1 2", "2147483648 tap 1 2",
        // extra words
        "3 tap 1 2 3", "3 press 1 2 x", "3 key f4 down now", "3 shot a.png b.png", "3 hold 1 2 5 6",
        // positions and counts out of range, or not numbers at all
        "3 tap 5000000000 2", "3 tap 1 -5000000000", "3 tap 16385 0", "3 tap nan 2", "3 tap inf 2", "3 tap 1e999 2",
        "3 tap 1x 2", "3 hold 1 2 99999999999", "3 drag 0 0 1 1 3601", "3 drag 0 0 1 1 -4"}) {
    // Limits are probed just outside: 16385 for a position, 3601 frames for a drag, and 0 frames
    // for a hold.
    EXPECT_FALSE(app::Script::parse(bad, error).has_value()) << bad;
  }
  // The edges of the ranges read.
  for (const std::string good : {"2147483647 tap -16384 16384", "3 drag 0 0 1 1 3600", "3 hold 1.5 2.25 2147483647",
                                 "0 release 0 0\r"}) {
    // The trailing carriage return stands for a script saved with Windows line endings.
    EXPECT_TRUE(app::Script::parse(good, error).has_value()) << good << ": " << error;
  }
}

TEST(Driver, SameScriptSeedAndClockGiveTheSameState) {
  const std::string dir = testenv::fresh_dir("driver_repeat");
  std::ofstream(dir + "script.txt") << "3 tap 100 100\n10 drag 10 10 200 200 8\n";
  std::string dumps[2];
  // Both runs use the same data folder, so the second starts from what the first left there and
  // must still dump the same state.
  for (int i = 0; i < 2; ++i) {
    const std::string out = dir + "state" + std::to_string(i) + ".json";
    ASSERT_EQ(run_game("--headless --frames 60 --seed 42 --clock 2026-01-05T10:00:00Z --data-dir " + dir +
                       "data --script " + dir + "script.txt --dump-state " + out),
              0);
    dumps[i] = testenv::read_file(out);
  }
  // Two empty dumps would compare equal, so emptiness is ruled out first.
  EXPECT_FALSE(dumps[0].empty());
  EXPECT_EQ(dumps[0], dumps[1]);
  EXPECT_NE(dumps[0].find("\"frame\": 60"), std::string::npos);
  EXPECT_NE(dumps[0].find("\"room\": \"rm_Warnings\""), std::string::npos);
}

TEST(Driver, HeadlessScreenshotShowsTheFirstRoom) {
  const std::string dir = testenv::fresh_dir("driver_shot");
  const std::string png = dir + "first.png";
  // Frames count from 0, so shot 2 is taken on the last of the 3 frames.
  ASSERT_EQ(run_game("--headless --room rmFirst --frames 3 --data-dir " + dir + "data --shot 2:" + png), 0);
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(plat::image_read_rgba(png, px, w, h));
  EXPECT_EQ(w, 854);
  EXPECT_EQ(h, 480);
  // The room's blue fills most of the picture; the disc is yellow; the
  // title's text is white.
  int blue = 0, yellow = 0, white = 0;
  // Four bytes per pixel, RGBA. Blue must match exactly, while yellow and white are thresholds;
  // the blue-channel limits keep one pixel from counting as both.
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    const uint8_t* p = &px[i];
    if (p[0] == 0x1E && p[1] == 0x3A && p[2] == 0x5F) ++blue;
    if (p[0] > 0xE0 && p[1] > 0xA0 && p[2] < 0x60) ++yellow;
    if (p[0] > 0xF0 && p[1] > 0xF0 && p[2] > 0xF0) ++white;
  }
  // More than half of the picture: 854 * 480 / 2 = 204960 pixels.
  EXPECT_GT(blue, 854 * 480 / 2);
  EXPECT_GT(yellow, 500);
  EXPECT_GT(white, 50);
}

// Outside checks rely on the exit code: whatever the driver could not do
// ends the run with a message and a non-zero code, never as a success.
TEST(Driver, WhatCannotBeDoneFailsLoudly) {
  const std::string dir = testenv::fresh_dir("driver_loud");
  std::ofstream(dir + "a_file") << "x";
  std::ofstream(dir + "extra_words.txt") << "3 tap 10 20 30\n";
  std::ofstream(dir + "negative.txt") << "-3 tap 10 20\n";
  std::ofstream(dir + "late_shot.txt") << "9 shot " << dir << "late.png\n";
  std::filesystem::create_directory(dir + "a_folder");
  // Nothing ever writes to this FIFO, so a driver that opened it for plain reading would block and
  // hang the test.
  ASSERT_EQ(::mkfifo((dir + "a_fifo").c_str(), 0600), 0);
  // The trailing space separates these options from the case's own, which are appended directly.
  const std::string run = "--headless --room rmFirst --data-dir " + dir + "data ";
  const struct {
    const char* what;
    std::string args;
  } cases[] = {
      {"a shot that cannot be written", "--frames 10 --shot 5:/nonexistent/x.png"},
      {"a shot that cannot be written, without --frames", "--shot 5:/nonexistent/x.png"},
      // Refused before the run starts: no state is dumped.
      {"a shot past the last frame", "--frames 5 --dump-state " + dir + "past.json --shot 5:" + dir + "past.png"},
      {"a script's shot past the last frame",
       "--frames 5 --dump-state " + dir + "past.json --script " + dir + "late_shot.txt"},
      {"a script line with extra words", "--frames 5 --script " + dir + "extra_words.txt"},
      {"a script line with a negative frame", "--frames 5 --script " + dir + "negative.txt"},
      {"a folder as the script", "--frames 5 --script " + dir + "a_folder"},
      {"a FIFO as the script", "--frames 5 --script " + dir + "a_fifo"},
      {"a missing script", "--frames 5 --script " + dir + "missing.txt"},
      {"an impossible date", "--frames 5 --clock 2026-02-31T10:00:00Z"},
      {"an unknown zone", "--frames 5 --tz Nowhere/Place"},
      {"a seed out of range", "--frames 5 --seed 18446744073709551616"},
      {"frames out of range", "--frames 99999999999999999999"},
      {"a plain-HTTP server", "--frames 5 --server http://127.0.0.1:8080/"},
  };
  // The case without --frames has no frame limit to end it, so this loop gets past it only if the
  // failed shot itself stops the program.
  for (const auto& c : cases) EXPECT_NE(run_game(run + c.args), 0) << c.what;
  // On Linux /proc/self refuses new files even to root, whom ordinary permission bits would not
  // stop.
  const struct {
    const char* what;
    std::string data_dir;
  } bad_folders[] = {
      {"a regular file", dir + "a_file"},
      {"a folder under a file", dir + "a_file/data"},
      {"a folder nobody can write to", "/proc/self"},
  };
  for (const auto& c : bad_folders)
    EXPECT_NE(run_game("--headless --room rmFirst --frames 2 --data-dir " + c.data_dir), 0) << c.what;
  // Both late-shot cases name the same past.json, so its absence speaks for the two of them.
  EXPECT_FALSE(std::filesystem::exists(dir + "past.png"));
  EXPECT_FALSE(std::filesystem::exists(dir + "past.json"));
}

TEST(Driver, TheDataFolderItMakesIsPrivate) {
  const std::string dir = testenv::fresh_dir("driver_private");
  // Neither level exists beforehand, so the driver has to create the parent as well, and both must
  // come out as 0700 whatever the umask.
  ASSERT_EQ(run_game("--headless --room rmFirst --frames 2 --data-dir " + dir + "made/data"), 0);
  for (const char* made : {"made", "made/data"})
    EXPECT_EQ(std::filesystem::status(dir + made).permissions() & std::filesystem::perms::mask,
              std::filesystem::perms(0700))
        << made;
}

TEST(Driver, AnEmptyXdgDataHomeFallsBackToTheHomeFolder) {
  const std::string home = testenv::fresh_dir("driver_xdg_home");
  // The variable is set but empty, which differs from unset. Assignments must precede the program
  // name, so run_game cannot be used, and HOME points at the fresh folder to keep the real one
  // untouched.
  const std::string cmd = "XDG_DATA_HOME= HOME=" + home + " " + testenv::game_dir() +
                          "zorlets --headless --room rmFirst --frames 2 >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_TRUE(std::filesystem::is_directory(home + ".local/share/zorlets/zorlets"));
}

TEST(Driver, TheBattleRoomRunsAndTheDumpHoldsTheHandOver) {
  const std::string dir = testenv::fresh_dir("driver_battle_room");
  const std::string out = dir + "state.json";
  ASSERT_EQ(run_game("--headless --room rm_Battle --frames 5 --data-dir " + dir + "data --dump-state " + out), 0);
  std::string dump = testenv::read_file(out);
  // Dropping spaces and newlines frees the searches below from the dump's indentation. The field
  // order still matters, since the hand-over is matched as one string.
  std::erase_if(dump, [](char c) { return c == ' ' || c == '\n'; });
  // The room is opened directly, with no battle handed over, so the hand-over holds zeros and
  // empty lists.
  EXPECT_NE(dump.find("\"room\":\"rm_Battle\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"battle_handover\":{\"battle_kind\":0,\"enemies\":[],\"rewards\":[],\"flee\":0,"
                      "\"background\":0,\"tint\":0,\"dg_room_from\":\"\"}"),
            std::string::npos)
      << dump;
}

}  // namespace
