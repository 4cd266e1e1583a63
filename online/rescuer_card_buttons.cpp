/*
 * Turns a CardButtonState into the looks of the card's buttons, with no state of its own. The own
 * card takes a fixed set; another rescuer's card is built entry by entry, and its fight button
 * goes through card_fight_offered before its text is chosen. The same test is open to callers, so
 * what they report about fighting agrees with what the button shows.
 */
#include "online/rescuer_card_buttons.h"

namespace online {

namespace {

constexpr const char* kIconHome = "spr_icon_home";
constexpr const char* kIconFriends = "spr_icon_friends";
constexpr const char* kIconFight = "spr_icon_fight";
constexpr const char* kIconTalk = "spr_icon_talk";
constexpr const char* kIconLock = "spr_icon_lock";
constexpr const char* kIconDiary = "spr_icon_diary";
constexpr const char* kIconRematch = "spr_icon_rematch";

// The player's own card: every option locked.
const std::array<OptionLook, kOptionButtons> kOwnCardOptions{{
    {"s_locked", "s_locked_desc", kIconLock, "none", true},
    {"s_friend_list", "s_friend_list_desc", kIconFriends, "none", true},
    {"s_travel_diary", "s_travel_diary_desc", kIconDiary, "none", true},
    {"s_locked", "s_locked_desc", kIconLock, "none", true},
}};

// Why a fight that is not offered is not: the first row that matches.
struct FightReason {
  bool floor;
  int status;  // the floor battle status, or the rematch result
  const char* desc;
};
// The two groups reuse numbers with different meanings: 2 is a lost rematch, while a lost floor
// battle is -1. The floor flag must therefore be compared before the status.
constexpr FightReason kFightReasons[] = {
    {true, 1, "s_bstatus_win"},      {true, -1, "s_bstatus_lose"},     {true, -2, "s_bstatus_cancel"},
    {false, 1, "s_rebstatus_win"},   {false, 2, "s_rebstatus_lose"},   {false, 0, "s_rebstatus_cancel"},
};

// Rematch rows also need battle_is_revenged to be 1. Off the floor, a result of 2 with that flag
// gives "s_rebstatus_lose"; a status without a row falls back to the ordinary fight text.
const char* unavailable_fight_desc(const CardButtonState& s) {
  for (const FightReason& r : kFightReasons) {
    if (r.floor != s.floor_rescuer) continue;
    if (r.floor && s.floor_battle_status == r.status) return r.desc;
    if (!r.floor && s.battle_is_revenged == 1 && s.battle_result_status == r.status) return r.desc;
  }
  return "s_op_desc_fight";
}

// Availability is tested first, so a rematch still open (battle_is_revenged 0) against a rescuer
// without a team shows as a dimmed fight, not as a rematch.
OptionLook fight_look(const CardButtonState& s) {
  if (!card_fight_offered(s)) return {"s_op_fight", unavailable_fight_desc(s), kIconFight, "mnFight", true};
  if (s.battle_is_revenged == 0) return {"s_rematch", "s_rematch_desc", kIconRematch, "mnFight", false};
  return {"s_op_fight", "s_op_desc_fight", kIconFight, "mnFight", false};
}

}  // namespace

bool card_fight_offered(const CardButtonState& s) { return !s.own_card && s.battle_enabled != 0 && s.has_team; }

std::array<OptionLook, kOptionButtons> card_option_looks(const CardButtonState& s) {
  if (s.own_card) return kOwnCardOptions;
  // The position is the button's number, so entries can't be reordered without changing which
  // button they dress. Visiting needs a team and a kind other than 0; talking needs a floor
  // rescuer.
  return {{
      {"s_op_visit_refuge", "s_op_desc_visit_refuge", kIconHome, "mnVisitRefuge",
       s.chara_kind == 0 || !s.has_team},
      {"s_op_add_friend", "s_op_desc_add_friend", kIconFriends, "none", true},
      fight_look(s),
      {"s_op_whatsup", "s_op_desc_whatsup", kIconTalk, "mnTalk", !s.floor_rescuer},
  }};
}

bool card_has_like_button(const CardButtonState& s) { return s.chara_kind == 1 || s.chara_kind == 2; }

bool card_like_dimmed(const CardButtonState& s) { return s.own_card || s.liked != 0; }

}  // namespace online
