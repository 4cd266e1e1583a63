/*
 * Turns decoded server answers into changes of the notification, news, festival and score records.
 * A table pairs each held request id with its effect; a match frees the id and then runs the
 * effect. The effects read numbered keys such as "notif_id_0" through helpers that clamp a number
 * before it is narrowed to int. Listed counts are clamped too, which bounds the loops.
 */
#include "online/periodic_answers.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "online/festival_record.h"
#include "online/nexus_request_answer.h"
#include "online/notification_records.h"
#include "platform/datetime.h"
#include "platform/value.h"
#include "startup/state.h"

namespace online {

namespace {

using nlohmann::json;

// Whole numbers past 2^53 no longer count one by one.
constexpr double kLargestWhole = 9007199254740992.0;
// A server notification kind below 0 would pass for one the game raises
// itself; it is kept as a server kind without a look of its own.
constexpr int kKindUnknownServer = 6;

// The field as a whole number (see answer_whole), held within 2^53.
double whole(const json& a, const std::string& key, double def) {
  return std::clamp(answer_whole(a, key, def), -kLargestWhole, kLargestWhole);
}

// The clamp is done on doubles because converting a double outside int's range is undefined. A
// count of 250 read with the limits 0 and 100 gives 100, and -3 gives 0.
int whole_in(const json& a, const std::string& key, int def, int lo, int hi) {
  return static_cast<int>(std::clamp(whole(a, key, def), static_cast<double>(lo), static_cast<double>(hi)));
}

int whole_int(const json& a, const std::string& key, int def) {
  return whole_in(a, key, def, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// A UTC date-time from the fields "<stem>year_<tag>" ... "<stem>min_<tag>",
// each held to the calendar.
struct DateDefaults {
  int year = 2017, month = 1, day = 1, hour = 0, minute = 0;
};
struct DateParts {
  int year, month, day, hour, minute;
};
// Each part falls back and is clamped by itself: with every field absent the result is 1 January
// 2017, 00:00, and a month of 13 becomes 12.
DateParts date_parts(const json& a, const std::string& stem, const std::string& tag) {
  const DateDefaults d;
  return {whole_in(a, stem + "year_" + tag, d.year, 1970, 9999), whole_in(a, stem + "month_" + tag, d.month, 1, 12),
          whole_in(a, stem + "day_" + tag, d.day, 1, 31), whole_in(a, stem + "hour_" + tag, d.hour, 0, 23),
          whole_in(a, stem + "min_" + tag, d.minute, 0, 59)};
}

ServerNotification server_notification(const json& a, int i) {
  const std::string n = std::to_string(i);
  ServerNotification v;
  v.nid = whole(a, "notif_id_" + n, 0);
  v.kind = whole_int(a, "notif_kind_" + n, 0);
  if (v.kind < 0) v.kind = kKindUnknownServer;
  v.rival_id = whole(a, "notif_rival_id_" + n, 0);
  v.rival_avatar = whole_in(a, "notif_rival_avatar_" + n, 0, 0, kAvatarLast);
  v.battle_id = whole(a, "notif_battle_id_" + n, 0);
  v.rival_name = answer_text(a, "notif_rival_name_" + n, "????");
  const DateParts t = date_parts(a, "notif_date_", n);
  v.time = plat::datetime_create(t.year, t.month, t.day, t.hour, t.minute, 0);
  return v;
}

// News texts are keyed by the item's own id, while the id itself is found by its place in the
// list: "news_id_0" gives the id, which then ends "news_title_" and the other keys. The item is
// stamped with the local time of its arrival, as no date is read from the answer.
NewsItem news_item(const json& a, double nid) {
  const std::string d = plat::real_text(nid);
  NewsItem item;
  item.nid = nid;
  item.title = answer_text(a, "news_title_" + d, "");
  item.body = answer_text(a, "news_body_" + d, "");
  item.attachments = answer_text(a, "news_attachments_" + d, "");
  item.link = answer_text(a, "news_link_" + d, "");
  item.time = plat::datetime_local_now();
  return item;
}

ListedFestival listed_festival(const json& a, int id) {
  const std::string f = std::to_string(id);
  ListedFestival l;
  l.id = id;
  const DateParts t = date_parts(a, "fest_date_", f);
  l.end = festival_end_time(t.year, t.month, t.day, t.hour, t.minute);
  l.coin_kind = whole_int(a, "fest_spkind_" + f, -1);
  l.points_name = answer_text(a, "fest_item_name_" + f, "");
  l.title = answer_text(a, "fest_header_" + f, "");
  l.body = answer_text(a, "fest_body_" + f, "");
  l.icon = whole_int(a, "fest_icon_" + f, -1);
  return l;
}

}  // namespace

void apply_notifications_answer(const json& a) {
  startup::State& s = startup::state();
  // Read before any record is added, so announce_arrivals is told how these arrivals found the
  // chain.
  const bool idle = popup_chain_idle();
  int made = 0;
  const int notifs = whole_in(a, "n_notifs", 0, 0, kMaxListed);
  for (int i = 0; i < notifs; ++i, ++made) {
    const ServerNotification v = server_notification(a, i);
    notification_add_server(v);
    // The last entry wins, not the highest id: a list of 9 and then 8 leaves 8 here.
    s.notifications_last_id = v.nid;
  }
  const int news = whole_in(a, "n_news", 0, 0, kMaxListed);
  for (int i = 0; i < news; ++i) {
    const double nid = whole(a, "news_id_" + std::to_string(i), 0);
    // News already on record is skipped whole: it moves no last id and does not count as made, so
    // an answer with nothing else announces nothing.
    if (news_registered(nid)) continue;
    notification_add_news(news_item(a, nid));
    s.notifications_last_news_id = nid;
    ++made;
  }
  if (made > 0) announce_arrivals(idle);
}

void apply_festivals_answer(const json& a) {
  // Copied once, so the absence test at the end judges the same festival the loop looked for.
  const int current = frame::state().current_dateevent;
  const double now = plat::datetime_utc_now();
  bool found = false;
  int registered = 0;
  const int listed = whole_in(a, "n_fests", 0, 0, kMaxListed);
  for (int i = 0; i < listed; ++i) {
    const int id = whole_int(a, "fest_id_" + std::to_string(i), 0);
    if (id == current) found = true;
    // Festival ids are positive; anything else names no festival.
    if (id < 1) continue;
    // Counts only the festivals for which festival_note_listed gives true, so "amount" can be
    // lower than the number listed.
    if (festival_note_listed(listed_festival(a, id), now)) ++registered;
  }
  frame::zl_map_add(frame::state().festival_map, "amount", registered);
  // An answer listing nothing, or lacking "n_fests", leaves found false and so ends the joined
  // festival as well. A negative current skips this.
  if (current >= 0 && !found) festival_end_by_absence(now);
}

void apply_festival_results_answer(const json& a) {
  FestivalResults r;
  r.id = whole_int(a, "fest_id", 0);
  r.team0 = whole(a, "fest_res_team0", 0);
  r.team1 = whole(a, "fest_res_team1", 0);
  r.prize_winner = answer_text(a, "fest_res_prize_winner", "");
  r.prize_loser = answer_text(a, "fest_res_prize_loser", "");
  festival_results_store(r);
}

// No field is read: the good answer itself is the news.
void apply_festival_score_answer(const json&) { festival_score_answered(); }

// Walks the table for the one holder of this id. The return value speaks only of ownership, so a
// failed answer that matched also gives true.
bool apply_periodic_answer(double request_id, const json* ok_answer) {
  using Apply = void (*)(const json&);
  struct Holder {
    double startup::State::*id;
    Apply apply;
  };
  // The player update has no effect of its own; its answer merely frees the id.
  static const Holder kHolders[] = {
      {&startup::State::orequest_update, nullptr},
      {&startup::State::orequest_rescuer_notifications, apply_notifications_answer},
      {&startup::State::orequest_rescuer_festivals, apply_festivals_answer},
      {&startup::State::orequest_rescuer_festivals_results, apply_festival_results_answer},
      {&startup::State::orequest_fest_update, apply_festival_score_answer},
  };
  startup::State& s = startup::state();
  for (const Holder& h : kHolders) {
    double& held = s.*h.id;
    // A negative id is a free slot. Without the first test, an answer numbered -1 would match
    // every order that is not waiting.
    if (held < 0 || held != request_id) continue;
    // Cleared before the effect runs, so an id stored in the slot during the effect would not be
    // wiped afterwards.
    held = -1;
    if (ok_answer && h.apply) h.apply(*ok_answer);
    return true;
  }
  return false;
}

}  // namespace online
