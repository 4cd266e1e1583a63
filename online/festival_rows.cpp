/*
 * Turns the stored festival record into the texts, colours and icons of single list rows, one
 * festival or one event per call. Values are read by keys built from the festival id and, for
 * events, the position, and a missing entry falls back to a default instead of failing. The
 * functions keep nothing between calls, so a row shows the record, the player's state and the
 * given clocks as they stand at that moment.
 */
#include "online/festival_rows.h"

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "gamedata/date_events.h"
#include "frame/asset_registry.h"
#include "online/festival_record.h"
#include "online/festival_special_battle.h"
#include "online/festival_times.h"
#include "platform/assets.h"

namespace online {

namespace {

using frame::replace_all;
using frame::system_string_get;

// Ages in the list show only after a festival's end.
constexpr double kRowRightNowMinutes = 1.5;

int festivals() { return festival_record_map(); }

std::string text_of(const std::string& key, const std::string& fallback) {
  return frame::zl_map_find(festivals(), key, plat::Value(fallback)).str();
}

double number_of(const std::string& key, double fallback) {
  return frame::zl_map_find(festivals(), key, plat::Value(fallback)).number();
}

std::string event_key(int festival, int position, const char* suffix) {
  return festival_key(festival, "_event_" + std::to_string(position) + suffix);
}

const plat::Sprite* points_icon() { return plat::sprite(frame::ui_sprites::kIconFestival); }

std::string team_member_text(int festival) {
  return replace_all(system_string_get("s_event_team_member"), "%TEAMNAME%", chosen_team_name(festival));
}

bool has_results(int festival) { return number_of(festival_key(festival, "_results"), 0) == 1; }

}  // namespace

int event_kind(int festival, int position) {
  return static_cast<int>(frame::zl_map_find_int(festivals(), event_key(festival, position, "_kind"), kEventInformation));
}

std::string event_text(int festival, int position, const char* suffix) {
  return text_of(event_key(festival, position, suffix), "????");
}

std::string chosen_team_name(int festival) {
  const int choice = frame::zl_map_find_whole(festivals(), festival_key(festival, "_choice"), -1);
  return text_of(festival_key(festival, "_team" + std::to_string(choice)), "????");
}

FestivalRowLook festival_row_look(int festival, double utc_now, double local_now) {
  FestivalRowLook row;
  // A missing "_read" counts as unread, so the row carries the badge until
  // FestivalScreen::select_festival writes 1.
  row.badge = number_of(festival_key(festival, "_read"), 0) == 0;
  row.icon = frame::sprite_by_number(
      gamedata::get_festival_icon(static_cast<int>(frame::zl_map_find_int(festivals(), festival_key(festival, "_icon"), -1))));
  const std::string title = text_of(festival_key(festival, "_title"), "");
  row.main_text = title.empty() ? system_string_get("s_new_notification") : title;
  // Two clocks are in play: the end is compared with UTC, while the age below counts from "_time"
  // in local time. Passing one for the other would shift the result by the zone offset.
  const double end = number_of(festival_key(festival, "_time_end"), 0);
  if (festival_open(end, utc_now)) {
    row.sub_text = festival_time_left_text(end, utc_now);
    const bool joined = festival == frame::state().current_dateevent;
    row.right_text = system_string_get(joined ? "s_joined" : "s_available");
    if (joined) row.right_color = frame::state().palette.color_info_green;
  } else {
    row.sub_text = system_string_get("s_closed_event");
    row.right_text = festival_age_text(number_of(festival_key(festival, "_time"), local_now), local_now, kRowRightNowMinutes);
  }
  return row;
}

FestivalRowLook event_row_look(int festival, int position, double utc_now) {
  const frame::Palette& pal = frame::state().palette;
  FestivalRowLook row;
  row.main_text = event_text(festival, position, "_header");
  switch (event_kind(festival, position)) {
    case kEventInformation: {
      const bool results = has_results(festival);
      row.main_text = system_string_get(results ? "s_event_results_not" : "s_event_information");
      // Here the default is 1, the reverse of "_read": without an entry there is no badge, and a
      // stored 0 shows one only when the results are in.
      row.badge = results && number_of(festival_key(festival, "_read_results"), 1) == 0;
      row.sub_text = team_member_text(festival);
      row.right_text = festival_time_left_text(number_of(festival_key(festival, "_time_end"), 0), utc_now);
      row.icon = plat::sprite(results ? "spr_icon_results" : "spr_icon_info");
      break;
    }
    case kEventTournament:
      row.sub_text = system_string_get("s_tournament");
      row.right_text = plat::real_text(festival_points(festival));
      row.right_icon = points_icon();
      row.icon = plat::sprite("spr_icon_tournament");
      break;
    case kEventSpecialBattle:
      row.sub_text = system_string_get("s_special_battle");
      row.icon = plat::sprite("spr_icon_special_battle");
      // A won battle leaves before the points are compared, so its row has no points icon and
      // shows the completed text in green whatever the balance.
      if (event_won(festival, position)) {
        row.right_text = system_string_get("s_completed");
        row.right_color = pal.color_info_green;
        break;
      }
      row.right_text = replace_all(system_string_get("s_requires_short"), "%ITEM%",
                                   plat::real_text(event_required_points(festival, position)));
      row.right_icon = points_icon();
      // With 30 points against 50 required the text shows 50 in the error colour; with exactly 50
      // the row keeps the default white.
      if (festival_points(festival) < event_required_points(festival, position)) row.right_color = pal.color_error;
      break;
    // An unknown kind still gives a row: its stored header and a general icon, with the other
    // texts left empty.
    default: row.icon = plat::sprite("spr_icon_event"); break;
  }
  return row;
}

}  // namespace online
