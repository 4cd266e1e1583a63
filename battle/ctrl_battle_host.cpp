// The battle controller's widgets as the action choice sees them.
#include "battle/ctrl_battle_host.h"

#include "battle/battle_flow.h"
#include "battle/ctrl_battle.h"
#include "battle/item_bar.h"
#include "battle/obj_ap_display.h"
#include "battle/obj_battle_camera.h"
#include "battle/obj_battle_creature.h"
#include "battle/obj_battle_cursor.h"
#include "frame/obj_menu_bar.h"
#include "platform/runtime.h"
#include "platform/sprite.h"

namespace battle {

namespace {

// The AP display leaves on its frame timer 1; a cursor on custom event 10.
constexpr int kApLeaveTimer = 1;
constexpr int kCursorLeaveEvent = 10;
// The camera point's custom events.
constexpr int kSwayOn = 1, kSwayOff = 0;

bool valid(const BattleState& s, int slot) { return slot >= 0 && slot < s.n_creatures && slot < kMaxFighters; }

}  // namespace

BattleState& CtrlChoiceHost::battle() { return c_.battle; }
frame::Owner& CtrlChoiceHost::owner() { return c_; }
ActionBarState& CtrlChoiceHost::bar() { return c_.bar_state; }
double CtrlChoiceHost::gui_width() const { return plat::rt().gui_width(); }

void CtrlChoiceHost::set_turn_glow(int slot, bool on) {
  if (objBattleCreature* f = c_.figure(slot)) f->myTurn = on;
}

void CtrlChoiceHost::set_pulse(int slot, bool on) {
  if (objBattleCreature* f = c_.figure(slot)) f->battle_selected = on;
}

// A highlighted panel keeps its pressed look.
void CtrlChoiceHost::set_panel_highlight(int slot, bool on) {
  ZorletBattleStatus* p = c_.panel(slot);
  if (!p) return;
  p->perma = on ? 1 : 0;
  p->image_index = on ? 1 : 0;
}

int CtrlChoiceHost::creature_icon(int slot) const {
  if (!valid(c_.battle, slot)) return -1;
  return fighter_sprites(c_.battle.fighters[static_cast<size_t>(slot)])[0];
}

// The cursor stands over the top of the figure's image box.
void CtrlChoiceHost::make_cursor(int slot, int frame) {
  const objBattleCreature* f = c_.figure(slot);
  if (!f) return;
  const plat::Sprite* s = f->pose ? f->pose : f->sp_normal;
  const double top = s ? f->y + f->y_diff - s->yorigin + s->box_top() : f->y;
  if (objBattleCursor* old = plat::rt().get<objBattleCursor>(c_.cursor[static_cast<size_t>(slot)]))
    old->on_user_event(kCursorLeaveEvent);
  c_.cursor[static_cast<size_t>(slot)] = battle_cursor_new(f->x, top, frame)->id;
}

void CtrlChoiceHost::dismiss_cursors() {
  for (plat::InstanceId& id : c_.cursor) {
    if (objBattleCursor* cur = plat::rt().get<objBattleCursor>(id)) cur->on_user_event(kCursorLeaveEvent);
    id = plat::kNoone;
  }
}

void CtrlChoiceHost::make_ap_display(int slot) {
  if (plat::rt().get<objAPDisplay>(c_.ap_display) || !valid(c_.battle, slot)) return;
  const Fighter& f = c_.battle.fighters[static_cast<size_t>(slot)];
  c_.ap_display = ap_display_new(f.ap, f.max_ap)->id;
}

void CtrlChoiceHost::dismiss_ap_display() {
  if (objAPDisplay* d = plat::rt().get<objAPDisplay>(c_.ap_display)) d->alarm[kApLeaveTimer] = 1;
  c_.ap_display = plat::kNoone;
}

// While it sways, the camera follows the battle camera's point.
void CtrlChoiceHost::camera_sway(bool on) {
  objBattleCamera* cam = plat::rt().get<objBattleCamera>(c_.camera);
  if (!cam) return;
  cam->on_user_event(on ? kSwayOn : kSwayOff);
  if (on) frame::set_camera_object(cam->id);
}

void CtrlChoiceHost::camera_centre() { frame::set_camera_abs(CTRLBattle::kRoomWidth / 2.0); }

void CtrlChoiceHost::set_battle_look(bool on) { c_.battle_look = on; }

void CtrlChoiceHost::layout_info_bar() { c_.on_user_event(CTRLBattle::kLayoutEvent); }

// The choice works with the drawn (eased) position.
double CtrlChoiceHost::item_bar_offset() const { return c_.list_eased; }

void CtrlChoiceHost::set_item_bar_offset(double offset, bool jump) {
  c_.list_lowest = item_bar_lowest(c_.choice.st.max_list_move);
  c_.list_target = offset;
  if (jump) c_.list_eased = offset;
}

void CtrlChoiceHost::set_item_bar_enabled(bool on) {
  c_.enabled_list = on;
  c_.list_lowest = item_bar_lowest(c_.choice.st.max_list_move);
}

void CtrlChoiceHost::record_action(const Choice& c) { battle_choose(c_.battle, c); }

void CtrlChoiceHost::flee() {
  Choice c;
  c.option = Option::Flee;
  battle_choose(c_.battle, c);
  enemy_actions();
}

// The bar slides out; then the pump carries the round out.
void CtrlChoiceHost::enemy_actions() {
  c_.enemy_selection = 0;
  c_.wait = PumpWait::BarOut;
  c_.alarm[CTRLBattle::kBarOutTimer] = 1;
}

}  // namespace battle
