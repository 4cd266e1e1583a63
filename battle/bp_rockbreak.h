#pragma once
#include "battle/bp_burst.h"

namespace battle {

// The pieces of a broken earth rock or meteor.
class BP_Rockbreak : public BP_Burst {
 public:
  ZL_KIND(BP_Rockbreak)

  void on_create() override;
};

}  // namespace battle
