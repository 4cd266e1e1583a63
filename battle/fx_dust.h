#pragma once
#include "platform/instance.h"

namespace battle {

// A dust puff: it appears and swells, then thins out as it keeps swelling;
// while its maker set it moving, it slows down every frame.
class FX_Dust : public plat::Instance {
 public:
  ZL_KIND(FX_Dust)

  void on_create() override;
  void on_step() override;

  bool thinning() const { return thinning_; }

 private:
  bool thinning_ = false;
};

}  // namespace battle
