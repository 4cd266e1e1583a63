#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/options.h"
#include "app/script.h"
#include "platform/assets.h"
#include "platform/runtime.h"
#include "tests/support/test_env.h"

namespace {

int run_game(const std::string& args) {
  const std::string cmd = testenv::game_dir() + "zorlets " + args + " >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

TEST(DriverOptions, ParsesTheContractAndRejectsNonsense) {
  const char* argv[] = {"zorlets", "--headless", "--frames", "12", "--seed", "7", "--clock", "2026-01-05T10:00:00Z",
                        "--display", "1280x720", "--shot", "3:/tmp/a.png", "--shot=5:/tmp/b.png", "--lang", "es"};
  std::string error;
  auto o = app::parse_options(static_cast<int>(std::size(argv)), argv, error);
  ASSERT_TRUE(o.has_value()) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 12);
  EXPECT_EQ(*o->seed, 7u);
  EXPECT_EQ(o->display->first, 1280);
  ASSERT_EQ(o->shots.size(), 2u);
  EXPECT_EQ(o->shots[1].first, 5u);
  EXPECT_EQ(*o->lang, "es");
  EXPECT_DOUBLE_EQ(*app::parse_utc_clock("2026-01-05T10:00:00Z"), 1767607200.0);

  const std::vector<std::vector<const char*>> bad = {
      {"zorlets", "--frames"},          {"zorlets", "--frames", "-1"},      {"zorlets", "--clock", "2026-01-05"},
      {"zorlets", "--display", "0x10"}, {"zorlets", "--shot", "nocolon"},  {"zorlets", "--bogus"}};
  for (const auto& args : bad) {
    EXPECT_FALSE(app::parse_options(static_cast<int>(args.size()), args.data(), error).has_value()) << args.back();
  }
}

TEST(DriverScript, StepsLandOnTheirFrames) {
  std::string error;
  auto s = app::Script::parse("# a comment\n\n2 tap 10 20\n5 drag 0 0 100 0 4\n9 key f4 down\n9 shot /tmp/x.png\n",
                              error);
  ASSERT_TRUE(s.has_value()) << error;
  plat::Runtime rt;
  auto& in = rt.input();
  s->apply_before(2, rt);
  EXPECT_TRUE(in.pointer(0).pressed);
  EXPECT_DOUBLE_EQ(in.pointer(0).gui_x, 10);
  in.end_frame();
  s->apply_before(3, rt);
  EXPECT_TRUE(in.pointer(0).released);
  in.end_frame();
  s->apply_before(5, rt);
  in.end_frame();
  s->apply_before(7, rt);
  EXPECT_DOUBLE_EQ(in.pointer(0).gui_x, 50);
  EXPECT_TRUE(in.pointer(0).down);
  s->apply_before(9, rt);
  EXPECT_FALSE(in.pointer(0).down);
  EXPECT_TRUE(in.key_pressed(plat::Key::F4));
  EXPECT_EQ(s->shots_after(9), std::vector<std::string>{"/tmp/x.png"});

  for (const std::string bad : {"x tap 1 2", "3 tap 1", "3 hold 1 2 0", "3 key f99 down", "3 jump"}) {
    EXPECT_FALSE(app::Script::parse(bad, error).has_value()) << bad;
  }
}

TEST(Driver, SameScriptSeedAndClockGiveTheSameState) {
  const std::string dir = testenv::fresh_dir("driver_repeat");
  std::ofstream(dir + "script.txt") << "3 tap 100 100\n10 drag 10 10 200 200 8\n";
  std::string dumps[2];
  for (int i = 0; i < 2; ++i) {
    const std::string out = dir + "state" + std::to_string(i) + ".json";
    ASSERT_EQ(run_game("--headless --frames 60 --seed 42 --clock 2026-01-05T10:00:00Z --data-dir " + dir +
                       "data --script " + dir + "script.txt --dump-state " + out),
              0);
    dumps[i] = testenv::read_file(out);
  }
  EXPECT_FALSE(dumps[0].empty());
  EXPECT_EQ(dumps[0], dumps[1]);
  EXPECT_NE(dumps[0].find("\"frame\": 60"), std::string::npos);
  EXPECT_NE(dumps[0].find("\"room\": \"rm_Warnings\""), std::string::npos);
}

TEST(Driver, HeadlessScreenshotShowsTheFirstRoom) {
  const std::string dir = testenv::fresh_dir("driver_shot");
  const std::string png = dir + "first.png";
  ASSERT_EQ(run_game("--headless --room rmFirst --frames 3 --data-dir " + dir + "data --shot 2:" + png), 0);
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(plat::image_read_rgba(png, px, w, h));
  EXPECT_EQ(w, 854);
  EXPECT_EQ(h, 480);
  // The room's blue fills most of the picture; the disc is yellow; the
  // title's text is white.
  int blue = 0, yellow = 0, white = 0;
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    const uint8_t* p = &px[i];
    if (p[0] == 0x1E && p[1] == 0x3A && p[2] == 0x5F) ++blue;
    if (p[0] > 0xE0 && p[1] > 0xA0 && p[2] < 0x60) ++yellow;
    if (p[0] > 0xF0 && p[1] > 0xF0 && p[2] > 0xF0) ++white;
  }
  EXPECT_GT(blue, 854 * 480 / 2);
  EXPECT_GT(yellow, 500);
  EXPECT_GT(white, 50);
}

}  // namespace
