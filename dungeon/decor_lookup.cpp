#include "dungeon/decor_lookup.h"

#include "dungeon/markers.h"

namespace dungeon {

namespace {

// The decor ids that show an object, by id.
constexpr const char* kDecorKinds[] = {DM_Shine::kKindName};

}  // namespace

const char* dungeon_decor_get_obj(int decor_id) {
  constexpr int known = static_cast<int>(sizeof(kDecorKinds) / sizeof(kDecorKinds[0]));
  return decor_id >= 0 && decor_id < known ? kDecorKinds[decor_id] : nullptr;
}

}  // namespace dungeon
