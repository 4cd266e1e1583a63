#pragma once
#include <string>

#include "frame/boton.h"

namespace frame {

// An owner that lays out list rows keeps them by list index (its
// `itm_ins`); a row that clips itself away tells it.
class ListOwner {
 public:
  virtual ~ListOwner() = default;
  virtual void forget_row(int y_list) = 0;
};

// A list row: no back sprite (it only fades), the row's content filled by
// its owner, clipped against the visible band of its list (custom event 15).
class BotonList : public Boton {
 public:
  ZL_KIND(BotonList)

  std::string str;
  std::string main_text, sub_text;
  const plat::Sprite* main_icon = nullptr;
  int main_subi = 0;
  const plat::Sprite* sub_icon = nullptr;
  int sub_subi = 0;
  const plat::Sprite* mini_icon = nullptr;
  double mini_icon_alpha = 1;
  std::string str_time;
  const plat::Sprite* time_icon = nullptr;
  uint32_t time_color = 0xFFFFFF;
  int y_list = 0;
  double limit_top = 0, limit_bottom = 480;

  void on_user_event(int n) override;
  void on_draw_gui() override;
  // The row clip: fades over 55 units past either limit, removed beyond.
  void clip();

 protected:
  double drawn_alpha() const override { return opacity * alpha_factor * alpha_factor_list; }
};

BotonList* boton_list_new(plat::InstanceId owner, double x, double y, double side, const std::string& text,
                          double slide, const std::string& command, double delay, const plat::Sprite* icon);

// The clip factor of a row at gui_y; a negative result means "remove it".
double list_row_clip_factor(double gui_y, double limit_top, double limit_bottom);

}  // namespace frame
