#pragma once
#include <string>

#include "platform/instance.h"

namespace frame {

// The owner's side of the controller command protocol: any instance that
// creates widgets offers these fields, and its custom event 10 is the
// command handler that switches on `valueReturn`.
class Owner : public plat::Instance {
 public:
  ZL_KIND(Owner)

  int ok = 1;              // accepts input; cleared while busy
  int moving = 0;          // a drag of this owner's screen is under way
  int p_move = 1;          // its own screen takes direct input (no overlay up)
  plat::InstanceId called_ins = plat::kNoone;  // the button that sent the last command
  std::string select_to_drag = "none";        // command of the button held on this screen
  std::string valueToMenu;                    // the command an overlay answers its opener with

  // Writes a command into this owner and runs its command handler.
  void send_command(const std::string& command, plat::InstanceId sender = plat::kNoone);
};

// The owner behind an id, or nullptr when it is gone or is no owner.
Owner* owner_of(plat::InstanceId id);

}  // namespace frame
