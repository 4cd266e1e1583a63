#pragma once
#include <string>

#include "frame/boton.h"

namespace frame {

// A menu tile: an icon, a title and a second line; highlight group 0.
class BotonMenu : public Boton {
 public:
  ZL_KIND(BotonMenu)
  std::string str;
  std::string sub_text;
  void on_draw_gui() override;
};

// An action prompt floating over the scene: an icon, a main text and a
// small upper line; it only fades.
class BotonAction : public Boton {
 public:
  ZL_KIND(BotonAction)
  std::string str;
  std::string substr;
  uint32_t c_show = 0xFFFFFF;
  void on_draw_gui() override;
  void place_hit_area() override;

 protected:
  void appear_step() override;
  void vanish_step() override;
};

BotonMenu* boton_menu_new(plat::InstanceId owner, double x, double y, double side, const std::string& title,
                          double slide, const std::string& command, double delay, const plat::Sprite* icon,
                          const std::string& sub_text);
BotonAction* boton_action_new(plat::InstanceId owner, double x, double y, const std::string& text,
                              const std::string& sub_text, const plat::Sprite* icon, uint32_t text_color, double delay,
                              const std::string& command);

}  // namespace frame
