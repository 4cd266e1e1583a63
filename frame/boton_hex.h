#pragma once
#include "frame/boton.h"

namespace frame {

// The hexagon button (and, as BotonBox, the square box): zooms in instead
// of sliding, shows an icon frame and a badge, belongs to highlight group
// 0 and fades near the ends of a scrolling bar.
class BotonHex : public Boton {
 public:
  ZL_KIND(BotonHex)

  std::string str;          // badge text; none when empty
  int ico_sub = 0;          // frame of the icon
  double b_scale = 0.75;    // zoom of back sprite and icon
  uint32_t info_color = 0xFFFFFF;
  int movible = 0;
  double limit_left = -1, limit_right = -1;

  void on_step() override;
  void on_draw_gui() override;
  void place_hit_area() override;
  void camera_twin_update(const CameraFrame& cam) override;

  // The bar fade factor for a position (exposed for the bars and tests).
  double bar_fade(double x) const;

 protected:
  void appear_step() override;
  void vanish_step() override;
  double drawn_alpha() const override { return opacity * alpha_factor * alpha_factor_list; }
  virtual void draw_icon(double x, double y, double a);
  void draw_badge(double x, double y, double a);
};

class BotonBox : public BotonHex {
 public:
  ZL_KIND(BotonBox)

 protected:
  void draw_icon(double x, double y, double a) override;
};

// Constructors: the owner is the caller. An icon of nullptr gives a
// disabled slot (frame 2).
BotonHex* boton_hex_new(plat::InstanceId owner, double x, double y, const plat::Sprite* icon,
                        const std::string& command, double delay, const std::string& badge);
BotonBox* boton_box_new(plat::InstanceId owner, double x, double y, const plat::Sprite* icon,
                        const std::string& command, double delay, const std::string& badge);

}  // namespace frame
