#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "online/reward_record.h"

// A festival's results as its information event shows them: both teams'
// shares, who won, and the prize of the player's side, taken once.

namespace online {

// The shares of team 0 and team 1 in percent, to the nearest tenth, adding
// to 100; both totals 0 give 50.0 each.
struct FestivalShares {
  double team0 = 50;
  double team1 = 50;
};
FestivalShares festival_shares(double total0, double total1);
// A share as shown: one decimal and a percent sign ("57.3%").
std::string share_text(double share);

// The winner line and which prize goes to the player.
struct FestivalOutcome {
  const char* key = "s_event_result_tie";
  uint32_t color = 0;
  bool winner_prize = true;
};
// `choice` is the player's team (-1 none: a tie, else a loss).
FestivalOutcome festival_outcome(double total0, double total1, int choice);

// The results of a festival as the view shows them.
struct FestivalResultsView {
  double total0 = 1, total1 = 1;
  FestivalShares shares;
  FestivalOutcome outcome;
  // The prize of the player's side while it can be taken (not taken yet,
  // and of a kind the game knows).
  std::optional<Reward> prize;
};
FestivalResultsView festival_results_view(int festival);

// Takes the prize of the player's side: grants it, marks it taken and
// deletes both prize texts. False (and nothing changes) when there is none
// to take.
bool festival_prize_take(int festival);

}  // namespace online
