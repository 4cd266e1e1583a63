#pragma once
#include <string>

#include "battle/status_figure.h"
#include "platform/instance.h"
#include "platform/sprite.h"

namespace creature_screens {

// A Zorlet standing in a room as a creature: its animated, blinking image
// over a shadow, its status particles, a tap forwarded to the screen that
// made it, and the status panel it opens beside itself. Only the builders
// make one.
class objPet : public battle::StatusFigure {
 public:
  ZL_KIND(objPet)

  // --- What the builders fill ------------------------------------------------
  plat::InstanceId myCTRL = plat::kNoone;  // the owner that receives the taps
  double zl_id = -1;
  int true_zorlet = 1;
  std::string zl_name;
  int zl_type = 13;
  int zl_LV = 1;
  double zl_HP = 1, zl_maxHP = 1, zl_AP = 0, zl_maxAP = 0;
  double magmagems = 0;
  int isEgg = 0;
  const plat::Sprite* sp_eyes = nullptr;
  const plat::Sprite* shadow_sprite = nullptr;
  double r_image_speed = 0.1925;
  int is_paralized = 0;
  int stage_growing = 0;
  int shadow_enabled = 1;
  plat::InstanceId status = plat::kNoone;  // the open status panel
  int ok = 1;
  int blend_shader = 0;  // the colour-blend shader was there at creation

  // --- Life cycle ------------------------------------------------------------
  void on_create() override;
  void on_destroy() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_press() override;
  void on_pointer_leave() override;
  void on_global_release() override;
  void on_user_event(int n) override;
  void on_draw() override;
  void on_draw_gui() override;

  // A press on the figure is held and may still fire on its release.
  bool press_taken() const { return pressed_; }
  // The status particle emitter that serves this figure.
  plat::InstanceId emitter() const { return emitter_; }

 private:
  void animate(double f);
  void fade_in_step(double f);
  void fade_out_step(double f);
  void burst_swell(double f);
  void burst_pop(double f);
  void tap_view();
  void open_panel();
  void close_panel();
  bool press_allowed() const;

  plat::InstanceId emitter_ = plat::kNoone;
  bool pressed_ = false;
  bool owner_checks_ = false;  // from the second frame on
  double burst_x_ = 0;
};

}  // namespace creature_screens
