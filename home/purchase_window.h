#pragma once
#include "home/purchase_window_frame.h"

namespace home {

// The purchase window: the shop opens it for the selected catalogue row
// with the most units that may be bought. OK takes the coins, adds the
// goods (an item to the inventory, a decor piece to storage, a home style
// as the current one), writes the main save set and answers the shop. A
// home style is bought in the remodelling mode, without a count.
class BuyingWindow : public UnitsWindow {
 public:
  ZL_KIND(BuyingWindow)

  int item_kindf = -1;  // Reward kind: below 0 an item, 0-4 decor, 5 style
  int isReform = 0;     // 1 for a home style

 protected:
  bool counted() const override { return isReform == 0; }
  void setup() override;
  std::string ok_text() const override;
  void make_deal() override;
};

// Opens the purchase window for `owner` and runs its set-up at once.
BuyingWindow* purchase_window_open(plat::InstanceId owner, int id, int kind, int units_max, double unit_price,
                                   const std::string& answer);

}  // namespace home
