#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "frame/message.h"
#include "gamedata/home_layout.h"
#include "home/ctrl_decorado_dump.h"
#include "tests/home/decor_room.h"

namespace {

using hometest::DecorRoom;
namespace flags = startup::flags;

class DecorPieces : public DecorRoom {
 protected:
  // Where a held piece's pointer must be for it to land at (x, row).
  void drag_to(const home::objDecoradoMovible& p, double x, double row) {
    const plat::InstanceId id = p.id;
    for (int i = 0; i < 6; ++i) {
      const auto* held = rt.get<home::objDecoradoMovible>(id);
      if (!held) return;
      move_room(x - 0.5 + held->grip_x, row + 0.25 + held->grip_y);
    }
  }
  // A free landing place for a piece, on the grid, away from the view's
  // edges (so the camera stays put), or nothing.
  std::optional<std::pair<double, double>> free_place(const home::objDecoradoMovible& p) const {
    for (double row = 89; row <= 215; row += 18)
      for (double x = 240; x <= 500; x += 4)
        if (rt.place_free(p, x, row, p.precise, [&p](const plat::Instance& o) {
              return o.id != p.id && dynamic_cast<const home::objDecoradoMovible*>(&o) != nullptr;
            }))
          return std::make_pair(x, row);
    return std::nullopt;
  }
  static std::vector<std::string> record_pieces() {
    std::vector<std::string> out;
    const int rec = gamedata::state().refuge_decor_map;
    for (int i = 0; i < gamedata::home_layout_piece_count(rec); ++i) {
      const gamedata::LayoutPiece p = gamedata::home_layout_piece(rec, i);
      out.push_back(std::to_string(p.kind) + "/" + std::to_string(p.id) + "@" + std::to_string(int(p.x)) + "," +
                    std::to_string(int(p.y)));
    }
    return out;
  }
  std::vector<std::string> room_pieces() const {
    std::vector<std::string> out;
    for (const home::objDecoradoMovible* p : pieces())
      out.push_back(std::to_string(p->myKind) + "/" + std::to_string(p->myID) + "@" + std::to_string(int(p->x)) + "," +
                    std::to_string(int(p->y)));
    return out;
  }
};

// x takes the next whole unit; y the nearest row of 18 from 17, a half
// row going to the even one.
TEST(DecorGrid, PositionsSnapToTheGrid) {
  struct Case {
    double x, y, gx, gy;
  };
  for (const Case& c : {Case{300, 17, 300, 17}, Case{300.2, 25, 301, 17}, Case{-0.5, 26, 0, 17},
                        Case{12.01, 27, 13, 35}, Case{5, 44, 5, 53}, Case{-500, -500, -500, -505}}) {
    EXPECT_EQ(home::decor_grid_x(c.x), c.gx) << c.x;
    EXPECT_EQ(home::decor_grid_y(c.y), c.gy) << c.y;
  }
}

// Half a second of holding picks a piece up: 30 frames at 60 frames per
// second, 10 at 20; a press let go before that moves nothing and gives the
// home its input back.
TEST_P(DecorPieces, AHoldOfHalfASecondPicksAPieceUp) {
  home::objDecoradoMovible* p = piece_of(gamedata::kDecorFurniture, 0);
  ASSERT_NE(p, nullptr);
  const double x0 = p->x, y0 = p->y;
  const auto [rx, ry] = point_on(*p);
  press_room(rx, ry);
  frames(GetParam() / 2 - 2);
  EXPECT_FALSE(p->dragging);
  release_room(rx, ry);
  frames(2);
  EXPECT_EQ(p->selected, 0);
  EXPECT_EQ(std::make_pair(p->x, p->y), std::make_pair(x0, y0));
  EXPECT_EQ(home_->p_move, 1);
  EXPECT_EQ(home::state().decor_select_object, -1);

  units(10);
  EXPECT_EQ(pick_up(*p), GetParam() / 2);
  EXPECT_EQ(home_->p_move, 0) << "no camera pan while a piece is held";
  EXPECT_EQ(decorado()->remove_zone, 1);
  let_go();
}

// Of two overlapping pieces under the press the one drawn in front (on the
// same row, the one further right) is picked.
TEST_P(DecorPieces, TheFrontPieceOfTwoIsPicked) {
  home::objDecoradoMovible* back = piece_of(gamedata::kDecorToy, 1);
  home::objDecoradoMovible* front = piece_of(gamedata::kDecorFurniture, 1);
  ASSERT_TRUE(back && front);
  ASSERT_LT(front->depth, back->depth);
  std::optional<std::pair<double, double>> both;
  const plat::Instance::Box b = back->bbox();
  for (double y = b.top; y <= b.bottom && !both; y += 2)
    for (double x = b.left; x <= b.right && !both; x += 2)
      if (back->point_inside(x, y) && front->point_inside(x, y)) both = std::make_pair(x, y);
  ASSERT_TRUE(both) << "the starter pieces overlap";
  press_room(both->first, both->second);
  EXPECT_EQ(front->selected, 1);
  EXPECT_EQ(back->selected, 0);
  EXPECT_EQ(home::state().decor_select_object, front->id);
  release_room(both->first, both->second);
}

// Where a dragged piece lands: in whole units across and on rows 18 apart,
// drawn 10 above its row; let go on a free place it stands there and the
// record is rewritten in creation order; on another piece it goes back;
// with its row at 71 (drawn at 61, above the line at 70) it returns to
// storage, one unit more, and the record loses it a frame later.
TEST_P(DecorPieces, WhereADroppedPieceGoes) {
  enum class Drop { Free, OnAPiece, RemoveZone };
  for (Drop drop : {Drop::Free, Drop::OnAPiece, Drop::RemoveZone}) {
    new_home_game();
    start_home();
    home::objDecoradoMovible* p = piece_of(gamedata::kDecorFurniture, 0);
    ASSERT_NE(p, nullptr);
    const plat::InstanceId id = p->id;
    const std::pair<double, double> start{p->x, p->y};
    const std::vector<std::string> record_before = record_pieces();
    const double stored_before = gamedata::decor_get_units(gamedata::kDecorFurniture, 0);
    ASSERT_GT(pick_up(*p), 0);
    const home::objDecoradoMovible* other = piece_of(gamedata::kDecorToy, 0);
    std::pair<double, double> target;
    if (drop == Drop::Free) {
      const auto spot = free_place(*p);
      ASSERT_TRUE(spot);
      target = *spot;
    } else if (drop == Drop::OnAPiece) {
      target = {other->x, other->y};
    } else {
      target = {p->x + 30, 71};
    }
    drag_to(*p, target.first, target.second);
    ASSERT_EQ(p->x, target.first);
    ASSERT_EQ(p->y, target.second - 10) << "drawn 10 above its row";
    const bool footprint_shown = rt.find(p->footprint) && rt.find(p->footprint)->visible;
    EXPECT_EQ(footprint_shown, drop == Drop::Free);
    EXPECT_EQ(p->image_alpha, drop == Drop::OnAPiece ? 0.6 : 1.0);
    EXPECT_EQ(decorado()->remove_zone_red, drop == Drop::RemoveZone);
    let_go();
    switch (drop) {
      case Drop::Free:
        ASSERT_NE(rt.get<home::objDecoradoMovible>(id), nullptr);
        EXPECT_EQ(std::make_pair(p->x, p->y), target);
        EXPECT_EQ(record_pieces(), room_pieces()) << "rewritten in creation order";
        EXPECT_NE(record_pieces(), record_before);
        break;
      case Drop::OnAPiece:
        EXPECT_EQ(std::make_pair(p->x, p->y), start);
        EXPECT_EQ(record_pieces(), record_before);
        break;
      case Drop::RemoveZone:
        EXPECT_EQ(rt.get<home::objDecoradoMovible>(id), nullptr);
        EXPECT_EQ(gamedata::decor_get_units(gamedata::kDecorFurniture, 0), stored_before + 1);
        EXPECT_EQ(record_pieces(), room_pieces());
        EXPECT_EQ(record_pieces().size(), record_before.size() - 1);
        break;
    }
    if (drop != Drop::RemoveZone) {
      EXPECT_EQ(gamedata::decor_get_units(gamedata::kDecorFurniture, 0), stored_before);
    }
    EXPECT_EQ(home_->p_move, 1);
    EXPECT_EQ(decorado()->remove_zone, 0);
    EXPECT_EQ(decorado()->last_level, "mnMain") << "the drop opens decorating mode's top level";
    EXPECT_NE(cell("mnFurniture"), nullptr);
  }
}

// A piece fresh from storage let go on another piece goes back to storage
// and the record is not rewritten.
TEST_P(DecorPieces, AFreshPieceRefusedGoesBackToStorage) {
  gamedata::decor_add(gamedata::kDecorFurniture, 3, 2);
  auto* fresh = dynamic_cast<home::objDecoradoMovible*>(gamedata::decor_create(300, 150, gamedata::kDecorFurniture, 3));
  ASSERT_NE(fresh, nullptr);
  gamedata::decor_delete(gamedata::kDecorFurniture, 3, 1);
  const plat::InstanceId fid = fresh->id;
  const std::vector<std::string> record_before = record_pieces();
  press(gx(300), gy(150));
  fresh->start_from_storage();
  frames(1);
  ASSERT_TRUE(fresh->dragging);
  const home::objDecoradoMovible* other = piece_of(gamedata::kDecorToy, 0);
  drag_to(*fresh, other->x, other->y);
  ASSERT_FALSE(fresh->place_is_free);
  let_go();
  EXPECT_EQ(rt.get<home::objDecoradoMovible>(fid), nullptr);
  EXPECT_EQ(gamedata::decor_get_units(gamedata::kDecorFurniture, 3), 2);
  EXPECT_EQ(record_pieces(), record_before);
}

// The line of the remove zone: a piece let go while drawn at y 69 goes
// back to storage, one drawn at 70 over a free place is placed.
TEST_P(DecorPieces, TheRemoveLineLiesAt70) {
  for (const auto& [lifted, removed] : {std::pair{69.0, true}, std::pair{70.0, false}}) {
    SCOPED_TRACE(lifted);
    new_home_game();
    start_home();
    home::objDecoradoMovible* p = piece_of(gamedata::kDecorFurniture, 0);
    const plat::InstanceId id = p->id;
    const double stored = gamedata::decor_get_units(gamedata::kDecorFurniture, 0);
    ASSERT_GT(pick_up(*p), 0);
    const auto spot = free_place(*p);
    ASSERT_TRUE(spot);
    drag_to(*p, spot->first, spot->second);
    // Rows put the drawn y at 7 + 18k: the last frame before the release
    // leaves the piece between them.
    p->y = lifted;
    ASSERT_TRUE(removed || rt.place_free(*p, p->x, lifted + 10, p->precise, [p](const plat::Instance& o) {
      return o.id != p->id && dynamic_cast<const home::objDecoradoMovible*>(&o) != nullptr;
    }));
    rt.input().pointer_release(0, rt.input().pointer(0).gui_x, rt.input().pointer(0).gui_y);
    frames(2);
    EXPECT_EQ(gamedata::decor_get_units(gamedata::kDecorFurniture, 0), stored + (removed ? 1 : 0));
    if (removed) {
      EXPECT_EQ(rt.get<home::objDecoradoMovible>(id), nullptr);
    } else {
      ASSERT_NE(rt.get<home::objDecoradoMovible>(id), nullptr);
      EXPECT_EQ(p->y, lifted + 10);
    }
  }
}

// No pick-up during a visit, nor before the first three tutorial steps are
// done; the layout record is never written during a visit.
TEST_P(DecorPieces, NoPickUpDuringAVisitOrBeforeTheFirstSteps) {
  struct Case {
    const char* name;
    const char* clear_flag;
    bool visit;
  };
  for (const Case& c : {Case{"a visit", nullptr, true}, Case{"before step 1", flags::kTutorial1, false},
                        Case{"before step 2", flags::kTutorial2, false},
                        Case{"before step 3", flags::kTutorial3, false}}) {
    SCOPED_TRACE(c.name);
    new_home_game();
    start_home(false);
    if (c.clear_flag) startup::control_var_set(c.clear_flag, plat::Value(0));
    if (c.visit) {
      startup::state().refuge_visit_id = 7;
      startup::state().current_rescuer_refuge = gamedata::state().refuge_decor_map;
      gamedata::state().refuge_decor_map = plat::map_create();
    }
    // Before step 1 the home refuses to start the first steps over; the
    // flags are those of the hatched leader entering, so clear them after.
    enter();
    if (c.clear_flag) startup::control_var_set(c.clear_flag, plat::Value(0));
    home::objDecoradoMovible* p = piece_of(gamedata::kDecorFurniture, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pick_up(*p), -1);
    let_go();
    if (c.visit) {
      p->x += 36;
      home::decor_save_own();
      EXPECT_EQ(gamedata::home_layout_piece_count(gamedata::state().refuge_decor_map), 0)
          << "the player's record is left alone";
    }
  }
}

// A drag cancelled by a message box, or by the home losing its input:
// a placed piece stands at its last place again, a piece fresh from
// storage is back in storage, and the bar comes back as after a drop.
TEST_P(DecorPieces, ACancelledDragPutsThingsBack) {
  // A placed piece, and a message box.
  home::objDecoradoMovible* p = piece_of(gamedata::kDecorFurniture, 0);
  const std::pair<double, double> start{p->x, p->y};
  ASSERT_GT(pick_up(*p), 0);
  drag_by(40, 36);
  EXPECT_EQ(cell("mnFurniture"), nullptr) << "the bar hid";
  frame::message_new(home_->id, "h", "b", "none");
  frames(2);
  EXPECT_EQ(std::make_pair(p->x, p->y), start);
  EXPECT_EQ(p->selected, 0);
  EXPECT_EQ(p->footprint, plat::kNoone);
  EXPECT_EQ(decorado()->last_level, "mnMain");
  EXPECT_NE(cell("mnFurniture"), nullptr) << "the bar is back";
  EXPECT_EQ(home_->p_move, 1);
  let_go();

  // A piece fresh from storage, and the home losing its input.
  new_home_game();
  start_home();
  gamedata::decor_add(gamedata::kDecorFurniture, 3, 2);
  auto* fresh = dynamic_cast<home::objDecoradoMovible*>(gamedata::decor_create(300, 150, gamedata::kDecorFurniture, 3));
  ASSERT_NE(fresh, nullptr);
  gamedata::decor_delete(gamedata::kDecorFurniture, 3, 1);
  const plat::InstanceId fid = fresh->id;
  press(gx(300), gy(150));
  fresh->start_from_storage();
  frames(1);
  ASSERT_TRUE(fresh->dragging);
  home_->ok = 0;
  frames(1);
  EXPECT_EQ(rt.get<home::objDecoradoMovible>(fid), nullptr);
  EXPECT_EQ(gamedata::decor_get_units(gamedata::kDecorFurniture, 3), 2);
  EXPECT_EQ(decorado()->last_level, "mnMain");
  let_go();
}

// A press on the decorating bar's strip belongs to the bar while its cells
// show, even over a piece standing behind it; without the bar the same
// press picks the piece.
TEST_P(DecorPieces, APressOnTheBarIsTheBars) {
  home::objDecoradoMovible* toy = piece_of(gamedata::kDecorToy, 0);
  ASSERT_NE(toy, nullptr);
  std::optional<std::pair<double, double>> low;
  const plat::Instance::Box b = toy->bbox();
  for (double y = b.bottom; y >= b.top && !low; y -= 1)
    for (double x = b.left; x <= b.right && !low; x += 1)
      if (toy->point_inside(x, y) && gy(y) >= 415 && gy(y) < 480) low = std::make_pair(x, y);
  ASSERT_TRUE(low) << "the toy on the front row reaches into the bar's strip";
  for (bool bar : {false, true}) {
    SCOPED_TRACE(bar ? "with the bar" : "without the bar");
    if (bar) open_decorating();
    press_room(low->first, low->second);
    EXPECT_EQ(toy->selected, bar ? 0 : 1);
    release_room(low->first, low->second);
    frames(2);
  }
}

// The state dump's "decor": a new game's storage by kind word, counted
// kinds with their units, and its layout record with the starter pieces
// in creation order; a piece moved and saved shows at its new place.
TEST_P(DecorPieces, TheDumpShowsStorageAndLayout) {
  EXPECT_EQ(home::decor_dump_json(),
            "{\"storage\":{\"furniture\":[],\"plant\":[{\"id\":0,\"units\":1}],\"item\":[],\"curtain\":[0],"
            "\"carpet\":[0,2]},\"layout\":{\"carpet_id\":0,\"curtain_id\":0,\"refuge_style\":0,\"pieces\":["
            "{\"kind\":0,\"id\":1,\"x\":439,\"y\":143},{\"kind\":0,\"id\":0,\"x\":246,\"y\":143},"
            "{\"kind\":2,\"id\":0,\"x\":345,\"y\":233},{\"kind\":2,\"id\":1,\"x\":416,\"y\":143},"
            "{\"kind\":1,\"id\":0,\"x\":317,\"y\":143}]}}");
  piece_of(gamedata::kDecorToy, 0)->y = 215;
  home::decor_save_own();
  EXPECT_NE(home::decor_dump_json().find("{\"kind\":2,\"id\":0,\"x\":345,\"y\":215}"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, DecorPieces, ::testing::Values(60, 20));

}  // namespace
