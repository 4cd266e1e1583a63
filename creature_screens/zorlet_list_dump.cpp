/*
 * Registers a state dump entry that writes three id lists as JSON arrays, reading the creature
 * state when the callback runs and not when it is registered.
 */
#include "creature_screens/zorlet_list_dump.h"

#include <string>

#include "creatures/state.h"
#include "platform/containers.h"
#include "platform/state_dump.h"

namespace creature_screens {

namespace {

std::string ids_json(int container) {
  std::string out = "[";
  // A container that list_get does not find gives an empty array, so the dump stays valid JSON.
  if (const plat::ValueList* l = plat::list_get(container))
    for (int i = 0; i < l->size(); ++i) {
      if (i > 0) out += ",";
      out += std::to_string(static_cast<long long>(l->at(i).real()));
    }
  return out + "]";
}

}  // namespace

void add_lists_dump_field() {
  plat::state_dump_add("lists", [] {
    const auto& cr = creatures::state();
    return "{\"zorlet_list\":" + ids_json(cr.zorlet_list) + ",\"eggs\":" + ids_json(cr.zorlet_list_eggs) +
           ",\"favourites\":" + ids_json(cr.zorlet_list_favourites) + "}";
  });
}

}  // namespace creature_screens
