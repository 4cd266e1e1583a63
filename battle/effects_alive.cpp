/*
 * Takes a fresh census of the battle's effects from the live instances of the current runtime and
 * offers it as a struct or as JSON text. Nothing is stored between calls.
 */
#include "battle/effects_alive.h"

#include "battle/attack_objects.h"
#include "battle/fx_dust.h"
#include "battle/held_particle.h"
#include "platform/runtime.h"

namespace battle {

bool is_attack_object(int object) { return object >= kAtChromacrystal && object <= kAtBasicCosmos; }

EffectsAlive effects_alive() {
  EffectsAlive alive;
  // plat::rt() is used only once a current runtime is known to exist; otherwise both counts stay
  // 0.
  if (!plat::Runtime::has_current()) return alive;
  plat::Runtime& rt = plat::rt();
  rt.each<AttackObjectNumbered>([&alive](const AttackObjectNumbered& a) {
    if (is_attack_object(a.attack_object_number())) ++alive.attacks;
  });
  alive.particles = rt.count<HeldParticle>() + rt.count<FX_Dust>();
  return alive;
}

std::string effects_alive_json() {
  const EffectsAlive alive = effects_alive();
  return "{\"attacks\":" + std::to_string(alive.attacks) + ",\"particles\":" + std::to_string(alive.particles) + "}";
}

}  // namespace battle
