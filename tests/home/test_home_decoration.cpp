#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frame/asset_registry.h"
#include "gamedata/decor_table.h"
#include "gamedata/home_layout.h"
#include "gamedata/home_objects.h"
#include "gamedata/home_styles.h"
#include "home/ctrl_decorado.h"
#include "tests/home/home_room.h"

namespace {

using hometest::HomeRoom;

class HomeDecoration : public HomeRoom {
 protected:
  void SetUp() override {
    HomeRoom::SetUp();
    add_member(0, false);
  }
  // The Decor ids shown by the carpet (kind 4) or curtain (kind 3) pictures.
  std::multiset<int> pictures_of(int kind) {
    std::multiset<int> ids;
    rt.each<home::objDecoradoEstatico>([&](home::objDecoradoEstatico& p) {
      if (p.myKind != kind) return;
      ids.insert(p.myID);
      EXPECT_EQ(p.sprite_index, frame::sprite_by_number(gamedata::decor_get_sprite(kind, p.myID)));
    });
    return ids;
  }
  // The placed pieces as "kind/id@x,y".
  std::multiset<std::string> pieces() {
    std::multiset<std::string> out;
    rt.each<gamedata::objDecoradoMovible>([&](gamedata::objDecoradoMovible& p) {
      out.insert(std::to_string(p.myKind) + "/" + std::to_string(p.myID) + "@" + std::to_string(int(p.x)) + "," +
                 std::to_string(int(p.y)));
      EXPECT_EQ(p.myCTRL, home_->id) << "the home's controller owns every piece";
    });
    return out;
  }
  static int layout_with(int carpet, int curtain, int style) {
    const int m = plat::map_create();
    frame::zl_map_add(m, "carpet_id", carpet);
    frame::zl_map_add(m, "curtain_id", curtain);
    frame::zl_map_add(m, "refuge_style", style);
    frame::zl_map_add(m, "decor_n", 2);
    frame::zl_map_add(m, "0_kind", 0);
    frame::zl_map_add(m, "0_id", 1);
    frame::zl_map_add(m, "0_x", 300);
    frame::zl_map_add(m, "0_y", 180);
    frame::zl_map_add(m, "1_kind", 2);
    frame::zl_map_add(m, "1_id", 999);  // no such toy: no piece
    return m;
  }
};

// The home shown is built from its layout record: both carpets show the
// active carpet, both curtains the active curtain, every piece with a
// picture stands where the record says (snapped to the grid), and the style's backdrop is on
// layer 2; a visit shows the visited rescuer's record instead.
TEST_P(HomeDecoration, TheShownHomeIsBuiltFromItsRecord) {
  struct Case {
    bool visit;
    int carpet, curtain, style;
  };
  for (const Case& c : {Case{false, 2, 1, 1}, Case{true, 3, 2, 0}}) {
    new_home_game();
    add_member(0, false);
    const int record = layout_with(c.carpet, c.curtain, c.style);
    if (c.visit) {
      startup::state().refuge_visit_id = 3;
      startup::state().current_rescuer_refuge = record;
    } else {
      gamedata::state().refuge_decor_map = record;
    }
    rt.start_room(startup::kRoomRefuge);
    home_ = rt.first<home::CTRLRefugio>();
    SCOPED_TRACE(c.visit ? "visit" : "own home");
    EXPECT_EQ(pictures_of(gamedata::kDecorCarpet), (std::multiset<int>{c.carpet, c.carpet}));
    EXPECT_EQ(pictures_of(gamedata::kDecorCurtain), (std::multiset<int>{c.curtain, c.curtain}));
    EXPECT_EQ(pieces(), (std::multiset<std::string>{"0/1@300,179"})) << "y 180 lands on the row at 179";
    EXPECT_EQ(rt.background(2).image, frame::sprite_name(gamedata::refuge_style_get_bg_0(c.style)));
  }
}

// A record with nothing in it shows the defaults: carpet 0, curtain 0,
// style 0, no pieces.
TEST_P(HomeDecoration, AnEmptyRecordShowsTheDefaults) {
  gamedata::home_layout_clear();
  rt.start_room(startup::kRoomRefuge);
  EXPECT_EQ(pictures_of(gamedata::kDecorCarpet), (std::multiset<int>{0, 0}));
  EXPECT_EQ(pictures_of(gamedata::kDecorCurtain), (std::multiset<int>{0, 0}));
  EXPECT_EQ(rt.count<gamedata::objDecoradoMovible>(), 0);
  EXPECT_EQ(rt.background(2).image, frame::sprite_name(gamedata::refuge_style_get_bg_0(0)));
  EXPECT_TRUE(rt.background(3).image.empty());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HomeDecoration, ::testing::Values(60));

}  // namespace
