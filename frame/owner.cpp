/*
 * Stores a command in an owner before running its handler, which finds it there.
 */
#include "frame/owner.h"

#include "platform/runtime.h"

namespace frame {

void Owner::send_command(const std::string& command, plat::InstanceId sender) {
  valueReturn = plat::Value(command);
  // Without a sender, the previous `called_ins` stays.
  if (sender != plat::kNoone) called_ins = sender;
  on_user_event(10);
}

Owner* owner_of(plat::InstanceId id) {
  if (!plat::Runtime::has_current()) return nullptr;
  return plat::rt().get<Owner>(id);
}

}  // namespace frame
