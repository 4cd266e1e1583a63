/*
 * Chooses the text keys for damage and stat-modifier messages and builds the finished damage line.
 * damage_line_keys decides from the multiplier and the kind of hit, and damage_line fills in name
 * and points and puts the prefix text in front. The choice is separate from the text lookup, so
 * the keys can be had without any text being loaded.
 */
#include "battle/battle_lines.h"

#include <array>

#include "battle/modifier_curves.h"
#include "battle/skill_table.h"
#include "frame/ui_text.h"
#include "platform/value.h"

namespace battle {

namespace {

// A graded damage line: used while the multiplier is below `below`.
struct DamageGrade {
  // The bound itself is excluded, and the first match wins, so the table must stay in ascending
  // order.
  double below;
  std::string_view key;
};

constexpr std::array<DamageGrade, 5> kDamageGrades = {{
    {-0.1, "bl_absorb_damage"},
    {0.25, "bl_inmune_damage"},
    {0.75, "bl_low_damage"},
    {1.5, "bl_zorlet_takes_damage"},
    {2.5, "bl_good_damage"},
}};
constexpr std::string_view kGreatDamage = "bl_great_damage";
constexpr std::string_view kPlainDamage = "bl_zorlet_takes_damage";
constexpr std::string_view kAllDamage = "bl_all_damage";
// Critical and decisive hits are told only above this multiplier.
constexpr double kPrefixAbove = 0.25;

DamageLineKeys graded_line(double m) {
  // A multiplier of 0.25 is no longer immune but low, and 2.5 or more falls through to the great
  // line.
  for (const DamageGrade& g : kDamageGrades)
    if (m < g.below) return {{}, g.key};
  return {{}, kGreatDamage};
}

}  // namespace

std::string points_text(double points) { return plat::real_text(points); }

DamageLineKeys damage_line_keys(int powerkind, double multiplier, bool critical, bool decisive) {
  // Critical wins over decisive when both hold. At 0.2 neither is told, and the grade decides for
  // the graded kinds.
  if (multiplier > kPrefixAbove) {
    if (critical) return {"s_critical_hit", kPlainDamage};
    if (decisive) return {"s_decisive_hit", kAllDamage};
  }
  if (powerkind == kPowerFormula || powerkind == kPowerGraded) return graded_line(multiplier);
  return {{}, kPlainDamage};
}

LogLine damage_line(const DamageLineKeys& keys, const std::string& name, double points) {
  // Texts without "%POINTS%" simply leave the amount out.
  LogLine line = log_line(std::string(keys.line),
                          {{std::string(kNameTag), name}, {std::string(kPointsTag), points_text(points)}});
  if (!keys.prefix.empty()) line.text = frame::system_string_get(std::string(keys.prefix)) + " " + line.text;
  return line;
}

std::string_view modifier_word_key(int result, int step) {
  // The limits come first, so a raise that reaches the maximum is told as maxed and not as a
  // raise.
  if (result >= kModifierMax) return "bl_bonus_action_maxed";
  if (result <= kModifierMin) return "bl_bonus_action_min";
  if (result == 0) return "bl_bonus_action_normal";
  return step > 0 ? "bl_bonus_action_raise" : "bl_bonus_action_decrease";
}

}  // namespace battle
