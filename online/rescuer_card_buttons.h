#pragma once
#include <array>
#include <string>

// The looks of a rescuer card's four option buttons and its like button,
// from what the card knows of the rescuer shown.

namespace online {

// What decides the buttons.
struct CardButtonState {
  int chara_kind = 2;
  bool own_card = false;
  bool floor_rescuer = false;  // opened for a rescuer on a floor
  int floor_battle_status = 0;  // that rescuer's battle status
  int battle_enabled = 0;
  int battle_is_revenged = 1;
  int battle_result_status = -1;
  bool has_team = true;  // a team to fight and visit came with the data
  int liked = 1;
};

// One option button: its text and description keys, icon sprite, command
// and whether it is dimmed (no press).
struct OptionLook {
  std::string text, desc;
  const char* icon;
  std::string command;
  bool dimmed;
};

// The buttons in their order: 0 visit, 1 add friend, 2 fight, 3 talk.
inline constexpr int kOptionButtons = 4;
std::array<OptionLook, kOptionButtons> card_option_looks(const CardButtonState& s);

// Whether the fight button may be used.
bool card_fight_offered(const CardButtonState& s);

// Whether the card has a like button (another player or the player), and
// whether it is dimmed (already liked; always on the own card).
bool card_has_like_button(const CardButtonState& s);
bool card_like_dimmed(const CardButtonState& s);

}  // namespace online
