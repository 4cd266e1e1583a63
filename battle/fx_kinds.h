#pragma once

namespace battle {

// Registers the kinds of the battle's particles, hit burst, sparkles and
// result banner by name (idempotent).
void register_fx_kinds();

}  // namespace battle
