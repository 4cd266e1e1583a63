/*
 * Plays one item use over time as a small state machine. item_use_start changes the record, blocks
 * the host's input and tells the tile to refresh; on_step then waits for the tile, and finish
 * shows the result, takes the unit and arms one of two alarms. The alarm either gives input back
 * or opens the used-up box, and the run destroys itself in both cases.
 */
#include "creature_screens/item_use_run.h"

#include "creature_screens/zorlet_button.h"
#include "frame/message.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/owner.h"
#include "frame/toasts.h"
#include "gamedata/inventory_lists.h"
#include "platform/assets.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

constexpr double kDimmed = 0.5;
constexpr int kTileRefreshEvent = 13, kTileReloadEvent = 14;
// The floating text starts just above the tile's centre.
constexpr double kTextRise = 20;
constexpr uint32_t kWhite = 0xFFFFFF;

void set_host_input(plat::InstanceId host, int ok) {
  // A host that no longer exists is skipped, which lets a pending alarm fire without harm after
  // its screen has closed.
  if (frame::Owner* o = frame::owner_of(host)) o->ok = ok;
}

}  // namespace

void ItemUseRun::on_step() {
  // Leaving this phase is what makes finish run once; a second pass would take another unit.
  if (phase_ != Phase::Syncing) return;
  // A tile that went while its bars moved counts as done, so input returns.
  const auto* t = plat::rt().get<ZorletButton>(tile);
  if (!t || t->sync_done == 1) finish();
}

void ItemUseRun::finish() {
  auto& r = plat::rt();
  if (auto* t = r.get<ZorletButton>(tile)) {
    t->on_user_event(kTileReloadEvent);
    if (item_outcome_dims_tile(item, outcome)) t->alpha_factor = kDimmed;
    const std::string text = item_outcome_text(outcome);
    if (!text.empty())
      frame::floating_text_new(t->gui_x, t->gui_y - kTextRise, text, plat::sprite(item_outcome_icon(outcome)),
                               nullptr, kWhite);
  }
  // The unit goes even when the tile has vanished, because the record was already changed at the
  // start.
  gamedata::inventory_delete(item, 1);
  units_left = gamedata::inventory_item_get_units(item);
  if (units_left > 0) {
    phase_ = Phase::Pausing;
    frame::set_alarm(id, kInputAlarm, kInputPause, frame::kAlarmEventFamily, kInputAlarm, "");
  } else {
    phase_ = Phase::UsedUp;
    frame::set_alarm(id, kUsedUpAlarm, kUsedUpPause, frame::kAlarmEventFamily, kUsedUpAlarm, "");
  }
  frame::sfx_play(kSfxUsed);
}

void ItemUseRun::on_alarm(int timer) {
  if (timer == kInputAlarm) set_host_input(host, 1);
  // The host can close during the pause of 75 units, and then no box is opened.
  if (timer == kUsedUpAlarm && plat::rt().exists(host))
    frame::message_new(host, item_used_up_header(), item_used_up_body(item), "mnClose");
  if (timer == kInputAlarm || timer == kUsedUpAlarm) plat::rt().destroy(this);
}

ItemUseRun* item_use_start(plat::InstanceId host, plat::InstanceId tile, int zorlet, int item_position) {
  const int item = usable_item(zorlet, item_position);
  // The check comes before anything is created or blocked, so a refusal has nothing to undo.
  if (item < 0) return nullptr;
  auto* run = plat::rt().create<ItemUseRun>(0, 0);
  run->host = host;
  run->tile = tile;
  run->zorlet = zorlet;
  run->item = item;
  // The record changes before the refresh event below, so the tile finds the new values when it is
  // told to refresh.
  run->outcome = item_apply(item_effect_read(item), zorlet);
  // This count still includes the unit in use: with 3 held it is 3 here and 2 after finish.
  run->units_left = gamedata::inventory_item_get_units(item);
  set_host_input(host, 0);
  if (auto* t = plat::rt().get<ZorletButton>(tile)) t->on_user_event(kTileRefreshEvent);
  return run;
}

}  // namespace creature_screens
