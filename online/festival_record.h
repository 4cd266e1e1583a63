#pragma once
#include <string>

// The Festival record rules outside the festival screen: registering and
// refreshing the festivals the server lists, ending the joined festival,
// storing results, and the final score that waits until the server has
// taken it. Records live in `festival_map` under the festival id and a
// suffix ("12_points"); `festival_list` holds the registered ids.

namespace online {

// A festival as a festival-list answer gives it (bounded).
struct ListedFestival {
  int id = 0;
  double end = 0;  // UTC, second 59 of the minute the server names
  int coin_kind = -1;
  std::string points_name, title, body;
  int icon = 0;
};

// A festival's results as the results answer gives them.
struct FestivalResults {
  int id = 0;
  double team0 = 0, team1 = 0;
  std::string prize_winner, prize_loser;
};

// The festival map (`festival_map`), made when missing, and a record key:
// the festival id followed by a suffix ("12_points").
int festival_record_map();
std::string festival_key(int festival, const std::string& suffix);

// Registration closes this many minutes before a festival's end.
inline constexpr double kRegistrationCloseMinutes = 30;

// The end of a festival: the UTC minute the server names, at second 59.
double festival_end_time(int year, int month, int day, int hour, int minute);

// Notes one listed festival at the UTC time `utc_now`: registers it (with
// its notification) when it is first seen early enough, and refreshes its
// fields either way. True when it was registered now.
bool festival_note_listed(const ListedFestival& f, double utc_now);

// The joined festival ended (by the tick or by absence): its final score
// waits for the server, and the festival-ended notification queues it for
// its results.
void festival_end_noted(int festival);
// Ends the joined festival: its score is sent forced, the festival-ended
// notification queues it for results, its coins leave the floor and no
// festival is joined any more. Its final score stays pending until the
// server has answered it. Nothing happens while none is joined.
void festival_end_joined();
// The same when a festival list no longer names the joined festival: its
// end becomes the moment of the answer first.
void festival_end_by_absence(double utc_now);

// Stores a festival's results and takes its own id (not the head) off the
// list of results still to fetch. Ids of 0 or less change nothing.
void festival_results_store(const FestivalResults& r);

// The festival coins lying on the current floor fade out and leave its
// objects record.
void festival_coins_remove();

// The festival whose score the tick sends: the joined one, else the oldest
// ended one whose final score the server has not taken yet; -1 for none.
int festival_score_festival();
// The score order for a festival went out (its answer settles it).
void festival_score_sent(int festival);
// The server took the score sent last: a pending final score is settled.
void festival_score_answered();

}  // namespace online
