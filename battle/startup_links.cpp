/*
 * Hands start-up the battle's table builders as hooks; assigning them builds nothing, so the
 * tables wait for the calls.
 */
#include "battle/startup_links.h"

#include "battle/monster_table.h"
#include "battle/skill_table.h"
#include "battle/type_matrix.h"
#include "startup/hooks.h"

namespace battle {

void connect_to_startup() {
  auto& h = startup::hooks();
  h.skills_load = skills_load;
  h.monsters_load = monsters_load;
  h.type_matrix_create = type_matrix_create;
}

}  // namespace battle
