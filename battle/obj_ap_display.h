#pragma once
#include <cstdint>
#include <string>

#include "platform/instance.h"

namespace battle {

// The AP box above the action bar: the choosing member's current and
// maximum AP, as they were when it was made. It slides in from the right
// and leaves sliding left when its frame timer 1 is started.
class objAPDisplay : public plat::Instance {
 public:
  ZL_KIND(objAPDisplay)

  // --- Written by the creator, which then runs custom events 12 and 10 ------
  double AP = 0;
  double maxAP = 0;

  // --- Own state -----------------------------------------------------------------
  double offset = 100;  // shift to the right, 0 when in place
  uint32_t ap_color = 0xFFFFFF;
  std::string str_AP;   // the label
  std::string str_ap;   // current AP as shown
  std::string str_max;  // "/" and the maximum
  double label_x = 0;   // the label's start from the box's centre
  bool appearing = true;
  bool leaving = false;

  void on_create() override;
  void on_step() override;
  void on_alarm(int timer) override;
  // 10: pick the AP colour, then 12: place the label after the maximum.
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;
};

// Makes the AP box for a member at its place over the action bar, with its
// colour and label set.
objAPDisplay* ap_display_new(double ap, double max_ap);

}  // namespace battle
