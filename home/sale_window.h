#pragma once
#include "home/purchase_window_frame.h"

namespace home {

// The sale window: the player sells units of one held item at today's
// price, fixed when the window opens. OK adds the coins and takes the
// units from the inventory; nothing is saved until the next save point.
class SellingWindow : public UnitsWindow {
 protected:
  void setup() override;
  std::string ok_text() const override;
  void make_deal() override;

 public:
  ZL_KIND(SellingWindow)
};

// Opens the sale window of a held item for `owner` (taking the owner's
// input until the window closes) and runs its set-up at once; after a sale
// it answers `answer`.
SellingWindow* sale_window_open(plat::InstanceId owner, int item, const std::string& answer);

}  // namespace home
