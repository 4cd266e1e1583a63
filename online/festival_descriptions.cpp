/*
 * Gathers everything one description shows into a fresh FestivalDescription, reading most of it
 * from the festival record map through keys such as "12_title". The header's defaults (white date,
 * no icon, no button) stand wherever a branch sets nothing. An event is first given its header,
 * body and sender, and then its kind decides what is added or replaced. Times are handed in by the
 * caller, so one description is judged against one moment.
 */
#include "online/festival_descriptions.h"

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "online/festival_join.h"
#include "online/festival_record.h"
#include "online/festival_rows.h"
#include "online/festival_special_battle.h"
#include "online/festival_times.h"
#include "platform/assets.h"

namespace online {

namespace {

using frame::replace_all;
using frame::system_string_get;

// A festival description says "right now" for longer than a list row.
constexpr double kDescriptionRightNowMinutes = 6.5;

int festivals() { return festival_record_map(); }

// The fallback stands in when the record has no such key, so a festival with missing fields still
// gives a usable number.
double number_of(int festival, const char* suffix, double fallback) {
  return frame::zl_map_find(festivals(), festival_key(festival, suffix), plat::Value(fallback)).number();
}

std::string text_of(int festival, const char* suffix, const std::string& fallback) {
  return frame::zl_map_find(festivals(), festival_key(festival, suffix), plat::Value(fallback)).str();
}

const plat::Sprite* points_icon() { return plat::sprite(frame::ui_sprites::kIconFestival); }

// The team name is put in for information events. Of the other kinds, only a tournament has its
// own sender text; an unknown kind falls through to the special battle line.
std::string from_line(int festival, int kind) {
  if (kind == kEventInformation)
    return replace_all(system_string_get("s_event_team_member"), "%TEAMNAME%", chosen_team_name(festival));
  return system_string_get(kind == kEventTournament ? "s_tournament" : "s_special_battle");
}

void special_battle_part(FestivalDescription& d, int festival, int position, double utc_now) {
  const frame::Palette& pal = frame::state().palette;
  const std::string attachment =
      frame::zl_map_find(festivals(), festival_key(festival, "_event_" + std::to_string(position) + "_attach"),
                         plat::Value(""))
          .str();
  const SpecialBattle battle(attachment);
  // A record without enemies leaves `mission` empty, so there is no boss level or reward to show.
  // The same count also keeps the button disabled further down.
  if (battle.enemy_count() > 0)
    d.mission = MissionBlock{battle.boss_level(), frame::system_get_type_string(battle.boss_type()),
                             reward_look(battle.reward(false), kSpecialBattleStyle)};
  switch (special_battle_state(festival, position, utc_now)) {
    case SpecialState::Won:
      d.date = system_string_get("s_completed");
      d.date_color = pal.color_info_green;
      break;
    case SpecialState::Closed:
      d.date = system_string_get("s_closed_event");
      d.date_color = pal.color_error;
      break;
    // Neither won nor closed: the date line shows the points required. With 100 required and 40
    // gathered it turns to the error color; with exactly 100 the test is false and the default
    // white stays.
    default: {
      const double required = event_required_points(festival, position);
      d.date = replace_all(system_string_get("s_requires"), "%ITEM%", plat::real_text(required));
      d.date_icon = points_icon();
      if (festival_points(festival) < required) d.date_color = pal.color_error;
    }
  }
  // Fight is set in every state, won and closed included. Whether it can be pressed is told by
  // `button_enabled` alone, so a reader must look at both fields.
  d.button = DescriptionButton::Fight;
  // A record without enemies has nothing to fight.
  d.button_enabled = battle.enemy_count() > 0 && special_battle_fight_allowed(festival, position, utc_now);
}

// Replaces the header and body that event_description has already filled in, so it has to run
// after them. The date stays empty, and the button stays None when no prize is left to take.
void results_part(FestivalDescription& d, int festival) {
  ResultsBlock r;
  r.view = festival_results_view(festival);
  const std::string total = plat::real_text(r.view.total0 + r.view.total1);
  // This key has the festival id at its end ("fest_item_name_12"), so festival_key, which puts the
  // id first, cannot build it.
  const std::string points_name = frame::zl_map_find(festivals(), "fest_item_name_" + std::to_string(festival),
                                                     plat::Value("????"))
                                      .str();
  // The amount goes in first and the points name second. A points name that happened to contain
  // "%AMOUNT%" would therefore be shown unchanged.
  r.total_text = replace_all(replace_all(system_string_get("s_event_result_total"), "%AMOUNT%", total), "%ITEMNAME%",
                             points_name);
  r.team0 = text_of(festival, "_team0", "????");
  r.team1 = text_of(festival, "_team1", "????");
  if (r.view.prize) {
    r.prize = reward_look(*r.view.prize, kPrizeStyle);
    d.button = DescriptionButton::Take;
    d.button_enabled = true;
  }
  d.header = system_string_get("s_event_results_not");
  d.body = r.total_text;
  // Moving `r` comes last because the prize test and the copy of `total_text` into the body still
  // need it.
  d.results = std::move(r);
}

}  // namespace

// Two clocks are needed: the end is stored in UTC, while "_time" was written from the local clock
// at registration. Comparing either with the other clock would shift the result by the time zone
// offset. Without a stored "_time" the fallback is `local_now`, which makes the age zero.
FestivalDescription festival_description(int festival, double utc_now, double local_now) {
  FestivalDescription d;
  d.header = text_of(festival, "_title", "????");
  d.body = text_of(festival, "_body", "????");
  d.from = system_string_get("s_event_end_notif");
  const bool open = festival_open(number_of(festival, "_time_end", 0), utc_now);
  d.date = open ? festival_age_text(number_of(festival, "_time", local_now), local_now, kDescriptionRightNowMinutes)
                : system_string_get("s_closed_event");
  d.button = DescriptionButton::Join;
  // Decided separately from the date line: an open festival still gets a disabled Join while
  // another joined festival is running.
  d.button_enabled = festival_join_allowed(festival, utc_now);
  return d;
}

FestivalDescription event_description(int festival, int position, double utc_now) {
  FestivalDescription d;
  const int kind = event_kind(festival, position);
  d.header = event_text(festival, position, "_header");
  d.body = event_text(festival, position, "_body");
  d.from = from_line(festival, kind);
  switch (kind) {
    case kEventInformation:
      // "_results" becomes 1 when festival_results_store has run. Until then the event shows the
      // time left, even if the festival has already ended.
      if (number_of(festival, "_results", 0) == 1)
        results_part(d, festival);
      else
        d.date = festival_time_left_text(number_of(festival, "_time_end", 0), utc_now);
      break;
    case kEventTournament:
      // For a tournament the date field carries the player's points, and the icon beside it marks
      // them as such.
      d.date = plat::real_text(festival_points(festival));
      d.date_icon = points_icon();
      break;
    case kEventSpecialBattle: special_battle_part(d, festival, position, utc_now); break;
    default: break;
  }
  return d;
}

}  // namespace online
