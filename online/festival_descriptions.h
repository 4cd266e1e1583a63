#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "online/festival_results.h"
#include "online/reward_look.h"
#include "platform/sprite.h"

// What the festival screen's descriptions show: a festival's description
// with Join, and an event's by its kind (the time left, the points, a
// special battle with its mission block and Fight, or the results with the
// prize and Take).

namespace online {

// The one button a description makes.
enum class DescriptionButton { None, Join, Fight, Take };

// The mission block of a special battle with enemies.
struct MissionBlock {
  int boss_level = 1;
  std::string boss_element;
  RewardLook reward;
};

// The results block of an information event once the results are known.
struct ResultsBlock {
  FestivalResultsView view;
  std::string total_text;
  std::string team0, team1;
  std::optional<RewardLook> prize;
};

struct FestivalDescription {
  std::string header, body, from;
  std::string date;
  uint32_t date_color = 0xFFFFFF;
  const plat::Sprite* date_icon = nullptr;
  DescriptionButton button = DescriptionButton::None;
  bool button_enabled = false;
  std::optional<MissionBlock> mission;
  std::optional<ResultsBlock> results;
};

FestivalDescription festival_description(int festival, double utc_now, double local_now);
FestivalDescription event_description(int festival, int position, double utc_now);

}  // namespace online
