#pragma once
#include "platform/instance.h"

namespace frame {

// The waiting overlay shown while a screen waits for a server answer: it
// dims the GUI and spins a loading icon over "s_connecting", just behind
// the status bar. Custom event 10 (sent to every one by the answer's
// handler) stops it and fades it out.
class objOLoader : public plat::Instance {
 public:
  ZL_KIND(objOLoader)

  double alpha = 0;
  double scale = 2;
  double angle = 0;
  int stopped = 0;
  double centre_x = 0, centre_y = 0;

  void on_create() override;
  void on_step() override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

 private:
  bool fading_in_ = true;
};

// The side shade: a panel image at one side of the GUI behind a column of
// buttons; `x_factor` 1 hangs it from the left edge, -1 mirrors it at the
// right. Custom event 10 fades it out.
class FaderLat : public plat::Instance {
 public:
  ZL_KIND(FaderLat)

  double x_factor = 1;
  double alpha = 0;

  void on_step() override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

 private:
  bool fading_out_ = false;
};

// A backdrop drawn in the room behind an overlay screen. It fades in
// (frame timer 0) from its creation; its owner fades it out by cancelling
// frame timer 0 and setting frame timer 1 to the next frame (fade_out).
class Backdrop : public plat::Instance {
 public:
  ZL_KIND(Backdrop)

  static constexpr int kFadeInTimer = 0;
  static constexpr int kFadeOutTimer = 1;
  static constexpr uint32_t kFillColor = 0x003548;  // RGB (0, 53, 72)

  double alpha = 0;

  void on_create() override;
  void on_alarm(int timer) override;
  void fade_out();

 protected:
  // The plain fill over the whole view and one unit beyond each edge.
  void draw_fill() const;
};

// A backdrop image, optionally over the plain fill (`bg_c_enabled` 1). Its
// image is the instance's sprite, drawn with its scale, angle and blend.
class objBackgroundViewer : public Backdrop {
 public:
  ZL_KIND(objBackgroundViewer)
  int bg_c_enabled = 0;
  void on_draw() override;
};

// The plain fill alone.
class objBackgroundBlack : public Backdrop {
 public:
  ZL_KIND(objBackgroundBlack)
  void on_draw() override { draw_fill(); }
};

// Shows the waiting overlay.
objOLoader* waiting_overlay_new();
// Stops every waiting overlay (whatever the answer was).
void waiting_overlays_stop();
// A side shade at its side of the GUI, at a depth.
FaderLat* side_shade_new(double x_factor, double depth);
// Fades out every backdrop at once.
void backdrops_fade_out();

}  // namespace frame
