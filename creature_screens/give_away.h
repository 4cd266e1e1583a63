#pragma once
#include <array>
#include <string>

#include "creature_screens/zorlet_refund.h"
#include "platform/instance.h"

namespace creature_screens {

class ZorletView;

// The detail view's options menu and the giving away of the Zorlet shown:
// three options slide in from the right over a shade; a favourite or a
// team member is refused with a message, anything else is asked about in a
// box showing the Zorlet and what it pays. Once confirmed the record goes,
// the currencies are paid, both save sets are written and the next member
// of the cycle is shown. Its buttons belong to the view, whose command
// handler passes these commands on.
class GiveAway {
 public:
  explicit GiveAway(ZorletView& view) : view_(view) {}

  // Runs one of the menu's commands; false when it is none of them.
  bool command(const std::string& command);
  // The shade's fade while the view lives.
  void step(double f);
  void draw() const;

  // The amounts the open confirmation box offers.
  ZorletRefund offered;
  // The three options while the menu is shown.
  std::array<plat::InstanceId, 3> options{plat::kNoone, plat::kNoone, plat::kNoone};
  double shade_alpha = 0;
  bool shade_shown = false;
  // Whether both save sets of the last give-away were written whole.
  bool last_saved = true;

 private:
  void show_menu();
  void hide_menu();
  void request();
  void keep();
  void give();
  void dismiss_options();
  void set_buttons_alpha(double alpha);
  void free_sharing_list();

  ZorletView& view_;
};

}  // namespace creature_screens
