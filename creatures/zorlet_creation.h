#pragma once
#include "platform/value.h"

// Creation of a Zorlet record: a new egg under the id zorletMaxID, with
// rolled potentials, Basic attack kind and hatch cost (eight draws of the
// rules generator), its innate skills, and a place at the front of the lists.

namespace creatures {

// Creates an egg of the kind and version (numbers or numeric text; a
// negative value becomes 0). No result: the new id is zorletMaxID - 1.
void zorlet_new(const plat::Value& kind, const plat::Value& version);
// The same for a special egg (marked "_special" = 1).
void zorlet_new_special(const plat::Value& kind, const plat::Value& version);

}  // namespace creatures
