#pragma once
#include "creature_screens/zorlet_list.h"
#include "platform/instance.h"

namespace creature_screens {

// Opens the Zorlet list in item mode over `owner` (the items screen) for
// the item at `item_position` of the inventory lists: the title shows the
// item, its units and description, tiles the item cannot help are dimmed,
// and each tap on a bright tile uses one unit on that Zorlet (the name card
// through the name keyboard). The list answers "mnDisplay" when it closes.
// nullptr, and nothing opens, when no item stands at that position.
ZorletList* zorlet_list_item_mode_open(plat::InstanceId owner, int item_position);

}  // namespace creature_screens
