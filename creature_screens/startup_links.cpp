/*
 * Fills start-up's hooks with this module's functions, so that start-up can make figures and
 * sparkles without including these screens. It must run before those hooks are used.
 */
#include "creature_screens/startup_links.h"

#include <string>

#include "creature_screens/obj_zorlet_menu.h"
#include "creature_screens/pet_builders.h"
#include "creature_screens/zorlet_view.h"
#include "creature_screens/zorldex_particle_generator.h"
#include "creature_screens/zorldex_screen.h"
#include "creature_screens/zorlet_list.h"
#include "creature_screens/zorlet_list_dump.h"
#include "creatures/zorldex.h"
#include "platform/state_dump.h"
#include "startup/hooks.h"
#include "startup/settings_dump_fields.h"

namespace creature_screens {

void connect_to_startup() {
  // The lambda adapts the maker to the hook's form, handing back the new figure's instance id
  // rather than its pointer.
  startup::hooks().pet_create_bykind = [](plat::InstanceId owner, double x, double y, int kind, int stage,
                                          int version) { return pet_create_bykind(owner, x, y, kind, stage, version)->id; };
  startup::hooks().sparkle_field_create = sparkle_field_create;
  // The detail view and the Zorldex open over the hub.
  startup::add_overlay_kind(ZorletView::kKindName);
  startup::add_overlay_kind(Zorldex::kKindName);
  startup::add_overlay_kind(objZorletMenu::kKindName);
  startup::add_overlay_kind(ZorletList::kKindName);
  // The counters are read whenever the callback runs, not at registration, and are written as a
  // JSON object.
  plat::state_dump_add("zorldex", [] {
    return "{\"slots\":" + std::to_string(creatures::zorldex_get_slots()) +
           ",\"stages\":" + std::to_string(creatures::zorldex_get_stages()) + "}";
  });
  add_lists_dump_field();
}

}  // namespace creature_screens
