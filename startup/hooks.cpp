/*
 * Keeps the single hook table, created unset on first use.
 */
#include "startup/hooks.h"

namespace startup {

Hooks& hooks() {
  static Hooks h;
  return h;
}

}  // namespace startup
