#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "frame/message.h"
#include "frame/obj_alarm.h"
#include "frame/owner.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/gfx.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

// The information box drawn with the game's own art over a plain room, at
// the GUI and picture sizes of a 16:9 window.
class MessageLook : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    frame::reset_state();
    plat::RoomDef r;
    r.name = "rmMessageLook";
    r.width = 854;
    r.height = 240;
    r.background_color = 0x204060;
    plat::room_add(r);
    plat::assets_load_manifests();
    backend.set_window_size(GetParam().first, GetParam().second);
    rt.set_gfx(backend.gfx());
    rt.set_deterministic(true);
    rt.start_room("rmMessageLook");
    rt.set_gui_size(480 * 16.0 / 9.0, 480);
    rt.create<frame::objAlarm>(0, 0);
    owner = rt.create<frame::Owner>(0, 0);
  }
  plat::Backend backend{plat::BackendOptions{true, 854, 480, "t"}};
  plat::Runtime rt;
  frame::Owner* owner = nullptr;
};

// The largest difference of one channel between two pixels.
int difference(const uint8_t* a, const uint8_t* b) {
  int d = 0;
  for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[c] - b[c]));
  return d;
}

TEST_P(MessageLook, NoSeamDownTheMiddleWhileTheBoxOpens) {
  auto* box = frame::message_new(owner->id, "Header", "Body", "mnDone");
  int frames_checked = 0;
  for (int i = 0; i < 30; ++i) {
    rt.frame(1.0 / 60);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(backend.gfx()->read_output(px, w, h));
    const auto at = [&](double x, double y) {
      return &px[(static_cast<size_t>(std::lround(y)) * static_cast<size_t>(w) + static_cast<size_t>(std::lround(x))) * 4];
    };
    const double k = w / rt.gui_width();
    const double cx = box->gui_x * k, cy = (box->gui_y + 20) * k;
    // The panel's face is flat across its middle: the columns at the centre
    // line match the face a few pixels to either side. Two levels allow for
    // the rounding of the blending; a doubled or missing strip differs by far
    // more while the box is translucent.
    for (double dy : {-30.0, 0.0, 30.0}) {
      const double y = cy + dy * box->box_scale * k;
      const uint8_t* face = at(cx - 8, y);
      ASSERT_LE(difference(face, at(cx + 8, y)), 2) << "frame " << i;
      for (int dx = -3; dx <= 3; ++dx)
        EXPECT_LE(difference(face, at(cx + dx, y)), 2) << "frame " << i << " column " << dx << " row " << dy;
    }
    ++frames_checked;
    if (box->box_alpha >= 1 && box->box_scale <= 1) break;
  }
  EXPECT_GT(frames_checked, 10);
}

// The body starts under the header band's underline even when an earlier
// drawing left the vertical alignment at the middle.
TEST_P(MessageLook, TheBodyStartsUnderTheHeadersUnderline) {
  frame::draw_set_valign(plat::VAlign::Middle);
  auto* box = frame::message_new(owner->id, "Header",
                                 "A body long enough to wrap onto a second line of the box, as a question does.",
                                 "mnDone");
  for (int i = 0; i < 60 && !(box->box_alpha >= 1 && box->box_scale <= 1 && box->text_alpha >= 1); ++i)
    rt.frame(1.0 / 60);
  rt.frame(1.0 / 60);
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(backend.gfx()->read_output(px, w, h));
  const double k = w / rt.gui_width();
  const auto white_in_row = [&](double gy) {
    const long y = std::lround(gy * k);
    int n = 0;
    for (double gx = box->gui_x - 260; gx <= box->gui_x + 260; gx += 0.5) {
      const uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(std::lround(gx * k))) * 4];
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++n;
    }
    return n;
  };
  // The underline runs 83 to 80.5 units above the box's centre.
  for (double dy : {-83.0, -82.0, -81.0}) EXPECT_EQ(white_in_row(box->gui_y + dy), 0) << "row " << dy;
  int body = 0;
  for (double dy = -64; dy < -10; dy += 1) body += white_in_row(box->gui_y + dy);
  EXPECT_GT(body, 50) << "the body is drawn below the line";
}

INSTANTIATE_TEST_SUITE_P(AtWindowSizes, MessageLook,
                         ::testing::Values(std::pair{854, 480}, std::pair{1280, 720}, std::pair{1366, 768}));

}  // namespace
