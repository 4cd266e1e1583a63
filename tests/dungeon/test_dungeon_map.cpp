#include <cmath>
#include <string>
#include <vector>

#include "dungeon/dungeon_map.h"
#include "dungeon/minimap_layout.h"
#include "frame/keyed_map.h"
#include "frame/obj_menu_bar.h"
#include "platform/containers.h"
#include "startup/state.h"
#include "tests/dungeon/floor_overlay_room.h"
#include "tests/support/shot_pixels.h"

namespace {

using dungeon::MinimapMark;

// The GUI's centre of a 16:9 display.
constexpr double kCentre = 427;

// A minimap record from key and value pairs.
int record(std::initializer_list<std::pair<const char*, double>> keys) {
  const int m = plat::map_create();
  for (const auto& [k, v] : keys) frame::zl_map_add(m, k, v);
  return m;
}

// A 2 x 2 floor entered at (0, 0): its four links (right of each top and
// left screen, below each left and top screen) none crossed yet.
std::initializer_list<std::pair<const char*, double>> kTwoByTwo = {
    {"w_rooms", 2},        {"h_rooms", 2},        {"n_links", 2},        {"0_link_xfrom", 0},
    {"0_link_yfrom", 0},   {"0_link_xto", 1},     {"0_link_yto", 0},     {"1_link_xfrom", 0},
    {"1_link_yfrom", 0},   {"1_link_xto", 0},     {"1_link_yto", 1},     {"0_0_visited", 1},
    {"current_x", 0},      {"current_y", 0}};

class MinimapLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::containers_reset(); }
  int two_by_two() { return record(kTwoByTwo); }
};

// The layout's formula: a W x H floor centred on the GUI's centre and on
// the height 240, screens 82 units apart.
TEST_F(MinimapLayoutTest, ScreensStandOnAGridCentredOnTheGui) {
  const struct {
    int w, h;
    double first_x, first_y, last_x, last_y;
  } cases[] = {
      {1, 1, kCentre, 240, kCentre, 240},
      {2, 2, kCentre - 41, 199, kCentre + 41, 281},
      {7, 4, kCentre - 246, 117, kCentre + 246, 363},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const int m = record({{"w_rooms", static_cast<double>(c.w)}, {"h_rooms", static_cast<double>(c.h)}});
    const dungeon::MinimapLayout l = dungeon::read_minimap(m, kCentre);
    ASSERT_EQ(l.screens.size(), static_cast<size_t>(c.w * c.h));
    EXPECT_DOUBLE_EQ(l.screens.front().gui_x, c.first_x);
    EXPECT_DOUBLE_EQ(l.screens.front().gui_y, c.first_y);
    EXPECT_DOUBLE_EQ(l.screens.back().gui_x, c.last_x);
    EXPECT_DOUBLE_EQ(l.screens.back().gui_y, c.last_y);
  }
}

// A floor of 2 x 2 screens of which only the start was visited: four
// screens, one lit, no link crossed, the avatar on the start screen.
TEST_F(MinimapLayoutTest, TwoByTwoWithOnlyTheStartVisited) {
  const dungeon::MinimapLayout l = dungeon::read_minimap(two_by_two(), kCentre);
  ASSERT_EQ(l.screens.size(), 4u);
  const bool visited[] = {true, false, false, false};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(l.screens[i].visited, visited[i]) << i;
    EXPECT_TRUE(l.screens[i].marks.empty()) << i;
  }
  ASSERT_EQ(l.links.size(), 2u);
  for (const auto& link : l.links) EXPECT_FALSE(link.visited);
  ASSERT_TRUE(l.avatar_shown);
  EXPECT_DOUBLE_EQ(l.avatar_gui_x, kCentre - 41);
  EXPECT_DOUBLE_EQ(l.avatar_gui_y, 199);
}

// Links stand at the midpoint of their screens, turned across between
// screens side by side.
TEST_F(MinimapLayoutTest, ALinkStandsBetweenItsScreensTurnedByItsDirection) {
  const int m = two_by_two();
  frame::zl_map_add(m, "0_link_visited", 1);
  frame::zl_map_add(m, "1_link_visited", 1);
  const dungeon::MinimapLayout l = dungeon::read_minimap(m, kCentre);
  ASSERT_EQ(l.links.size(), 2u);
  const struct {
    double x, y, angle;
  } want[] = {{kCentre, 199, 90}, {kCentre - 41, 240, 0}};
  for (size_t n = 0; n < 2; ++n) {
    EXPECT_TRUE(l.links[n].visited) << n;
    EXPECT_DOUBLE_EQ(l.links[n].gui_x, want[n].x) << n;
    EXPECT_DOUBLE_EQ(l.links[n].gui_y, want[n].y) << n;
    EXPECT_DOUBLE_EQ(l.links[n].angle, want[n].angle) << n;
  }
}

// The marks of a screen: each kind seen and not taken, laid from 19 units
// right of the centre leftwards in the order chest, egg, stairs, 20 units
// below it; the avatar rises 5 units on a screen with marks.
TEST_F(MinimapLayoutTest, MarksLieRightToLeftAndLiftTheAvatar) {
  const double sx = kCentre - 41, sy = 199;  // screen (0, 0)
  const struct {
    const char* name;
    std::vector<std::pair<const char*, double>> counts;
    std::vector<MinimapMark> marks;
    double avatar_y;
  } cases[] = {
      {"none", {}, {}, sy},
      {"a chest", {{"0_0_chests", 2}}, {MinimapMark::Chest}, sy - 5},
      {"an egg and the stairs", {{"0_0_eggs", 1}, {"0_0_stairs", 1}}, {MinimapMark::Egg, MinimapMark::Stairs}, sy - 5},
      {"all three",
       {{"0_0_stairs", 1}, {"0_0_eggs", 1}, {"0_0_chests", 1}},
       {MinimapMark::Chest, MinimapMark::Egg, MinimapMark::Stairs},
       sy - 5},
      {"the last chest taken", {{"0_0_chests", 0}}, {}, sy},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int m = two_by_two();
    for (const auto& [k, v] : c.counts) frame::zl_map_add(m, k, v);
    const dungeon::MinimapLayout l = dungeon::read_minimap(m, kCentre);
    const auto& marks = l.screens[0].marks;
    ASSERT_EQ(marks.size(), c.marks.size());
    for (size_t k = 0; k < marks.size(); ++k) {
      EXPECT_EQ(marks[k].mark, c.marks[k]) << k;
      EXPECT_DOUBLE_EQ(marks[k].gui_x, sx + 19 - 19.0 * static_cast<double>(k)) << k;
      EXPECT_DOUBLE_EQ(marks[k].gui_y, sy + 20) << k;
    }
    EXPECT_DOUBLE_EQ(l.avatar_gui_y, c.avatar_y);
  }
}

// A chest seen from the next screen marks a screen still unvisited; a
// damaged record neither runs away nor puts the avatar off the floor.
TEST_F(MinimapLayoutTest, AChestSeenFromTheNextScreenMarksAnUnvisitedScreen) {
  const int m = two_by_two();
  frame::zl_map_add(m, "1_0_chests", 1);
  const dungeon::MinimapLayout l = dungeon::read_minimap(m, kCentre);
  const dungeon::MinimapScreen& next = l.screens[1];
  EXPECT_EQ(next.x, 1);
  EXPECT_FALSE(next.visited);
  ASSERT_EQ(next.marks.size(), 1u);
  EXPECT_EQ(next.marks[0].mark, MinimapMark::Chest);
  EXPECT_DOUBLE_EQ(next.marks[0].gui_x, kCentre + 41 + 19);
  EXPECT_TRUE(l.screens[0].marks.empty());

  const int damaged = record({{"w_rooms", 1e9}, {"h_rooms", -3}, {"n_links", 1e12}, {"current_x", 40},
                              {"current_y", std::nan("")}});
  const dungeon::MinimapLayout d = dungeon::read_minimap(damaged, kCentre);
  EXPECT_TRUE(d.screens.empty());
  EXPECT_TRUE(d.links.empty());
  EXPECT_FALSE(d.avatar_shown);
}

class DungeonMapTest : public floortest::FloorOverlayRoom {
 protected:
  void SetUp() override {
    FloorOverlayRoom::SetUp();
    name_texts({"s_dungeon_map"});
    for (const auto& [k, v] : kTwoByTwo) set_minimap(k, v);
    frame::state().rescuer = "Nora";
    enter_floor();
  }
  dungeon::DungeonMap* open() {
    dungeon::DungeonMap* m = dungeon::dungeon_map_open(owner->id);
    EXPECT_GT(frames_until([&] { return m->ok == 1 && buttons_ready(m->id); }), 0);
    return m;
  }
  void clear_stage() {
    rt.each<frame::Boton>([&](frame::Boton& b) { rt.destroy(&b); });
    rt.each<dungeon::DungeonMap>([&](dungeon::DungeonMap& m) { rt.destroy(&m); });
    frames(1);
  }
};

// Opening names the minimap in the status bar, reads the record as it is
// then, and takes taps only once it is opaque, after ten units.
TEST_P(DungeonMapTest, OpensOverTheFloorWithItsTitleAndReadsTheRecordThen) {
  dungeon::DungeonMap* m = dungeon::dungeon_map_open(owner->id);
  EXPECT_EQ(frame::menu_bar()->str_rescuer, "Nora > s_dungeon_map");
  set_minimap("1_1_visited", 1);
  const int opened = frames_until([&] { return m->ok == 1; });
  EXPECT_EQ(opened, fps() == 60 ? 10 : 4);
  EXPECT_EQ(m->layout.screens.size(), 4u);
  EXPECT_FALSE(m->layout.screens[3].visited);
  EXPECT_NE(button(m->id, "mnClose"), nullptr);
}

// Which taps close the minimap, answering the floor "mnZLClose" once: a
// plain tap below the status bar and outside the header box, or its close
// button.
TEST_P(DungeonMapTest, APlainTapOutsideTheHeaderBoxOrTheCloseButtonCloses) {
  const double cx = rt.gui_width() / 2;
  const struct {
    const char* name;
    double x, y;
    bool use_button, drag, closes;
  } cases[] = {
      {"the header box's middle", cx, 120, false, false, false},
      {"the header box's corner", cx + 310, 160, false, false, false},
      {"beside the header box", cx + 311, 120, false, false, true},
      {"just below the header box", cx, 161, false, false, true},
      {"the status bar beside the box", 20, 70, false, false, false},
      {"below the status bar beside the box", 20, 71, false, false, true},
      {"a drag outside", 60, 300, false, true, false},
      {"the close button", 0, 0, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    owner->got.clear();
    dungeon::DungeonMap* m = open();
    if (c.use_button) tap_button(m->id, "mnClose");
    else if (c.drag) drag_gui(c.x, c.y, c.x + 80, c.y + 60, 8);
    else tap_gui(c.x, c.y);
    EXPECT_EQ(m->closing(), c.closes);
    EXPECT_EQ(owner->got == std::vector<std::string>{"mnZLClose"}, c.closes);
    clear_stage();
  }
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, DungeonMapTest, ::testing::Values(60, 20));

// The minimap as a player sees it.
class DungeonMapLook : public DungeonMapTest {
 protected:
  // A picture of the GUI once the minimap is open, at `scale` times the
  // GUI's size.
  testshot::Shot shot(const std::string& name, int scale) {
    return testshot::shot_of_frames(rt, "dungeon_map_" + name, 854 * scale, 480 * scale, [&] {
      open();
      frames(1);
    });
  }
};

// The visited screen, an unvisited one, the crossed link between them, a
// chest mark on the unvisited screen and the avatar on the visited one,
// all over the dimmed backdrop.
TEST_P(DungeonMapLook, ScreensLinkMarkAndAvatarAreDrawnInPlace) {
  startup::state().chara_version = 3;
  set_minimap("0_link_visited", 1);
  set_minimap("1_0_chests", 1);
  const testshot::Shot s = shot("look", 1);
  const double left = kCentre - 41, right = kCentre + 41, top = 199, bottom = 281;
  // A flat stretch of each screen image, away from its dots and the avatar.
  EXPECT_TRUE(testshot::shows_face(s, {"spr_minimap_visited", 0, left, top}, -18, -10, 4));
  EXPECT_TRUE(testshot::shows_face(s, {"spr_minimap_unvisited", 0, right, top}, -18, -10, 4));
  EXPECT_TRUE(testshot::shows_face(s, {"spr_minimap_unvisited", 0, left, bottom}, -18, -10, 4));
  // The crossed link fills the gap between the top screens in the lit
  // screens' colour; the link not crossed leaves the backdrop.
  const testshot::Rgb lit = s.at(left - 18, top - 10);
  EXPECT_TRUE(testshot::shows_colour(s, kCentre, top, lit, 6));
  const testshot::Rgb backdrop = s.at(kCentre, 240);
  EXPECT_TRUE(testshot::shows_colour(s, left, 240, backdrop, 2));
  EXPECT_GT(backdrop.b, backdrop.r + 40) << "the backdrop's blue";
  EXPECT_FALSE(testshot::shows_colour(s, left, 240, lit, 30));
  // The chest mark, in its orange, right of the unvisited screen's centre.
  EXPECT_TRUE(testshot::shows_colour(s, right + 19, top + 20 + 3, {255, 201, 71}, 6));
  // The avatar covers the visited screen's centre, and no other screen's.
  EXPECT_TRUE(testshot::shows_face(s, {dungeon::kMinimapAvatars, 3, left, top, 1, 1}, 0, -9, 8));
  EXPECT_FALSE(testshot::shows_face(s, {dungeon::kMinimapAvatars, 3, right, bottom, 1, 1}, 0, -9, 8));
}

// Marks and the avatar are drawn without smoothing: at twice the GUI's
// size every opaque texel of the chest mark is a block of 2 x 2 equal
// pixels.
TEST_P(DungeonMapLook, MarksAreDrawnWithoutSmoothing) {
  set_minimap("1_1_chests", 1);
  const testshot::Shot s = shot("sharp", 2);
  // The mark's texels from its top-left corner, in pixels; its opaque
  // body is texels 2 to 13 across and 4 to 13 down.
  const int x0 = static_cast<int>((kCentre + 41 + 19 - 8) * 2), y0 = static_cast<int>((281 + 20 - 8) * 2);
  auto px = [&](int x, int y) { return s.at((x + 0.25) / 2, (y + 0.25) / 2); };
  int edges = 0;
  for (int ty = 4; ty <= 13; ++ty) {
    for (int tx = 2; tx <= 13; ++tx) {
      const testshot::Rgb a = px(x0 + 2 * tx, y0 + 2 * ty);
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
        const testshot::Rgb b = px(x0 + 2 * tx + dx, y0 + 2 * ty + dy);
        EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << tx << "," << ty;
      }
      if (tx > 2) {
        const testshot::Rgb left = px(x0 + 2 * tx - 1, y0 + 2 * ty);
        edges += left.r != a.r || left.g != a.g || left.b != a.b ? 1 : 0;
      }
    }
  }
  EXPECT_GT(edges, 8) << "the mark's outline and face differ";
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, DungeonMapLook, ::testing::Values(60));

}  // namespace
