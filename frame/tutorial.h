#pragma once
#include "platform/instance.h"

namespace frame {

// A tutorial bubble; its custom event 10 closes it.
class objTutorialDisplay : public plat::Instance {
 public:
  ZL_KIND(objTutorialDisplay)
};

}  // namespace frame
