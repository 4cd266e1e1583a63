/*
 * Grows the Zorlet at once if it is ready, and answers the owner whether or not it grew.
 */
#include "creature_screens/growth_ceremony.h"

#include "creatures/zorlet_growth.h"
#include "frame/owner_answer.h"

namespace creature_screens {

void growth_ceremony_open(plat::InstanceId owner, int zorlet, const std::string& answer) {
  if (creatures::zorlet_is_ready_togrow(zorlet) == 1) creatures::zorlet_grow(zorlet);
  frame::answer_owner(owner, answer);
}

}  // namespace creature_screens
