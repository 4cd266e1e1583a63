#pragma once
#include "platform/instance.h"

namespace frame {

// The per-room frame service: measures every frame and publishes the
// frame-time factor, sizes the view, render surface, window and GUI layer
// to the display's aspect, tells taps from drags, shows the remembered
// highlighted buttons pressed, creates the room's soft alarms and music
// service, and answers F4 and Escape. Every room holds exactly one.
class Resizer : public plat::Instance {
 public:
  ZL_KIND(Resizer)

  static constexpr double delta_to_draw = 16666.666666666668;  // 1/60 s in microseconds

  void on_create() override;
  void on_begin_step() override;
  int begin_step_priority() const override { return -2; }
  void on_global_press() override;
  void on_global_hold() override;
  void on_global_release() override;
  void on_step() override;
  void on_alarm(int timer) override;
  void on_draw_begin() override;
  void on_draw() override {}
  void on_draw_gui_begin() override;
  void on_room_end() override;
  // Custom event 0: apply the display settings.
  void on_user_event(int n) override;

  int set_tap = 0;
  int disabled_tap = 0;

 private:
  void apply_display_settings();
};

// The pointer marker of the desktop build: shown while a press is held.
class objMouser : public plat::Instance {
 public:
  ZL_KIND(objMouser)
  void on_create() override { visible = false; }
  void on_global_press() override { visible = true; }
  void on_global_release() override { visible = false; }
  void on_draw() override {}
  void on_draw_gui() override;
};

// The display's aspect ratio (width over height), as a real.
double display_aspect();
// Render height for a graphics level (0..4, nearest; anything else 1440).
int render_height_for_quality(double config_quality);
// Marks the current press as used by a button.
void tap_notify();
bool is_desktop();
// Frees every texture page before a room change.
void flush_memory();
// Writes the live container counts to the debug log.
void show_debug_ds();

}  // namespace frame
