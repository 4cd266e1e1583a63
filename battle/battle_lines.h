#pragma once
#include <string>
#include <string_view>

#include "battle/battle_log.h"

// Which battle-log text tells a result: the damage lines by multiplier with
// the critical and decisive prefixes, and the words of a modifier change.

namespace battle {

// Placeholders of the result texts.
inline constexpr std::string_view kNameTag = "%ZORLETNAME%";
inline constexpr std::string_view kPointsTag = "%POINTS%";
inline constexpr std::string_view kActionTag = "%ACTION%";

// A number of points as the log shows it: a whole number without a
// fraction.
std::string points_text(double points);

// The keys of one damage line: `prefix` (empty, "s_critical_hit" or
// "s_decisive_hit") is shown before the line, separated by a blank.
struct DamageLineKeys {
  std::string_view prefix;
  std::string_view line;
};

// The damage line of a hit by its power kind and reported multiplier: the
// graded lines for power kinds 0 and 1, the plain line for 2 and 3; a
// critical or decisive hit with a multiplier above 0.25 takes its prefix.
DamageLineKeys damage_line_keys(int powerkind, double multiplier, bool critical, bool decisive);
// The damage line on the target `name` showing `points`; its key is the
// line's own, its text starts with the prefix's text.
LogLine damage_line(const DamageLineKeys& keys, const std::string& name, double points);

// The word of a modifier change by the stage it ended at and the step that
// was added: maxed at +6 or more, min at -6 or less, normal at 0, else
// raise or decrease by the step's sign.
std::string_view modifier_word_key(int result, int step);

}  // namespace battle
