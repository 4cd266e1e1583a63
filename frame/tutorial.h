#pragma once
#include <string>

#include "platform/instance.h"

namespace frame {

// A tutorial bubble: a boxed header and body that slides in from the right
// and bobs next to the control it explains. Its maker sets the fields and
// then runs custom event 0 (the layout); custom event 10 closes it.
class objTutorialDisplay : public plat::Instance {
 public:
  ZL_KIND(objTutorialDisplay)

  static constexpr double kWrapWidth = 240;  // GUI units of the header and body

  // Set by the maker. (x, y) is the bottom of the text column: its left end
  // with corner 0 (the bubble extends right), its right end with corner 1.
  std::string str_main;
  std::string str_desc;
  int corner = 0;

  double alpha = 0;
  double slide = 100;  // GUI units right of its place
  double bob = 0;
  bool laid_out = false;
  // The laid-out rectangle and the text column's left end.
  double left = 0, right = 0, top = 0, bottom = 0, text_x = 0;
  double header_width = 0, body_width = 0, body_height = 0;

  void on_step() override;
  // 0 lays the bubble out, 10 closes it.
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

  bool closing() const { return closing_; }

 private:
  void lay_out();
  bool closing_ = false;
  double bob_direction_ = -1;
};

// Closes every tutorial bubble (screens do so whenever their state changes).
void tutorials_close_all();

}  // namespace frame
