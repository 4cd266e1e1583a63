#pragma once

#include "battle/battle_flow.h"
#include "battle/battle_state.h"
#include "battle/info_bar_state.h"
#include "frame/owner.h"

// What the action choice asks of the battle room that owns it: the rules
// state, the owner its buttons report to, and the figures, cursors, AP
// display, camera and item bar it shows the choice with. The battle
// controller implements it with its widgets; tests with a recorder.

namespace battle {

// The room's side of the action choice.
class ChoiceHost {
 public:
  virtual ~ChoiceHost() = default;

  // The battle's rules state; its creature_turn is the member choosing.
  virtual BattleState& battle() = 0;
  // The instance whose command handler the choice's buttons fire into.
  virtual frame::Owner& owner() = 0;
  // The action bar's shown fields, filled by the choice.
  virtual ActionBarState& bar() = 0;
  // The width of the GUI layer in GUI units.
  virtual double gui_width() const = 0;

  // The figure of a slot shows (or ends) its turn glow.
  virtual void set_turn_glow(int slot, bool on) = 0;
  // The figure of a slot pulses while it is the chosen target.
  virtual void set_pulse(int slot, bool on) = 0;
  // The status panel of a slot is drawn highlighted.
  virtual void set_panel_highlight(int slot, bool on) = 0;
  // The icon sprite number of a slot's creature (-1 none).
  virtual int creature_icon(int slot) const = 0;

  // A target cursor over a slot, drawn with frame 0 (chosen) or 1.
  virtual void make_cursor(int slot, int frame) = 0;
  // Every target cursor fades out.
  virtual void dismiss_cursors() = 0;

  // The AP display of the member choosing, made only when there is none.
  virtual void make_ap_display(int slot) = 0;
  // The AP display fades out and is forgotten.
  virtual void dismiss_ap_display() = 0;

  // The battle camera sways slowly around the centre (on), or stops.
  virtual void camera_sway(bool on) = 0;
  // The camera jumps to the room's horizontal centre.
  virtual void camera_centre() = 0;
  // Whether the player may drag the view sideways.
  virtual void set_battle_look(bool on) = 0;
  // The info bar and target card are laid out anew from their texts.
  virtual void layout_info_bar() = 0;

  // The item bar's target offset (GUI units, 0 or negative).
  virtual double item_bar_offset() const = 0;
  // Sets the item bar's target offset; with `jump` its drawn value too.
  virtual void set_item_bar_offset(double offset, bool jump) = 0;
  // Whether the item bar follows drags.
  virtual void set_item_bar_enabled(bool on) = 0;

  // Records the member's action (the rules move on to the next chooser or
  // the enemies' choices).
  virtual void record_action(const Choice& c) = 0;
  // The member flees: the rules take the flight and the bar slides out.
  virtual void flee() = 0;
  // The team has chosen: the bar slides out and the round is carried out.
  virtual void enemy_actions() = 0;
};

}  // namespace battle
