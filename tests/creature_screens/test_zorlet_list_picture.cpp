#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "creature_screens/zorlet_button.h"
#include "creature_screens/zorlet_list.h"
#include "creatures/frame_links.h"
#include "creatures/zorlet_team.h"
#include "frame/state.h"
#include "frame/toasts.h"
#include "platform/assets.h"
#include "tests/creature_screens/picture_room.h"
#include "tests/support/shot_pixels.h"

namespace {

using creature_screens::ZorletList;
using testshot::Rgb;
using testshot::Shot;

// The Zorlet list drawn for real in its three looks.
class ZorletListPicture : public picturetest::PictureRoom {
 protected:
  ZorletListPicture() : PictureRoom("zorlet_list") {}
  ZorletList* list() { return rt.first<ZorletList>(); }
  // Pixels of a GUI rectangle that are far from `c`.
  static int pixels_unlike(const Shot& s, double x0, double y0, double x1, double y1, Rgb c) {
    int n = 0;
    for (double x = x0; x < x1; x += 1)
      for (double y = y0; y < y1; y += 1) {
        const Rgb p = s.at(x, y);
        n += std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) > 60 ? 1 : 0;
      }
    return n;
  }
};

// Browsing shows a blue backdrop, the tiles of the grid and the team and
// every text from the table; ordering turns the backdrop green and release
// red, each with its title.
TEST_P(ZorletListPicture, TheThreeLooks) {
  creatures::connect_to_frame();
  for (int i = 0; i < 6; ++i) zorlet();
  team({5});
  ZorletList* l = creature_screens::zorlet_list_open(screen->id);
  ASSERT_GT(frames_until([&] { return list() && list()->ok == 1 && list()->current_step == ZorletList::kBrowsing; }), 0);
  frames(60);
  const struct {
    const char* name;
    const char* command;
    int strongest;  // 0 red, 1 green, 2 blue
  } looks[] = {{"browsing", "none", 2}, {"ordering", "mnOrder", 1}, {"release", "mnRemove", 0}};
  for (const auto& look : looks) {
    SCOPED_TRACE(look.name);
    l->send_command(look.command);
    frames(30);
    Shot s;
    ASSERT_TRUE(shot(look.name, s));
    const Rgb back = s.at(s.gui_width() / 2, 410);
    const int channels[3] = {back.r, back.g, back.b};
    for (int c = 0; c < 3; ++c) {
      if (c != look.strongest) {
        EXPECT_GT(channels[look.strongest], channels[c]) << "channel " << c;
      }
    }
    // The first grid tile and the first team tile stand out of the backdrop.
    const auto* tile = l->tile_of(0);
    ASSERT_NE(tile, nullptr);
    EXPECT_GT(pixels_unlike(s, tile->gui_x - 140, tile->gui_y - 25, tile->gui_x + 140, tile->gui_y + 25, back), 2000);
    const auto* leader = l->tile_of(ZorletList::kTeamOne);
    EXPECT_GT(pixels_unlike(s, leader->gui_x - 140, leader->gui_y - 25, leader->gui_x + 140, leader->gui_y + 25, back),
              2000);
    // The tab strip's icons.
    EXPECT_GT(pixels_unlike(s, s.gui_width() / 2 - 147, 445, s.gui_width() / 2 - 27, 475, back), 100);
    if (look.command != std::string("none")) {
      l->send_command(look.command);
      frames(30);
    }
  }
  EXPECT_TRUE(frame::unknown_text_frames().empty()) << "every text of the list is in the table";
}

// A favourite's star stands right after its name on the tile: the star's
// first yellow pixel lies right of every white pixel the name shows on the
// same tile without the star.
TEST_P(ZorletListPicture, AFavouritesStarFollowsItsName) {
  creatures::connect_to_frame();
  for (int i = 0; i < 3; ++i) zorlet();
  team({0});
  ZorletList* l = creature_screens::zorlet_list_open(screen->id);
  ASSERT_GT(frames_until([&] { return list() && list()->ok == 1 && list()->current_step == ZorletList::kBrowsing; }), 0);
  frames(60);
  creature_screens::ZorletButton* tile = l->tile_of(0);
  ASSERT_NE(tile, nullptr);
  const auto band = [&](const Shot& s, double& name_right, double& star_left) {
    name_right = -1, star_left = 1e9;
    for (double x = tile->gui_x - 100; x < tile->gui_x + 120; x += 1)
      for (double y = tile->gui_y - 26; y < tile->gui_y - 6; y += 1) {
        const Rgb p = s.at(x, y);
        if (p.r > 235 && p.g > 235 && p.b > 235) name_right = std::max(name_right, x);
        if (p.r > 200 && p.g > 160 && p.b < 110) star_left = std::min(star_left, x);
      }
  };
  Shot plain, starred;
  ASSERT_TRUE(shot("not_favourite", plain));
  tile->favourite = 1;
  ASSERT_TRUE(shot("favourite", starred));
  double name_right = 0, star_left = 0, unused = 0;
  band(plain, name_right, unused);
  band(starred, unused, star_left);
  ASSERT_GT(name_right, 0) << "the name shows";
  ASSERT_LT(star_left, 1e9) << "the star shows";
  EXPECT_LT(name_right, star_left);
}

// An item's floating text keeps its care icon, a large picture, left of
// the text it stands beside: the icon's green disc ends before the first
// white text pixel.
TEST_P(ZorletListPicture, AFloatingTextsIconStaysLeftOfItsText) {
  constexpr double kX = 427, kY = 200;
  frame::floating_text_new(kX, kY, "HP fully restored!", plat::sprite("spr_icon_care"), nullptr, 0xFFFFFF);
  frames(30);
  Shot s;
  ASSERT_TRUE(shot("toast_icon", s));
  double icon_right = -1, text_left = 1e9;
  for (double x = kX - 200; x < kX + 200; x += 1)
    for (double y = kY - 25; y < kY + 15; y += 1) {
      const Rgb p = s.at(x, y);
      if (p.g > p.r + 40 && p.g > p.b + 20) icon_right = std::max(icon_right, x);
      if (p.r > 235 && p.g > 235 && p.b > 235 && x > kX - 120) text_left = std::min(text_left, x);
    }
  ASSERT_GT(icon_right, 0) << "the icon shows";
  EXPECT_LT(icon_right, text_left);
}

INSTANTIATE_TEST_SUITE_P(Rate, ZorletListPicture, ::testing::Values(60));

}  // namespace
