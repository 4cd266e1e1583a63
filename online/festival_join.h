#pragma once
#include <nlohmann/json.hpp>

#include "online/nexus_request_failure.h"

// Joining a festival: what the three orders of the festival screen store
// when their answers are good, when Join may be pressed, and what a failed
// order leads to.

namespace online {

// The festival screen's three orders.
enum class FestivalOrder { Data, Join, Events };

// Bounds of what an event-list answer may hold, and of a team's name.
inline constexpr int kMaxFestivalEvents = 100;
inline constexpr size_t kTeamNameCharacters = 40;

// Where a failed order leads: the stored event list (after its pause), or
// a message box back to the festival's description.
struct FestivalFailure {
  bool show_stored_events = false;
  FailureTexts message;
};
FestivalFailure festival_failure(FestivalOrder order, FailureClass failure, std::string_view status,
                                 std::string_view err_code, int stored_events);

// Whether Join can be pressed on a festival at `utc_now`: it is open, and
// no other festival is joined and still running (a second join would
// orphan the first, whose results would never be asked for).
bool festival_join_allowed(int festival, double utc_now);

// The team names of a festival-data answer ("?????" when absent).
void festival_store_teams(int festival, const nlohmann::json& fields);
// A good join answer: the festival becomes the current one with its end,
// the team is stored, and the points start at 0, unless the player had
// joined this festival before (a rejoin after a failed event fetch keeps
// what was gathered).
void festival_store_join(int festival, int team);
// A good event-list answer at `utc_now`: the count (at most 100) and each
// event's fields by position; positions past the count and the won marks
// stay as they were.
void festival_store_events(int festival, const nlohmann::json& fields, double utc_now);

// The number of stored events of a festival (the readers' bound).
int festival_stored_events(int festival);

}  // namespace online
