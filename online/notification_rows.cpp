/*
 * Turns one inbox record into the texts, icon, avatar, marker and unread flag that a list row
 * shows. row_look finds the constant table entry for the record's kind, and that entry tells
 * main_text and sub_text which text to load and which record field completes it. The field readers
 * at the end look up a composite key in the global notification map, so an absent field becomes a
 * default and the row can still be built. Nothing here writes to the maps; the shared text-drawing
 * state changes only while a title is shortened and is then put back.
 */
#include "online/notification_rows.h"

#include "frame/fonts.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "gamedata/home_styles.h"
#include "online/notification_records.h"
#include "online/popups.h"
#include "platform/containers.h"
#include "startup/state.h"

namespace online {

namespace {

using frame::replace_all;
using frame::system_string_get;

// 300 GUI units, measured in the font's full size (texts are drawn at half).
constexpr double kShortenedWidth = 2 * 300;
constexpr const char* kGenericIcon = "spr_icon_generic";

// How a kind's main and sub-text are made.
enum class Main { Key, FestivalTitle, NewsTitle };
enum class Sub { Key, RivalName, Area, HomeStyle };

// `main` and `sub` are text keys; `main_from` and `sub_from` choose what is done with the loaded
// text. The home-style row's `sub` is not read, because that text is the style's own name.
struct KindRow {
  int kind;
  const char* main;
  Main main_from;
  const char* sub;
  Sub sub_from;
  bool avatar;
};

constexpr KindRow kRows[] = {
    {kKindLike, "s_new_like", Main::Key, "s_by_resc", Sub::RivalName, true},
    {kKindBattleLost, "s_sobattle_lose", Main::Key, "s_against_resc", Sub::RivalName, true},
    {kKindBattleWon, "s_sobattle_win", Main::Key, "s_against_resc", Sub::RivalName, true},
    {kKindRematchLost, "s_sorematch_lose", Main::Key, "s_against_resc", Sub::RivalName, true},
    {kKindRematchWon, "s_sorematch_win", Main::Key, "s_against_resc", Sub::RivalName, true},
    {kKindAreaUnlocked, "s_unlocked_area", Main::Key, "s_in_area", Sub::Area, false},
    {kKindHomeStyle, "s_new_shelter_unlocked", Main::Key, "", Sub::HomeStyle, false},
    {kKindFestivalNew, "s_event_new_full", Main::FestivalTitle, "s_event_end_notif", Sub::Key, false},
    {kKindFestivalEnd, "s_event_end_full", Main::FestivalTitle, "s_event_end_notif", Sub::Key, false},
    {kKindFestivalResults, "s_event_result_full", Main::FestivalTitle, "s_event_results_not", Sub::Key, false},
    {kKindNews, "s_new_notification", Main::NewsTitle, "s_rescuer_center_news", Sub::Key, false},
};
// Kind 1 and every kind without a row of its own.
constexpr KindRow kGenericRow{0, "s_new_notification", Main::Key, "s_new_notification_sub", Sub::Key, false};

// Returns a reference into the constants, not a copy: row_look recognises the generic row by its
// address. The first match wins, so a second row for the same kind would never be reached.
const KindRow& row_of_kind(int kind) {
  for (const KindRow& r : kRows)
    if (r.kind == kind) return r;
  return kGenericRow;
}

std::string shortened(const std::string& text) {
  const frame::TextDrawState before = frame::text_draw_state();
  // The cut has to use the font the row is drawn in, but the font is shared drawing state, so it
  // is saved first and restored after.
  frame::draw_set_font(frame::font_of(frame::FontRole::Button));
  std::string cut = frame::zl_string_cut(text, kShortenedWidth);
  frame::text_draw_state() = before;
  return cut;
}

std::string main_text(const KindRow& r, int record) {
  switch (r.main_from) {
    case Main::Key: return system_string_get(r.main);
    case Main::FestivalTitle:
      // The title goes in before the cut, so that the width counts the finished sentence and the
      // placeholder cannot be cut in half.
      return shortened(replace_all(system_string_get(r.main), "%EVENTNAME%", notification_festival_title(record)));
    case Main::NewsTitle: {
      const std::string key = notification_key(record, "_title");
      const plat::KeyedMap* map = plat::map_get(startup::state().notification_map);
      // A record without a title falls back to the row's whole text, which is why the key is
      // tested first instead of passing a default.
      if (!map || !map->contains(key)) return shortened(system_string_get(r.main));
      return shortened(notification_text(record, "_title", ""));
    }
  }
  return {};
}

std::string sub_text(const KindRow& r, int record) {
  switch (r.sub_from) {
    case Sub::Key: return system_string_get(r.sub);
    case Sub::RivalName:
      return replace_all(system_string_get(r.sub), "%RESCUERNAME%", notification_text(record, "_rival_name", "????"));
    case Sub::Area:
      return replace_all(system_string_get(r.sub), "%AREA%",
                         system_string_get("world_name_" + std::to_string(notification_int(record, "_world_id", 0))));
    case Sub::HomeStyle: return gamedata::refuge_style_get_name(notification_int(record, "_shelter_id", 0));
  }
  return {};
}

}  // namespace

std::string notification_text(int record, const char* suffix, const char* def) {
  return frame::zl_map_find(startup::state().notification_map, notification_key(record, suffix), plat::Value(def))
      .str();
}

int notification_int(int record, const char* suffix, int def) {
  return frame::zl_map_find_whole(startup::state().notification_map, notification_key(record, suffix), def);
}

std::string notification_festival_title(int record) {
  const std::string key = std::to_string(notification_int(record, "_event_id", -1)) + "_title";
  return frame::zl_map_find(frame::state().festival_map, key, plat::Value("????")).str();
}

RowLook row_look(int record) {
  const int kind = notification_kind(record);
  const KindRow& r = row_of_kind(kind);
  RowLook out;
  out.main = main_text(r, record);
  out.sub = sub_text(r, record);
  // The icons are the pop-ups' own, but a liked home has the generic one here.
  if (&r == &kGenericRow) {
    out.icon = kGenericIcon;
  } else {
    const PopupLook popup = popup_look(record);
    out.icon = popup.icon;
    out.icon_number = popup.icon_number;
  }
  if (r.avatar) {
    // An avatar the strip does not hold (a damaged save) shows the first.
    const int avatar = notification_int(record, "_rival_avatar", 0);
    // An avatar of -3, or one past kAvatarLast, becomes 0. Rows without an avatar keep the default
    // -1, which fill_row takes as none.
    out.avatar = avatar >= 0 && avatar <= kAvatarLast ? avatar : 0;
  }
  if (kind == kKindBattleLost && notification_int(record, "_revenged", 0) == 0) out.marker = RowMarker::Rematch;
  // Tested after the rematch so that it overwrites that marker. Taking the gift empties this
  // field, so the marker is gone when the row is next built.
  if (!notification_text(record, "_attachments", "").empty()) out.marker = RowMarker::Attachment;
  // Only a stored 1 counts as read; a record without the field is unread.
  out.unread = notification_int(record, "_read", 0) != 1;
  return out;
}

}  // namespace online
