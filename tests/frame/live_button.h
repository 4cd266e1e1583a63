#pragma once
#include <string>

#include "frame/boton.h"
#include "platform/runtime.h"

namespace testroom {

// The button of `owner` that sends `command` and is not vanishing, or
// nullptr when there is none.
inline frame::Boton* live_button(plat::Runtime& rt, plat::InstanceId owner, const std::string& command) {
  frame::Boton* found = nullptr;
  rt.each<frame::Boton>([&](frame::Boton& b) {
    if (b.myCTRL == owner && b.command() == command && !b.vanishing()) found = &b;
  });
  return found;
}

}  // namespace testroom
