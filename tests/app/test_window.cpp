#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "tests/support/test_env.h"

namespace {

// The game in a real window of a virtual X display (no window manager,
// so the full-screen request is never granted), drawn with pixman into
// the window's surface and clicked with real pointer events: the window's
// real size is what the picture and the clicks use, so the clicks reach
// the notices' buttons and the first run passes all three.
TEST(Window, RealClicksInAPixmanWindowPassTheNotices) {
  ASSERT_EQ(std::system("command -v xvfb-run >/dev/null && command -v xdotool >/dev/null"), 0)
      << "xvfb-run and xdotool are needed (tools/setup-deps.sh installs them)";
  const std::string dir = testenv::fresh_dir("window_clicks");
  const std::string cmd = "xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(ZL_SOURCE_DIR) +
                          "/tests/app/scripts/window_clicks.sh " + testenv::game_dir() + "zorlets " + dir + " >" +
                          dir + "xvfb.log 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << testenv::read_file(dir + "xvfb.log");
  const std::string log = testenv::read_file(dir + "game.log");
  EXPECT_NE(log.find("drawing with pixman"), std::string::npos) << log;
  const std::string dump = testenv::read_file(dir + "state.json");
  EXPECT_NE(dump.find("\"room\": \"rm_FirstTime\""), std::string::npos) << dump;
  // The screenshot has the window's real size, not the desktop's, and
  // shows a drawn frame.
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(plat::image_read_rgba(dir + "window.png", px, w, h));
  EXPECT_EQ(w, 853);
  EXPECT_EQ(h, 480);
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < px.size(); i += 4)
    colours.insert(static_cast<uint32_t>(px[i]) << 16 | static_cast<uint32_t>(px[i + 1]) << 8 | px[i + 2]);
  EXPECT_GT(colours.size(), 100u);
}

}  // namespace
