#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_choice.h"
#include "battle/choice_host.h"
#include "battle/zorlet_battle_status.h"
#include "frame/boton.h"
#include "platform/runtime.h"

namespace battletest {

// A battle controller stand-in that hands its commands to the action
// choice and keeps those the choice does not take.
class ChoiceOwner : public battle::BattleStatusOwner {
 public:
  ZL_KIND(ChoiceOwner)
  battle::BattleChoice* choice = nullptr;
  std::vector<std::string> commands;
  std::vector<std::string> refused;
  void on_user_event(int n) override {
    if (n != 10) return;
    commands.push_back(valueReturn.str());
    if (!choice || !choice->command(valueReturn.str())) refused.push_back(valueReturn.str());
  }
};

// A host that records what the choice asks of it, over a real battle.
class FakeChoiceHost : public battle::ChoiceHost {
 public:
  explicit FakeChoiceHost(battle::BattleState s) : state(std::move(s)) {}

  battle::BattleState state;
  ChoiceOwner* own = nullptr;
  battle::ActionBarState shown;
  double width = 854;
  std::array<bool, battle::kMaxFighters> glow{}, pulse{}, panel{};
  std::vector<std::pair<int, int>> cursors;  // slot, frame
  int cursor_dismissals = 0;
  int ap_displays = 0, ap_dismissals = 0;
  bool sway = false, look = false, list_enabled = false;
  int centred = 0, layouts = 0;
  double offset = 0;
  bool offset_jumped = false;
  std::vector<battle::Choice> recorded;
  int flees = 0, enemy_turns = 0;

  battle::BattleState& battle() override { return state; }
  frame::Owner& owner() override { return *own; }
  battle::ActionBarState& bar() override { return shown; }
  double gui_width() const override { return width; }
  void set_turn_glow(int slot, bool on) override { glow[static_cast<size_t>(slot)] = on; }
  void set_pulse(int slot, bool on) override { pulse[static_cast<size_t>(slot)] = on; }
  void set_panel_highlight(int slot, bool on) override { panel[static_cast<size_t>(slot)] = on; }
  int creature_icon(int slot) const override { return 500 + slot; }
  void make_cursor(int slot, int frame) override { cursors.emplace_back(slot, frame); }
  void dismiss_cursors() override {
    cursors.clear();
    ++cursor_dismissals;
  }
  void make_ap_display(int) override { ++ap_displays; }
  void dismiss_ap_display() override { ++ap_dismissals; }
  void camera_sway(bool on) override { sway = on; }
  void camera_centre() override { ++centred; }
  void set_battle_look(bool on) override { look = on; }
  void layout_info_bar() override { ++layouts; }
  double item_bar_offset() const override { return offset; }
  void set_item_bar_offset(double o, bool jump) override {
    offset = o;
    offset_jumped = jump;
  }
  void set_item_bar_enabled(bool on) override { list_enabled = on; }
  void record_action(const battle::Choice& c) override {
    recorded.push_back(c);
    battle::battle_choose(state, c);
  }
  void flee() override {
    ++flees;
    battle::Choice c;
    c.option = battle::Option::Flee;
    battle::battle_choose(state, c);
  }
  void enemy_actions() override { ++enemy_turns; }
};

// The owner's live button that sends a command (nullptr when none).
inline frame::Boton* live_button(plat::InstanceId owner, const std::string& command) {
  frame::Boton* found = nullptr;
  plat::rt().each<frame::Boton>([&](frame::Boton& b) {
    if (b.myCTRL == owner && !b.vanishing() && b.command() == command) found = &b;
  });
  return found;
}

// Taps the owner's live button with that command where it is seen, with
// `frame` run after the press and after the release; false when there is
// none.
template <class Frame>
bool tap_button(plat::Runtime& rt, plat::InstanceId owner, const std::string& command, Frame frame) {
  frame::Boton* b = live_button(owner, command);
  if (!b) return false;
  const double gx = b->gui_x + b->gui_x_diff, gy = b->gui_y + b->gui_y_diff;
  rt.input().pointer_move(0, gx, gy);
  rt.input().pointer_press(0, gx, gy);
  frame();
  rt.input().pointer_release(0, gx, gy);
  frame();
  return true;
}

}  // namespace battletest
