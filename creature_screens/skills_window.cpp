/*
 * Runs the skills window by commands, timers and presses. Opening starts a fade that re-arms its
 * own timer until the panel is solid, and only then are the buttons made and a first skill
 * selected. Equip and Remove write to the creature's record, then rebuild the bar and the slots
 * from it, so the lists here are copies that hold only until the next rebuild. Selecting a cell or
 * a slot fills the details and decides which of the two action buttons is offered. Closing drops
 * the buttons and fades the panel out.
 */
#include "creature_screens/skills_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/skill_table.h"
#include "creature_screens/command_number.h"
#include "creature_screens/zorlet_view.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"
#include "frame/boton.h"
#include "frame/boton_txt.h"
#include "frame/fade.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

// Frame timers of the view that the window uses for its fades, and the
// view's own timers of its detail panel.
constexpr int kInTimer = 7, kOutTimer = 8, kViewPanelInTimer = 0, kViewPanelOutTimer = 2;
// At speed 1 a full fade takes 20 steps (1 / 0.05). In that time the panel slides 20 * 5 = 100 and
// the bottom bar 20 * 2.5 = 50, exactly the hidden distances below, so fade and slides end
// together. Change these values as a set.
constexpr double kFade = 0.05, kSlide = 5, kBottomSlide = 2.5;
constexpr double kHidden = -100, kBottomHidden = 50;
// The learned-skill bar: cells fade out 214 from the right edge, are
// destroyed 150 from it, and as many fit as (GUI width - 400) / 64.
constexpr HexBarLayout kBarLayout{446, 400, 214, 150, 400};
constexpr double kBarZone = 70, kBarDragStart = 25;
constexpr double kCellIconScale = 0.6;
// The equipped slots: a centred row at the top of the panel.
constexpr double kSlotsCentreX = 148, kSlotsY = 100, kSlotsGap = 52;
constexpr double kButtonMargin = 40, kEquipInset = 100;
constexpr double kDimmed = 0.5;
constexpr int kLastStage = 1;

const plat::Sprite* skill_icons() { return plat::sprite("spr_skill_icons"); }

}  // namespace

// Stage -1 clamps to 0 and gives 2; stage 5 clamps to 1 and gives 3.
int skill_slot_limit(int stage) { return std::max(2, std::clamp(stage, 0, kLastStage) + 2); }

// The bar's callback captures this object's address, so the window must stay where it was built.
// `view_` is initialised after `bar`, so the callback can be used only once construction is over.
SkillsWindow::SkillsWindow(ZorletView& view)
    : bar(kBarLayout, [this](int cell, double gx, double delay) { return make_cell(cell, gx, delay); }),
      view_(view) {}

// True means the command is used up, even when nothing happens: mnSkills is claimed while the
// options are shown, and so is a cell or slot number beyond the current lists.
bool SkillsWindow::command(const std::string& c) {
  if (c == "mnSkills") {
    if (!view_.options_shown) open();
  } else if (c == "mnSkillsExit") {
    close();
  } else if (!view_.skills_open) {
    // What the window's own buttons send means nothing once it has closed.
    return command_number(c, "mnSkillSelect") >= 0 || command_number(c, "mnEquipedSkillSelect") >= 0 ||
           c == "mnUpdateEqSkills" || c == "mnEquip" || c == "mnRemoveSkill";
  } else if (c == "mnUpdateEqSkills") {
    rebuild();
  } else if (c == "mnEquip") {
    equip();
  } else if (c == "mnRemoveSkill") {
    remove();
  } else if (const int cell = command_number(c, "mnSkillSelect"); cell >= 0) {
    // The number comes from a button's text, so it is checked against the list before select_cell
    // indexes with it.
    if (cell < static_cast<int>(bar_skills.size())) select_cell(cell);
  } else if (const int slot = command_number(c, "mnEquipedSkillSelect"); slot >= 0) {
    if (slot < slots_used) select_slot(slot);
  } else {
    return false;
  }
  return true;
}

void SkillsWindow::open() {
  auto& r = plat::rt();
  frame::dismiss_buttons(view_.id);
  if (r.exists(view_.prompt)) r.user_event(view_.prompt, 0);
  view_.prompt = plat::kNoone;
  // A member changed while the window is up: it is rebuilt for the new one.
  if (view_.skills_open && alpha >= 1) {
    panel_ready();
    return;
  }
  view_.skills_open = true;
  view_.ok = 0;
  // Each pair of timers is switched by stopping one and arming the other, so that a fade in and a
  // fade out never pull against each other. The view's own panel leaves while this one arrives.
  view_.alarm[kViewPanelInTimer] = -1;
  view_.alarm[kViewPanelOutTimer] = 1;
  view_.alarm[kOutTimer] = -1;
  view_.alarm[kInTimer] = 1;
  // Back to the prompt text, so the last selection is not seen during the fade in.
  details = SkillDetails{};
  slots_used = slot_limit = 0;
}

// Moves one step towards the shown state and re-arms the timer; the step that brings alpha to 1
// fills the panel instead.
void SkillsWindow::fade_in(double f) {
  alpha = frame::fade_up(alpha, kFade * f);
  offset = std::min(0.0, offset + kSlide * f);
  bottom_offset = std::max(0.0, bottom_offset - kBottomSlide * f);
  if (alpha < 1) {
    view_.alarm[kInTimer] = 1;
    return;
  }
  offset = bottom_offset = 0;
  panel_ready();
}

void SkillsWindow::panel_ready() {
  auto& r = plat::rt();
  // From here on_press accepts presses; it stays 0 through both fades.
  view_.ok = 1;
  frame::Boton* close = frame::boton_new(view_.id, kButtonMargin, r.gui_height() - kButtonMargin, 1,
                                         plat::sprite("spr_icon_exit"), 1, "mnSkillsExit", 0);
  close->depth = view_.depth - 1;
  bt_close = close->id;
  // Cleared before rebuild, which would otherwise scroll to and highlight a cell remembered from
  // the previous member.
  remembered_cell = -1;
  selected_cell = selected_slot = 0;
  // The old action buttons went with the view's other buttons in open, so their ids are forgotten
  // and offer_equip makes a new one.
  bt_remove = plat::kNoone;
  bt_equip = plat::kNoone;
  offer_equip();
  rebuild();
  // An equipped skill is preferred as the first selection, then the first cell of the bar. With
  // neither, Equip is offered again so that its dimming follows the freshly counted slots.
  if (slots_used > 0) {
    select_slot(0);
    highlight(slots[0].button);
  } else if (!bar_skills.empty()) {
    select_cell(0);
    remembered_cell = 0;
    highlight(bar.cell_button(0));
  } else {
    offer_equip();
  }
  arrows_shown = true;
}

void SkillsWindow::close() {
  // A repeated close would otherwise reload the view and restart its timers.
  if (!view_.skills_open) return;
  view_.ok = 0;
  view_.skills_open = false;
  frame::dismiss_buttons(view_.id);
  bar.reset(0);
  // The buttons were dismissed above, so no id of theirs may be used again.
  bt_close = bt_equip = bt_remove = plat::kNoone;
  for (Slot& s : slots) s.button = plat::kNoone;
  view_.alarm[kInTimer] = -1;
  view_.alarm[kOutTimer] = 1;
  arrows_shown = false;
  view_.reload_keeping_figure();
  view_.alarm[kViewPanelOutTimer] = -1;
  view_.alarm[kViewPanelInTimer] = 1;
}

void SkillsWindow::fade_out(double f) {
  alpha = frame::fade_down(alpha, kFade * f);
  offset = std::max(kHidden, offset - kSlide * f);
  bottom_offset = std::min(kBottomHidden, bottom_offset + kBottomSlide * f);
  if (alpha > 0) {
    view_.alarm[kOutTimer] = 1;
    return;
  }
  // Exact hidden values give the next fade in its full distance to slide.
  offset = kHidden;
  bottom_offset = kBottomHidden;
}

void SkillsWindow::on_alarm(int timer) {
  const double f = frame::state().sys_speed;
  if (timer == kInTimer) fade_in(f);
  if (timer == kOutTimer) fade_out(f);
}

// Reads the record again and makes the bar and slots anew. Cell and slot numbers may mean other
// skills afterwards, so callers select again.
void SkillsWindow::rebuild() {
  const int id = view_.member.id;
  const bool egg = view_.member.egg;
  // Must come before build_slots, which overwrites these ids and would leave the old buttons out
  // of reach.
  for (Slot& s : slots)
    if (plat::Instance* b = plat::rt().find(s.button)) b->on_user_event(10);
  bar_skills.clear();
  const int learned = egg ? 0 : creatures::zorlet_get_skills(id);
  for (int i = 0; i < learned; ++i) {
    const int skill = creatures::zorlet_get_skill(id, i);
    // `i` is kept because equipping needs the place in the learned list, not the cell number. With
    // skills 5, 9 and 12 learned and 9 equipped, cells 0 and 1 hold positions 0 and 2.
    if (creatures::zorlet_equiped_skill_pos(id, skill) == -1)
      bar_skills.push_back({skill, i, battle::skill_get_icon(skill), battle::skill_get_AP(skill)});
  }
  // Scrolls left by one step per cell before the remembered one; -1 counts as cell 0 and gives no
  // scroll.
  bar.target = -HexBar::kStep * std::max(0, remembered_cell);
  bar.reset(static_cast<int>(bar_skills.size()));
  bar.build();
  build_slots();
}

void SkillsWindow::build_slots() {
  const int id = view_.member.id;
  slot_limit = skill_slot_limit(view_.member.egg ? 0 : view_.member.stage);
  // A record with more equipped skills than slots shows only the first `slot_limit` of them.
  slots_used = view_.member.egg ? 0 : std::min(slot_limit, creatures::zorlet_get_equiped_skills(id));
  slots.assign(static_cast<size_t>(slot_limit), Slot{});
  // Centres the row: two slots stand at 122 and 174, three at 96, 148 and 200.
  const double first_x = kSlotsCentreX - kSlotsGap * (slot_limit - 1) / 2.0;
  for (int i = 0; i < slot_limit; ++i) {
    Slot& s = slots[static_cast<size_t>(i)];
    const double x = first_x + kSlotsGap * i;
    frame::BotonHex* b = nullptr;
    if (i < slots_used) {
      // The equipped list holds places in the learned list, so the skill id takes two look-ups.
      s.skill = creatures::zorlet_get_skill(id, creatures::zorlet_get_equiped_skill(id, i));
      s.icon = battle::skill_get_icon(s.skill);
      s.ap = battle::skill_get_AP(s.skill);
      b = frame::boton_hex_new(view_.id, x, kSlotsY, skill_icons(), "mnEquipedSkillSelect" + std::to_string(i),
                               1 + 2 * i, std::to_string(s.ap));
      b->ico_sub = s.icon;
      b->icon_scale = kCellIconScale;
    } else {
      b = frame::boton_hex_new(view_.id, x, kSlotsY, nullptr, "none", 1 + 3 * i, "");
    }
    b->perma = 1;
    b->depth = view_.depth - 1;
    s.button = b->id;
  }
}

// Makes the button for one cell at the bar's request. Cells past the last skill become blank ones
// whose command "none" is not among those handled here.
frame::BotonHex* SkillsWindow::make_cell(int cell, double gx, double delay) {
  frame::BotonHex* b = nullptr;
  if (cell < static_cast<int>(bar_skills.size())) {
    const BarSkill& s = bar_skills[static_cast<size_t>(cell)];
    b = frame::boton_hex_new(view_.id, gx, kBarLayout.y, skill_icons(), "mnSkillSelect" + std::to_string(cell), delay,
                             std::to_string(s.ap));
    b->ico_sub = s.icon;
    b->icon_scale = kCellIconScale;
  } else {
    b = frame::boton_hex_new(view_.id, gx, kBarLayout.y, nullptr, "none", delay, "");
  }
  b->perma = 1;
  b->depth = view_.depth - 1;
  // A cell can be destroyed and made again by scrolling, so the highlight is set again on the new
  // button.
  if (cell == remembered_cell) highlight(b->id);
  return b;
}

void SkillsWindow::highlight(plat::InstanceId button) { frame::set_button_selected_ext(0, button); }

void SkillsWindow::show_details(int skill) {
  SkillDetails d;
  // The description is finished text, so drawing must not look it up as a key.
  d.desc_is_key = false;
  d.name = battle::skill_get_name(skill);
  d.icon = battle::skill_get_icon(skill);
  // The description ends as a sentence, with one full stop at most.
  d.desc = battle::skill_get_desc(skill);
  // The empty test comes first because back() on an empty string is undefined. "Burns" becomes
  // "Burns.", while "Really?" stays as it is.
  if (d.desc.empty() || std::string(".!?").find(d.desc.back()) == std::string::npos) d.desc += ".";
  // Only the size of the power is shown: -40 reads "40%", and 0 reads "-".
  const int power = std::abs(battle::skill_get_power(skill));
  d.power = power == 0 ? "-" : std::to_string(power) + "%";
  d.hit = std::to_string(battle::skill_get_precission(skill)) + "%";
  d.ap = std::to_string(battle::skill_get_AP(skill));
  switch (battle::skill_get_basickind(skill)) {
    case 0: d.attack = frame::system_string_get("s_physical"); d.attack_icon = plat::sprite("spr_icon_physical"); break;
    case 1: d.attack = frame::system_string_get("s_mental"); d.attack_icon = plat::sprite("spr_icon_mental"); break;
    // The icon stays null here, which drawing takes as no icon.
    default: d.attack = "-"; break;
  }
  const int type = battle::skill_get_type(skill);
  d.element = frame::system_get_type_string(type);
  d.element_icon = type;
  details = d;
}

// `shown` and `other` refer to the window's own button ids, so both are updated in place. An
// existing `shown` button is kept and only its depth and dimming are set again.
void SkillsWindow::offer_button(plat::InstanceId& shown, plat::InstanceId& other, const char* key,
                                const char* command, double alpha_factor) {
  auto& r = plat::rt();
  if (frame::Boton* b = r.get<frame::Boton>(other)) b->on_user_event(10);
  other = plat::kNoone;
  if (!r.exists(shown))
    shown = frame::boton_mini_new(view_.id, r.gui_width() - kEquipInset, kBarLayout.y, -1,
                                  frame::system_string_get(key), 1, command, 0)
                ->id;
  frame::Boton* b = r.get<frame::Boton>(shown);
  b->depth = view_.depth - 1;
  b->alpha_factor = alpha_factor;
}

void SkillsWindow::offer_equip() {
  // Dimmed while every slot is in use, or while there is nothing to equip.
  offer_button(bt_equip, bt_remove, "s_equip", "mnEquip",
               slots_used < slot_limit && !bar_skills.empty() ? 1 : kDimmed);
}

void SkillsWindow::offer_remove() { offer_button(bt_remove, bt_equip, "s_remove", "mnRemoveSkill", 1); }

// `cell` must be a valid index of `bar_skills`; it is not checked here.
void SkillsWindow::select_cell(int cell) {
  show_details(bar_skills[static_cast<size_t>(cell)].skill);
  selected_cell = cell;
  bar.scroll_into_view(cell);
  offer_equip();
}

// `slot` must be below `slots_used`, since a free slot has skill -1 and no details to show.
void SkillsWindow::select_slot(int slot) {
  show_details(slots[static_cast<size_t>(slot)].skill);
  selected_slot = slot;
  offer_remove();
}

void SkillsWindow::equip() {
  if (bar_skills.empty() || selected_cell >= static_cast<int>(bar_skills.size())) return;
  creatures::zorlet_equip_skill(view_.member.id, bar_skills[static_cast<size_t>(selected_cell)].position, -1);
  rebuild();
  if (!bar_skills.empty()) {
    // The equipped skill has left the bar, so its number now belongs to the next one. After
    // equipping cell 2 of 3, two cells remain and the selection moves to 1.
    const int cell = std::min(selected_cell, static_cast<int>(bar_skills.size()) - 1);
    remembered_cell = cell;
    select_cell(cell);
    highlight(bar.cell_button(cell));
  } else if (slots_used > 0) {
    select_slot(0);
    highlight(slots[0].button);
  }
}

void SkillsWindow::remove() {
  if (selected_slot >= slots_used) return;
  creatures::zorlet_equiped_skill_remove(view_.member.id, selected_slot);
  // Set before rebuild so that the bar starts at its left end with no cell highlighted.
  remembered_cell = -1;
  rebuild();
  if (slots_used > 0) {
    // Removing slot 2 of 3 leaves two in use, so slot 1 is selected.
    const int slot = std::min(selected_slot, slots_used - 1);
    select_slot(slot);
    highlight(slots[static_cast<size_t>(slot)].button);
  } else if (!bar_skills.empty()) {
    remembered_cell = 0;
    select_cell(0);
    highlight(bar.cell_button(0));
  }
}

// Only arms the drag; step starts it once the pointer has moved far enough, so a tap on a cell
// scrolls nothing.
void SkillsWindow::on_press(double gx, double gy) {
  if (!view_.skills_open || view_.ok != 1 || !view_.swipe_enabled) return;
  if (gy <= plat::rt().gui_height() - kBarZone) return;
  bar_armed_ = true;
  bar_x_ = gx;
}

void SkillsWindow::on_release() { bar_armed_ = bar_dragging_ = false; }

void SkillsWindow::step(double f) {
  if (bar.glide(f)) frame::deselect_buttons();
  const auto& p = plat::rt().input().pointer(0);
  if (!bar_armed_ || !p.down) return;
  // `bar_x_` stays at the press point until the drag starts, so a first move of 30 scrolls the
  // whole 30. After that it follows the pointer and each step scrolls by the difference.
  if (!bar_dragging_ && std::fabs(p.gui_x - bar_x_) <= kBarDragStart) return;
  if (!bar_dragging_) frame::deselect_buttons();
  bar_dragging_ = true;
  bar.scroll_by(p.gui_x - bar_x_);
  bar_x_ = p.gui_x;
}

}  // namespace creature_screens
