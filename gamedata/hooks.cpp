#include "gamedata/hooks.h"

namespace gamedata {

Hooks& hooks() {
  static Hooks h;
  return h;
}

Place current_place() { return hooks().current_place ? hooks().current_place() : Place::Elsewhere; }

}  // namespace gamedata
