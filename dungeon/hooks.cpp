/*
 * Holds the single Hooks object, created on the first call.
 */
#include "dungeon/hooks.h"

namespace dungeon {

Hooks& hooks() {
  static Hooks h;
  return h;
}

}  // namespace dungeon
