#pragma once
#include "frame/owner.h"

namespace startup {

// The room where the settings are tried on their own: one button opens
// them the way the creature hub does. Entered without start-up, it loads
// the saved game (or makes a new one) and the UI texts first.
class CTRL_SettingsDemo : public frame::Owner {
 public:
  ZL_KIND(CTRL_SettingsDemo)

  void on_create() override;
  void on_user_event(int n) override;

 private:
  void show_button();
};

}  // namespace startup
