#pragma once

namespace creature_screens {

// Adds `lists` to the state dump: the ids of zorlet_list, of the eggs and
// of the favourites, in order.
void add_lists_dump_field();

}  // namespace creature_screens
