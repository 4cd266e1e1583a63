#pragma once
#include "frame/owner.h"

namespace frame {

// The name keyboard (an overlay that owns its keys).
class ZLBoard : public Owner {
 public:
  ZL_KIND(ZLBoard)
};

bool name_keyboard_open();

}  // namespace frame
