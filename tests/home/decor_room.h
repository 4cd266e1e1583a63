#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/boton_hex.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "home/ctrl_decorado.h"
#include "home/obj_decorado_movible.h"
#include "tests/home/home_room.h"

namespace hometest {

// The texts decorating shows, given their own names.
inline const std::vector<std::string> kDecorTexts = {
    "tu_header_4", "tu_body_4", "s_refuge_decor", "s_decor_menu_tap", "s_decor_furniture_dd", "s_decor_plant_dd",
    "s_decor_item_dd", "s_remove", "dc_carpet_name_0", "dc_carpet_name_2", "dc_furniture_name_3"};

// The home of a player past the first steps, with the starter decoration,
// taking input.
class DecorRoom : public HomeRoom {
 protected:
  void SetUp() override {
    HomeRoom::SetUp();
    start_home();
  }
  void start_home(bool enter_now = true) {
    for (const std::string& key : kDecorTexts) frame::zl_map_add(frame::state().db_system_strings, key, key);
    add_member(0, true);
    set_flags({startup::flags::kTutorial0, startup::flags::kTutorial1, startup::flags::kTutorial2,
               startup::flags::kTutorial3});
    if (enter_now) enter();
  }

  home::CTRLDecorado* decorado() const { return rt.first<home::CTRLDecorado>(); }

  std::vector<home::objDecoradoMovible*> pieces() const {
    std::vector<home::objDecoradoMovible*> out;
    const_cast<plat::Runtime&>(rt).each<home::objDecoradoMovible>(
        [&out](home::objDecoradoMovible& p) { out.push_back(&p); });
    return out;
  }
  home::objDecoradoMovible* piece_of(int kind, int id) const {
    for (home::objDecoradoMovible* p : pieces())
      if (p->myKind == kind && p->myID == id) return p;
    return nullptr;
  }

  // A room point on the piece's hit area, the nearest to its middle.
  std::pair<double, double> point_on(const plat::Instance& p) const {
    const plat::Instance::Box b = p.bbox();
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    for (double r = 0; r < 60; r += 2)
      for (double dy : {0.0, r, -r})
        for (double dx : {0.0, r, -r})
          if (p.point_inside(cx + dx, cy + dy)) return {cx + dx, cy + dy};
    ADD_FAILURE() << "no point on the piece";
    return {cx, cy};
  }
  double gx(double rx) const { return rt.room_to_gui_x(rx); }
  double gy(double ry) const { return rt.room_to_gui_y(ry); }
  void press_room(double rx, double ry) { press(gx(rx), gy(ry)); }
  void move_room(double rx, double ry) { move(gx(rx), gy(ry)); }
  void release_room(double rx, double ry) { release(gx(rx), gy(ry)); }

  // Presses a piece and holds it still until its drag runs; the frames the
  // hold took, or -1.
  int pick_up(const home::objDecoradoMovible& p) {
    const auto [rx, ry] = point_on(p);
    press_room(rx, ry);
    const plat::InstanceId id = p.id;
    int n = 1;
    for (; n < 200; ++n) {
      const auto* held = rt.get<home::objDecoradoMovible>(id);
      if (!held || held->dragging) break;
      frames(1);
    }
    return rt.get<home::objDecoradoMovible>(id) && rt.get<home::objDecoradoMovible>(id)->dragging ? n : -1;
  }
  // Moves the held pointer by (dx, dy) room units in a few steps.
  void drag_by(double dx, double dy) {
    const double x0 = rt.pointer_room_x(), y0 = rt.pointer_room_y();
    for (int i = 1; i <= 4; ++i) move_room(x0 + dx * i / 4, y0 + dy * i / 4);
  }
  void let_go() {
    release(rt.input().pointer(0).gui_x, rt.input().pointer(0).gui_y);
    frames(2);
  }

  // The decorating controller's live cells, by command.
  std::vector<frame::BotonHex*> cells() const {
    std::vector<frame::BotonHex*> out;
    const_cast<plat::Runtime&>(rt).each<frame::BotonHex>([&](frame::BotonHex& b) {
      if (b.myCTRL == decorado()->id && !b.vanishing()) out.push_back(&b);
    });
    return out;
  }
  frame::BotonHex* cell(const std::string& command) const {
    for (frame::BotonHex* c : cells())
      if (c->command() == command) return c;
    return nullptr;
  }
  // Opens decorating mode by the home's button and waits until the bar
  // takes input.
  void open_decorating() {
    ASSERT_GT(frames_until([this] { return button("mnRefuge") != nullptr; }), 0);
    tap_when_ready(button("mnRefuge")->id);
    ASSERT_GT(frames_until([this] { return decorado()->ok == 1 && cell("mnFurniture") && cell("mnFurniture")->ok; }),
              0);
  }
  // Opens a kind level from the top level and waits for its cells.
  void open_kind(const std::string& command) {
    ASSERT_GT(frames_until([&] { return cell(command) && cell(command)->ok == 1; }), 0) << command;
    frame::BotonHex* c = cell(command);
    tap_gui(c->gui_x, c->gui_y);
    frames_until([this] {
      for (frame::BotonHex* k : cells())
        if (k->ok != 1) return false;
      return !cells().empty();
    });
  }
};

}  // namespace hometest
