/*
 * Turns the number of an inbox record into what selecting it opens. detail_look finds the record's
 * kind in a table and lets fill make the texts from string keys, the record and the game data;
 * card_opening instead collects what the rescuer card needs to show a rival. Both return nullopt
 * for a record that is not theirs.
 */
#include "online/notification_selection.h"

#include "frame/keyed_map.h"
#include "frame/ui_text.h"
#include "gamedata/home_styles.h"
#include "online/notification_records.h"
#include "online/notification_rows.h"
#include "startup/state.h"

namespace online {

namespace {

using frame::replace_all;
using frame::system_string_get;

// How the header and body of a kind are made.
enum class Fill { Keys, HomeStyle, Festival, News };

struct KindDetail {
  int kind;
  const char* header;
  const char* body;
  const char* sender;  // "" for none
  Fill fill;
};

// The news row has empty header and body keys because its texts come from the record itself.
constexpr KindDetail kDetails[] = {
    {kKindAreaUnlocked, "s_unlocked_area", "s_new_level_unlocked_desc", "", Fill::Keys},
    {kKindHomeStyle, "s_new_shelter_unlocked", "s_new_shelter_unlocked_desc", "s_cresk_bazaar", Fill::HomeStyle},
    {kKindFestivalNew, "s_event_new_full", "s_event_new_desc", "", Fill::Festival},
    {kKindFestivalEnd, "s_event_end_full", "s_event_end_desc", "", Fill::Festival},
    {kKindFestivalResults, "s_event_result_full", "s_event_result_desc", "", Fill::Festival},
    {kKindNews, "", "", "s_rescuer_center_news", Fill::News},
};

DetailLook fill(const KindDetail& d, int record) {
  DetailLook out;
  out.sender = *d.sender ? system_string_get(d.sender) : "";
  switch (d.fill) {
    case Fill::Keys:
      out.header = system_string_get(d.header);
      out.body = system_string_get(d.body);
      break;
    case Fill::HomeStyle:
      out.header = system_string_get(d.header);
      // Only the body names the style; a record without "_shelter_id" uses style 0.
      out.body = replace_all(system_string_get(d.body), "%SHELTERNAME%",
                             gamedata::refuge_style_get_name(notification_int(record, "_shelter_id", 0)));
      break;
    case Fill::Festival:
      out.header = replace_all(system_string_get(d.header), "%EVENTNAME%", notification_festival_title(record));
      out.body = system_string_get(d.body);
      break;
    case Fill::News:
      out.header = notification_text(record, "_title", "????");
      out.body = notification_text(record, "_body", "????");
      out.link = notification_text(record, "_link", "");
      break;
  }
  return out;
}

}  // namespace

std::optional<DetailLook> detail_look(int record) {
  const int kind = notification_kind(record);
  // The first row with the kind wins, so a second row for the same kind would never be reached.
  for (const KindDetail& d : kDetails)
    if (d.kind == kind) return fill(d, record);
  return std::nullopt;
}

std::optional<CardOpening> card_opening(int record, plat::InstanceId inbox) {
  const double rival =
      frame::zl_map_find_int(startup::state().notification_map, notification_key(record, "_rival_id"), 0);
  // Id 0 counts as a rival; only negative ids are refused.
  if (notification_kind(record) < 0 || rival < 0) return std::nullopt;
  CardOpening o;
  o.owner = inbox;
  o.answer = "mnShow";
  o.chara_kind = 1;
  o.chara_id = rival;
  o.id_player = plat::kNoone;
  o.battle_enabled = 0;
  o.notif_id = record;
  o.notif_battle_id = notification_int(record, "_battle_id", -1);
  // With "_revenged" 0 the fight is enabled. With "_revenged" 1 and "_revenge_status" 2 it stays
  // disabled and status 2 is passed on. Other kinds keep the defaults of CardOpening with the
  // fight disabled.
  if (notification_kind(record) == kKindBattleLost) {
    if (notification_int(record, "_revenged", 0) == 0) {
      o.battle_enabled = 1;
      o.battle_is_revenged = 0;
    } else {
      o.battle_is_revenged = 1;
      o.battle_result_status = notification_int(record, "_revenge_status", -1);
    }
  }
  return o;
}

}  // namespace online
