#pragma once
#include <string>

#include "creature_screens/item_use.h"
#include "platform/instance.h"

namespace creature_screens {

// One use of an item on a Zorlet's tile, played as item mode shows it: the
// record changes at once and the tile's bars move to the new values while
// the host takes no input; once the tile is done (or gone) it reads the
// record again, is dimmed when the item did all it can, a floating text
// rises from it and one unit is used. With units left the host takes input
// again 15 units later; after the last one, 75 units later, the used-up box
// opens, its OK answering the host "mnClose". The name card does not come
// this way (see item_use_rename).
class ItemUseRun : public plat::Instance {
 public:
  ZL_KIND(ItemUseRun)

  // Soft alarms (units): input back, the used-up box.
  static constexpr int kInputAlarm = 4, kUsedUpAlarm = 6;
  static constexpr double kInputPause = 15, kUsedUpPause = 75;
  static constexpr int kSfxUsed = 9;

  plat::InstanceId host = plat::kNoone;  // a frame::Owner
  plat::InstanceId tile = plat::kNoone;  // a ZorletButton
  int zorlet = -1;
  int item = -1;
  ItemOutcome outcome;
  double units_left = 0;

  void on_step() override;
  void on_alarm(int timer) override;

  // True once the unit is used and the text shown.
  bool finished() const { return phase_ != Phase::Syncing; }

 private:
  void finish();
  enum class Phase { Syncing, Pausing, UsedUp };
  Phase phase_ = Phase::Syncing;
};

// Starts using the item at `item_position` of the inventory lists on the
// Zorlet of `tile` for `host`; nullptr (and nothing changes) when there is
// no such item, no unit, no Zorlet or the item is the name card.
ItemUseRun* item_use_start(plat::InstanceId host, plat::InstanceId tile, int zorlet, int item_position);

}  // namespace creature_screens
