#pragma once
#include <string>
#include <vector>

#include "creature_screens/zorlet_view.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_record.h"
#include "frame/boton.h"
#include "frame/hooks.h"
#include "frame/keyed_map.h"
#include "frame/obj_menu_bar.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "gamedata/currencies.h"
#include "tests/creature_screens/figure_room.h"
#include "tests/frame/gui_pointer.h"

namespace viewtest {

// Detail-view tests: the figure room with a status bar (the camera), the
// view's texts, and helpers that make Zorlets, set the team and drive the
// pointer in GUI units.
class ViewRoom : public figuretest::FigureRoom {
 protected:
  void SetUp() override {
    FigureRoom::SetUp();
    frame::hooks() = frame::Hooks{};
    for (const auto& [k, v] : std::vector<std::pair<const char*, const char*>>{
             {"s_level_full", "Level %LEVEL%"}, {"s_not_enough_magmagems", "Not enough"}, {"s_name_zorlet", "Name"}})
      frame::zl_map_add(frame::state().db_system_strings, k, plat::Value(v));
    bar = rt.create<frame::objMenuBar>(0, 0);
    frames(2);
  }
  // The keyboard leaves its font chosen for drawing, and the next test
  // reloads the fonts: the choice is dropped and the handles closed here.
  void TearDown() override {
    frame::hooks() = frame::Hooks{};
    frame::text_draw_state() = frame::TextDrawState{};
    plat::assets_release_gpu();
  }

  // A new Zorlet of kind 1, hatched unless `egg`; its id.
  int zorlet(bool egg = false) {
    const int id = creatures::state().zorletMaxID;
    creatures::zorlet_new(1, 0);
    if (!egg) creatures::zorlet_set_stat(id, "stage", 0);
    return id;
  }
  // Puts these ids (one or two) in the team, in this order.
  void team(const std::vector<int>& ids) {
    auto& st = creatures::state();
    const plat::ValueList* list = plat::list_get(st.zorlet_list);
    st.team_zorlets = static_cast<int>(ids.size());
    for (size_t slot = 0; slot < ids.size(); ++slot) st.team_zorlet[slot] = list->find_index(plat::Value(ids[slot]));
  }
  // Opens the view over the screen and waits until it takes input.
  creature_screens::ZorletView* open(int target, const std::vector<int>* list = nullptr) {
    auto* v = creature_screens::zorlet_view_open(screen->id, target, list);
    const plat::InstanceId vid = v->id;
    EXPECT_GT(frames_until([&] { return rt.get<creature_screens::ZorletView>(vid)->ok == 1; }), 0);
    frames(2);
    return rt.get<creature_screens::ZorletView>(vid);
  }
  creature_screens::ZorletView* view() { return rt.first<creature_screens::ZorletView>(); }
  auto step_frames() {
    return [this](int n) { frames(n); };
  }
  void gui_press(double gx, double gy) { testroom::gui_press_step(rt, step_frames(), gx, gy); }
  void gui_move(double gx, double gy) { testroom::gui_move_step(rt, step_frames(), gx, gy); }
  void gui_release(double gx, double gy) { testroom::gui_release_step(rt, step_frames(), gx, gy); }
  // A tap on a button once it has come in, (dx, dy) GUI units from its anchor.
  void tap(frame::Boton* b, double dx = 0, double dy = 0) {
    ASSERT_NE(b, nullptr);
    const plat::InstanceId bid = b->id;
    ASSERT_GT(frames_until([&] { return rt.get<frame::Boton>(bid)->ok == 1; }, 120), 0);
    const double x = b->gui_x + dx, y = b->gui_y + dy;
    gui_press(x, y);
    gui_release(x, y);
    frames(3);
  }
  // A press at (gx, gy) dragged `dx` GUI units in small steps, held
  // `hold` frames, then released.
  void drag(double gx, double gy, double dx, int hold = 0) {
    gui_press(gx, gy);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) gui_move(gx + dx * i / steps, gy);
    frames(hold);
    gui_release(gx + dx, gy);
  }
  frame::objMenuBar* bar = nullptr;
};

}  // namespace viewtest
