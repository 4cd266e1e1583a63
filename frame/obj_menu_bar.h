#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/instance.h"

namespace frame {

// An instance the camera follows at a point of its own choosing (the
// dungeon walker is followed at its drawn position, 18 units above it).
class CameraFocus {
 public:
  virtual ~CameraFocus() = default;
  virtual void camera_focus(double& x, double& y) const = 0;
};

// The status bar of every screen room: the room's camera (an eased,
// pixel-snapped target with following and shaking), the bar across the
// top of the GUI layer (title, clock, currencies, festival points) and the
// one-second tick (clock, play time, server polling, festival end).
class objMenuBar : public plat::Instance {
 public:
  ZL_KIND(objMenuBar)

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_user_event(int n) override;
  void on_global_press() override;
  void on_global_release() override;
  void on_async(const plat::AsyncEvent& ev) override;
  void on_draw() override {}
  void on_draw_gui() override;

  // Custom event 15: recompute the count texts and their widths.
  void refresh();
  void tick();
  // Starts n swings of the view.
  void shake(int n);

  std::string str_rescuer;
  std::array<std::string, 2> str_time;
  std::string str_intertime = ":";
  std::string str_coins, str_chroma, str_magmarocks, str_event;
  int show_event = 0;
  double w_name = 0, w_money = 0, w_chroma = 0, w_rock = 0;
  double centro_camara = 0, centro_camara_v = 0;
  double previa_camara = 0;
  double camara_start = 0;
  double rx_camera = 0, rv_camera = 0;
  plat::InstanceId followObject = plat::kNoone;
  std::function<plat::Instance*()> follow_kind;  // following "an object": its first instance
  int instant_camera = 0;
  double camera_steps_ = 1, camera_steps_inverted_ = 1;
  double gui_ratio_ = 0.5, gui_ratio_inverted_ = 2;
  double shake_x = 0;
  int current_shakes = 0, n_shakes = 0;

  double clamp_x(double x) const;
  double view_centre_x() const;
  void camera_step();
  void set_steps_from_render_height(int render_height);

 private:
  void set_clock_texts();
  void poll_on_entry();
  void end_festival_if_over();
  void shake_right();
  void shake_left();
  void shake_back();
  void shake_rest();
};

// The room's status bar, or nullptr.
objMenuBar* menu_bar();

// Camera operations (on the room's status bar; nothing without one).
void set_camera(double dx);
void set_camera_abs(double x);
void set_camera_range(double x, double margin);
void set_camera_previous();
void set_camera_object(plat::InstanceId inst);
template <class T>
void set_camera_object_kind();
void set_camera_instant();
bool camera_is_targeted(double x);
void camera_shake(int n);

// Title of the bar: the rescuer name, or it with " > " and a section.
void set_onbar(const std::string& section);
void set_onbar_default();

// The game day's date-time: local time minus 6 hours.
double zl_current_time_normalyzed();

// Rooms where the status bar sends no server orders.
bool is_offline_room(const std::string& room);

}  // namespace frame

#include "platform/runtime.h"

template <class T>
void frame::set_camera_object_kind() {
  if (objMenuBar* bar = menu_bar()) {
    bar->followObject = plat::kNoone;
    bar->follow_kind = [] { return static_cast<plat::Instance*>(plat::rt().first<T>()); };
  }
}
