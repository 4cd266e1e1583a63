#pragma once
#include "frame/boton.h"

namespace frame {

// The wide text button: a text shrunk to fit beside an icon, mirrored on
// the left side of the screen.
class BotonTXT : public Boton {
 public:
  ZL_KIND(BotonTXT)
  std::string str;
  double gui_xt = 0, gui_yt = 0;  // text centre, relative to the anchor
  void on_draw_gui() override;
};

// The small text button (and the "+"/"-" stepper): one line on a small
// sprite; shown and ready at once for a delay of 0 or less.
class BotonMini : public Boton {
 public:
  ZL_KIND(BotonMini)
  std::string str;
  void on_draw_gui() override;
};

BotonTXT* boton_txt_new(plat::InstanceId owner, double x, double y, double side, const std::string& text, double slide,
                        const std::string& command, double delay, const plat::Sprite* icon);
BotonMini* boton_mini_new(plat::InstanceId owner, double x, double y, double side, const std::string& text,
                          double slide, const std::string& command, double delay);
BotonMini* boton_mini_acc_new(plat::InstanceId owner, double x, double y, double side, const std::string& text,
                              double slide, const std::string& command, double delay);

}  // namespace frame
