#pragma once
#include "battle/choice_host.h"

// The battle controller's side of the action choice: the figures' glow and
// pulse, the panels' highlight, the target cursors, the AP display, the
// battle camera, the info bar's layout and the item bar, all over the
// controller's own widgets and state.

namespace battle {

class CTRLBattle;

// The action choice's host over a battle controller.
class CtrlChoiceHost : public ChoiceHost {
 public:
  // The host of the choice shown by `ctrl`.
  explicit CtrlChoiceHost(CTRLBattle& ctrl) : c_(ctrl) {}

  BattleState& battle() override;
  frame::Owner& owner() override;
  ActionBarState& bar() override;
  double gui_width() const override;
  void set_turn_glow(int slot, bool on) override;
  void set_pulse(int slot, bool on) override;
  void set_panel_highlight(int slot, bool on) override;
  int creature_icon(int slot) const override;
  void make_cursor(int slot, int frame) override;
  void dismiss_cursors() override;
  void make_ap_display(int slot) override;
  void dismiss_ap_display() override;
  void camera_sway(bool on) override;
  void camera_centre() override;
  void set_battle_look(bool on) override;
  void layout_info_bar() override;
  double item_bar_offset() const override;
  void set_item_bar_offset(double offset, bool jump) override;
  void set_item_bar_enabled(bool on) override;
  void record_action(const Choice& c) override;
  void flee() override;
  void enemy_actions() override;

 private:
  CTRLBattle& c_;
};

}  // namespace battle
