#pragma once
#include <string>

// What the battle's effects leave on the field: the attack objects playing
// and the particles alive, as the state dump reports them.

namespace battle {

// An object that plays an attack's animation, known by its attack object
// number (see battle/attack_objects.h).
class AttackObjectNumbered {
 public:
  virtual ~AttackObjectNumbered() = default;
  virtual int attack_object_number() const = 0;
};

// Whether an object number names an attack object: 126 to 145.
bool is_attack_object(int object);

// The attack objects and particles alive in the room.
struct EffectsAlive {
  int attacks = 0;
  int particles = 0;
};
EffectsAlive effects_alive();

// {"attacks": n, "particles": n}; zeros without a room.
std::string effects_alive_json();

}  // namespace battle
