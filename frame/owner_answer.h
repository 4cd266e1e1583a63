#pragma once
#include <string>

#include "platform/instance.h"

namespace frame {

// Answers an owner through the controller command protocol: writes the
// command into its `valueReturn` and runs its command handler (custom
// event 10). Returns false, answering nobody, when the owner is gone.
bool answer_owner(plat::InstanceId owner, const std::string& command);

}  // namespace frame
