#pragma once
#include <string>

#include "platform/instance.h"

namespace creature_screens {

// Opens the growth ceremony for `zorlet` over `owner`, answered `answer`.
// Until the ceremony screen is built it grows the Zorlet at once (the
// creature model's growth) and answers at once; a Zorlet that is not ready
// to grow is left as it is and the answer still comes, so a caller that
// checks again after the answer cannot loop.
void growth_ceremony_open(plat::InstanceId owner, int zorlet, const std::string& answer = "mnCheckGrowReturn");

}  // namespace creature_screens
