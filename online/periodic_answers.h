#pragma once
#include <nlohmann/json_fwd.hpp>

// What the answers of the status bar's periodic orders change. Each takes
// the decoded fields of an answer that passed the envelope test with
// "status" "OK"; every key is read with its default, and server numbers
// are bounded before use (counts at 100, avatars 0 to 9, dates to the
// calendar).

namespace online {

// The most entries one answer may list.
inline constexpr int kMaxListed = 100;

// "get+notifications": server notifications and new news items become
// records; when they found the pop-up chain idle the first pop-up starts
// and the badges light.
void apply_notifications_answer(const nlohmann::json& answer);
// "get+festivals": listed festivals are registered or refreshed; the joined
// festival ends when the list no longer names it.
void apply_festivals_answer(const nlohmann::json& answer);
// "get+festival+results": a festival's results are stored ("fest_id" 0 or
// absent changes nothing).
void apply_festival_results_answer(const nlohmann::json& answer);
// "update+festival+score": the score sent last was taken.
void apply_festival_score_answer(const nlohmann::json& answer);

// Settles an answer event of the status bar against the periodic request
// ids it holds (all but the registration's): the matching id is cleared
// and, when `ok_answer` is given (an "OK" answer past the envelope test),
// its order's effect applied. False when the id is none of them, so other
// listeners may take it.
bool apply_periodic_answer(double request_id, const nlohmann::json* ok_answer);

}  // namespace online
