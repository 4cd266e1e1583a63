/*
 * Delivers a command to any live instance by id, Owner or not, and reports whether one was found.
 */
#include "frame/owner_answer.h"

#include "platform/runtime.h"

namespace frame {

bool answer_owner(plat::InstanceId owner, const std::string& command) {
  if (owner == plat::kNoone || !plat::Runtime::has_current()) return false;
  plat::Instance* o = plat::rt().find(owner);
  if (!o) return false;
  o->valueReturn = plat::Value(command);
  o->on_user_event(10);
  return true;
}

}  // namespace frame
