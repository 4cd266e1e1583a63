/*
 * Works out how a festival ended from the stored team totals and the player's team, and hands out
 * the prize once. festival_prize_take builds the same view that is displayed, so the prize granted
 * is the one the screen offered.
 */
#include "online/festival_results.h"

#include <cmath>
#include <cstdio>

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "online/festival_record.h"
#include "platform/containers.h"

namespace online {

namespace {

int festivals() { return festival_record_map(); }

double number(int festival, const char* suffix, double fallback) {
  return frame::zl_map_find(festivals(), festival_key(festival, suffix), fallback).number();
}

}  // namespace

FestivalShares festival_shares(double total0, double total1) {
  const double sum = total0 + total1;
  // Written as a negation so that a NaN sum is caught as well as zero or less; the defaults of 50
  // each are returned.
  if (!(sum > 0)) return {};
  // Nearest tenth, halves to even (the default rounding mode).
  const double share0 = std::nearbyint(1000 * total0 / sum) / 10;
  // Taken from the first share, not from `total1`, so that the two add up to 100. Totals of 1 and
  // 2 give 33.3 and 66.7; the second rounding removes the floating-point remainder of the
  // subtraction.
  return {share0, std::nearbyint(10 * (100 - share0)) / 10};
}

std::string share_text(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", share);
  return text;
}

FestivalOutcome festival_outcome(double total0, double total1, int choice) {
  const frame::Palette& p = frame::state().palette;
  // Tested before the choice, so a tie earns the winner's prize even for a player with no team.
  if (total0 == total1) return {"s_event_result_tie", p.color_orange, true};
  const bool won = (choice == 0 && total0 > total1) || (choice == 1 && total1 > total0);
  if (won) return {"s_event_result_win", p.color_info_green, true};
  return {"s_event_result_loose", p.color_error, false};
}

FestivalResultsView festival_results_view(int festival) {
  FestivalResultsView v;
  // Missing totals count as 1 each, which reads as a tie at 50.0 percent.
  v.total0 = number(festival, "_result_team0", 1);
  v.total1 = number(festival, "_result_team1", 1);
  v.shares = festival_shares(v.total0, v.total1);
  const int choice = frame::zl_map_find_whole(festivals(), festival_key(festival, "_choice"), -1);
  v.outcome = festival_outcome(v.total0, v.total1, choice);
  // Once taken, the view still carries totals, shares and outcome, but `prize` stays empty.
  if (number(festival, "_result_prize_taken", 0) == 1) return v;
  const char* side = v.outcome.winner_prize ? "_result_prize_winner" : "_result_prize_loser";
  const std::string text = frame::zl_map_find(festivals(), festival_key(festival, side), plat::Value("")).str();
  v.prize = reward_offer(text, RewardEntry::Kinded);
  return v;
}

bool festival_prize_take(int festival) {
  const FestivalResultsView v = festival_results_view(festival);
  // Granting comes before the mark, so a failed grant leaves the record untouched and the prize
  // can be tried again. The mark outlasts the erased texts: results stored a second time would
  // bring the texts back but not the prize.
  if (!v.prize || !reward_grant(*v.prize, EggMade::Ordinary)) return false;
  frame::zl_map_add(festivals(), festival_key(festival, "_result_prize_taken"), 1);
  plat::KeyedMap* map = plat::map_get(festivals());
  map->erase(festival_key(festival, "_result_prize_winner"));
  map->erase(festival_key(festival, "_result_prize_loser"));
  return true;
}

}  // namespace online
