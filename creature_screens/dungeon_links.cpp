/*
 * Fills two entries of the dungeon's hook table with lambdas that forward the owner and the answer
 * command to the growth ceremony and the creature hub.
 */
#include "creature_screens/dungeon_links.h"

#include "creature_screens/zorlet_growing_screen.h"
#include "creature_screens/obj_zorlet_menu.h"
#include "dungeon/hooks.h"

namespace creature_screens {

void connect_to_dungeon() {
  dungeon::Hooks& h = dungeon::hooks();
  h.growth_ceremony_open = [](plat::InstanceId owner, int zorlet, const std::string& answer) {
    growth_ceremony_open(owner, zorlet, answer);
  };
  h.creature_hub_open = [](plat::InstanceId owner, const std::string& answer) { zorlet_menu_open(owner, answer); };
}

}  // namespace creature_screens
