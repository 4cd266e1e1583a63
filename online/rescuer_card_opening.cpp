/*
 * Holds the one shared opener, created empty at the first call and handed out by reference.
 */
#include "online/rescuer_card_opening.h"

namespace online {

CardOpener& rescuer_card_opener() {
  static CardOpener opener;
  return opener;
}

}  // namespace online
