#pragma once
#include <string>

// The Notification records: every entry of the inbox is one record of the
// keyed map `notification_map`, numbered from its counter "amount", its
// fields stored under the record number followed by a suffix ("3_kind").
// The record numbers are indexed by the all list, the in-game list (local
// kinds), the news list and the pop-up queue `notification_list`.

namespace online {

// The Notification kinds the game raises itself, and news. Kinds from 0 up
// come from the server.
inline constexpr int kKindAreaUnlocked = -5;
inline constexpr int kKindHomeStyle = -6;
inline constexpr int kKindFestivalNew = -7;
inline constexpr int kKindFestivalEnd = -8;
inline constexpr int kKindFestivalResults = -9;
inline constexpr int kKindNews = -200;
// The server kinds with a look of their own.
inline constexpr int kKindLike = 0;
inline constexpr int kKindHomeLike = 1;
inline constexpr int kKindBattleLost = 2;
inline constexpr int kKindBattleWon = 3;
inline constexpr int kKindRematchLost = 4;
inline constexpr int kKindRematchWon = 5;

// The rescuer avatars are frames 0 to 9 of the avatar strip.
inline constexpr int kAvatarLast = 9;

// A notification about another rescuer, as the server sent it (bounded).
struct ServerNotification {
  double nid = 0;
  int kind = 0;
  double rival_id = 0;
  std::string rival_name = "????";
  int rival_avatar = 0;
  double battle_id = 0;
  double time = 0;  // UTC date-time
};

// A news item of the game, as the server sent it.
struct NewsItem {
  double nid = 0;
  std::string title, body, attachments, link;
  double time = 0;  // local date-time of its registration
};

// The key of a record's field in `notification_map`.
std::string notification_key(int record, const char* suffix);
// A record's kind (0 when it has none).
int notification_kind(int record);

// Appends a server notification as the next record, to the all list and
// the pop-up queue; returns its number.
int notification_add_server(const ServerNotification& n);
// Whether a news id has already made a record.
bool news_registered(double news_id);
// Appends a news item as the next record (all list, pop-up queue, news
// list) and marks its id registered; returns its number.
int notification_add_news(const NewsItem& item);

// Whether records arriving now start the pop-up chain: the pop-up queue is
// empty and no notification pop-up is on screen.
bool popup_chain_idle();
// What follows the arrival of records. Arrivals that found the chain idle
// run the pop-up step of the status bar and light the badges at once; the
// others wait in the queue, and their badges are owed until the pop-up on
// screen ends, so no arrival goes without one.
void announce_arrivals(bool chain_was_idle);
// Lights the badges owed to records that arrived while the chain was busy
// (a pop-up ending or a queue dropped unseen pays them).
void pay_owed_badges();
// Forgets owed badges (a fresh game; tests).
void reset_owed_badges();

// The five local notifications: an area of the world map unlocked, a home
// style unlocked, a festival announced, the joined festival ended (its id
// also queued for its results), a festival's results in.
void notification_new_unlocked();
void notification_shelter_unlocked(int style);
void notification_festival_new(int festival);
void notification_festival_end(int festival);
void notification_festival_results(int festival);

}  // namespace online
