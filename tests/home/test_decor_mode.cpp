#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frame/ui_sprites.h"
#include "gamedata/home_layout.h"
#include "platform/assets.h"
#include "platform/device.h"
#include "platform/sprite.h"
#include "tests/home/decor_room.h"
#include "tests/support/shot_pixels.h"

namespace {

using hometest::DecorRoom;

class DecorMode : public DecorRoom {
 protected:
  // The entry cells of the bar shown: the commands of the stored entries
  // and the number of empty cells, in bar order.
  std::pair<std::vector<std::string>, int> bar() const {
    std::vector<std::pair<double, std::string>> shown;
    int empty = 0;
    for (frame::BotonHex* c : cells()) {
      if (c->movible != 1) continue;
      if (c->command() == "none") ++empty;
      else shown.emplace_back(c->orig_x, c->command());
    }
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> out;
    for (const auto& s : shown) out.push_back(s.second);
    return {out, empty};
  }
  void stock_furniture(int kinds) {
    for (int id = 0; id < kinds; ++id) gamedata::decor_add(gamedata::kDecorFurniture, id, 1 + id);
  }
  // Drags the bar by dx GUI units along the cells.
  void drag_bar(double dx) {
    const double y = 451, x0 = 600;
    press(x0, y);
    for (int i = 1; i <= 8; ++i) move(x0 + dx * i / 8, y);
    release(x0 + dx, y);
    frames(30);
  }
};

// How many cells fit and how far the bar scrolls: the last entry and two
// empty cells in view at the end; a bar with room to spare never scrolls.
TEST(DecorBar, CapacityAndScrollMinimum) {
  EXPECT_EQ(home::CTRLDecorado::capacity_for(480.0 * 16 / 9), 9);
  EXPECT_EQ(home::CTRLDecorado::capacity_for(640), 6);
  struct Case {
    int entries, capacity;
    double minimum;
  };
  for (const Case& c : {Case{20, 9, -800}, Case{3, 9, 288}, Case{9, 9, -96}, Case{6, 6, -96}})
    EXPECT_EQ(home::CTRLDecorado::scroll_minimum_for(c.entries, c.capacity), c.minimum) << c.entries;
}

// Three stored pieces with room for nine cells: three entry cells and
// seven empty ones, and a drag does not scroll; a narrower screen with more
// entries than fit scrolls exactly to its minimum and no further.
TEST_P(DecorMode, TheBarShowsItsEntriesAndScrollsWithinItsClamp) {
  stock_furniture(3);
  open_decorating();
  open_kind("mnFurniture");
  const auto [entries, empty] = bar();
  EXPECT_EQ(entries, (std::vector<std::string>{"fur0", "fur1", "fur2"}));
  EXPECT_EQ(empty, 7);
  EXPECT_EQ(decorado()->entry_count, 3);
  drag_bar(-300);
  EXPECT_EQ(home::state().temp_pos_list_decor, 0) << "the bar does not scroll";

  new_home_game();
  plat::set_display_size(1440, 1080);
  start_home();
  stock_furniture(6);
  ASSERT_EQ(rt.gui_width(), 640);
  open_decorating();
  open_kind("mnFurniture");
  drag_bar(-400);
  EXPECT_EQ(home::state().temp_pos_list_decor, -96);
  EXPECT_EQ(home::state().temp_pos_list_decor_real, -96);
  EXPECT_NE(bar().first.back(), "fur0");
  drag_bar(300);
  EXPECT_EQ(home::state().temp_pos_list_decor, 0);
}

// A carpet cell switches both carpet pictures, the bar's name and the
// record's "carpet_id" at once; nothing leaves storage.
TEST_P(DecorMode, ACarpetCellSwitchesBothCarpets) {
  open_decorating();
  open_kind("mnCarpet");
  // Storage holds carpets 0 and 2 (the newer in front).
  frame::BotonHex* c = cell("car1");
  ASSERT_NE(c, nullptr);
  tap_gui(c->gui_x, c->gui_y);
  std::multiset<int> shown;
  rt.each<home::objDecoradoEstatico>([&](home::objDecoradoEstatico& p) {
    if (p.myKind == gamedata::kDecorCarpet) shown.insert(p.myID);
  });
  EXPECT_EQ(shown, (std::multiset<int>{2, 2}));
  EXPECT_EQ(gamedata::home_layout_carpet(gamedata::state().refuge_decor_map), 2);
  EXPECT_EQ(decorado()->bar_text, "dc_carpet_name_2");
  EXPECT_EQ(gamedata::decor_get_units(gamedata::kDecorCarpet, 0), 1);
  EXPECT_EQ(gamedata::decor_get_units(gamedata::kDecorCarpet, 2), 1);
}

// Dragging a furniture cell upward out of the bar takes exactly one unit
// out of storage into the room; let go on a free place, the piece stands
// there and the bar comes back with the badge one less.
TEST_P(DecorMode, DraggingACellUpTakesOnePieceOut) {
  gamedata::decor_add(gamedata::kDecorFurniture, 3, 2);
  open_decorating();
  open_kind("mnFurniture");
  frame::BotonHex* c = cell("fur0");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->str, "2");
  const size_t before = pieces().size();
  // The cell goes with the bar once the piece is out: its place is kept.
  const double cell_x = c->gui_x, cell_y = c->gui_y;
  press(cell_x, cell_y);
  for (double y = 440; y >= 250; y -= 10) move(cell_x, y);
  ASSERT_EQ(pieces().size(), before + 1) << "one press makes one piece";
  EXPECT_EQ(gamedata::decor_get_units(gamedata::kDecorFurniture, 3), 1);
  home::objDecoradoMovible* fresh = piece_of(gamedata::kDecorFurniture, 3);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->dragging);
  EXPECT_EQ(cell("fur0"), nullptr) << "the bar hid";
  // Over a free place of the room.
  bool free = false;
  for (double gxp = 100; gxp < 760 && !free; gxp += 20) {
    for (double gyp = 150; gyp < 400 && !free; gyp += 36) {
      move(gxp, gyp);
      free = fresh->place_is_free;
    }
  }
  ASSERT_TRUE(free);
  const double x = fresh->x, row = fresh->y + 10;
  let_go();
  ASSERT_EQ(pieces().size(), before + 1);
  EXPECT_EQ(std::make_pair(fresh->x, fresh->y), std::make_pair(x, row));
  EXPECT_EQ(fresh->placed, 1);
  EXPECT_EQ(gamedata::decor_get_units(gamedata::kDecorFurniture, 3), 1);
  const int rec = gamedata::state().refuge_decor_map;
  const gamedata::LayoutPiece last = gamedata::home_layout_piece(rec, gamedata::home_layout_piece_count(rec) - 1);
  EXPECT_EQ(last.id, 3) << "the new piece is the last one made";
  ASSERT_GT(frames_until([this] { return cell("fur0") && cell("fur0")->ok == 1; }), 0);
  EXPECT_EQ(cell("fur0")->str, "1");
}

// The hint bubble shows at every visit of the top level; a tap on the room
// between the status bar and the bar closes decorating mode and gives the
// home its main state back; a tap on the bar does not; the close button
// after the decorate button rebuilds the home's figures.
TEST_P(DecorMode, TheTopLevelItsHintAndTheWaysOut) {
  open_decorating();
  EXPECT_EQ(bubble(), "tu_header_4");
  open_kind("mnPlants");
  EXPECT_EQ(bubble(), "");
  frame::Boton* back = nullptr;
  rt.each<frame::Boton>([&](frame::Boton& b) {
    if (b.myCTRL == decorado()->id && b.command() == "mnMain" && !b.vanishing()) back = &b;
  });
  ASSERT_NE(back, nullptr);
  tap_when_ready(back->id);
  EXPECT_EQ(bubble(), "tu_header_4") << "again at the next visit";
  ASSERT_GT(frames_until([this] { return decorado()->ok == 1; }), 0);

  tap_gui(rt.gui_width() - 20, 460);
  frames(3);
  EXPECT_EQ(decorado()->ok, 1) << "a tap on the bar keeps decorating mode";
  tap_gui(rt.gui_width() - 20, 70);
  frames(3);
  EXPECT_EQ(decorado()->ok, 1) << "so does a tap on the status bar";
  const plat::InstanceId figure_before = home_->figures[0];
  tap_gui(rt.gui_width() - 20, 200);
  frames(3);
  EXPECT_EQ(decorado()->ok, 0);
  EXPECT_EQ(decorado()->current_kind, -1);
  ASSERT_GT(frames_until([this] { return button("mnRefuge") != nullptr; }), 0);
  EXPECT_EQ(home_->figures[0], figure_before) << "a tap outside leaves the figures in place";

  units(30);
  open_decorating();
  frame::Boton* close = nullptr;
  rt.each<frame::Boton>([&](frame::Boton& b) {
    if (b.myCTRL == decorado()->id && b.command() == "mnClose" && !b.vanishing()) close = &b;
  });
  ASSERT_NE(close, nullptr);
  tap_when_ready(close->id);
  ASSERT_GT(frames_until([this] { return button("mnRefuge") != nullptr; }), 0);
  EXPECT_NE(home_->figures[0], figure_before) << "the close button rebuilds the figures";
}

// The decorating bar on screen: its panel along the bottom edge and the
// furniture kind cell's icon on its hexagon.
TEST_P(DecorMode, TheBarIsSeenAlongTheBottom) {
  const testshot::Shot shot = testshot::shot_of_frames(rt, "decor_bar_shot", 854, 480, [this] {
    open_decorating();
    units(30);
  });
  const frame::BotonHex* furniture = cell("mnFurniture");
  ASSERT_NE(furniture, nullptr);
  // A flat stretch of the icon's left half, away from the badge.
  const plat::Sprite* icon = plat::sprite("spr_icon_furniture");
  ASSERT_NE(icon, nullptr);
  const auto on_icon = testshot::flat_texel_in("spr_icon_furniture", 4, icon->height / 3, icon->width / 3,
                                               icon->height / 3);
  ASSERT_TRUE(on_icon);
  const double s = furniture->b_scale;
  EXPECT_TRUE(testshot::shows_face(shot, {"spr_icon_furniture", 0, furniture->gui_x + 1, furniture->gui_y, s, s},
                                   (on_icon->first - icon->xorigin) * s, (on_icon->second - icon->yorigin) * s,
                                   12))
      << "the furniture icon";
  // A flat stretch of the panel left of the kind cells.
  const double xscale = rt.gui_width() / 960;
  const auto texel = testshot::flat_texel_in("spr_decor_bar", 60, 90, 200, 50);
  ASSERT_TRUE(texel);
  EXPECT_TRUE(testshot::shows_face(shot, {"spr_decor_bar", 0, 0, 480, xscale, 0.5}, texel->first * xscale,
                                   (texel->second - 160) * 0.5, 12))
      << "the bar's panel";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, DecorMode, ::testing::Values(60, 20));

}  // namespace
