/*
 * Turns a creature's record into the values, texts and icons the detail panel shows. The fields
 * common to all are read first, and then either the egg or the hatched filler writes the rest.
 * Both fillers build on those earlier fields, so the order of reading counts. The result is a
 * snapshot and does not follow later changes to the record.
 */
#include "creature_screens/view_member.h"

#include <algorithm>
#include <cmath>

#include "battle/skill_table.h"
#include "creatures/kind_table.h"
#include "creatures/sprite_sets.h"
#include "creatures/zorlet_lists.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"
#include "frame/asset_registry.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/rounding.h"
#include "startup/state.h"

namespace creature_screens {

namespace {

// A part-filled bar starts at 8 and stays within 500; only a value at or above the maximum gets
// the full 508.
constexpr double kBarStart = 8, kBarSpan = 492;
constexpr int kEggType = 13;
constexpr int kEggStageFrame = 4;
constexpr int kStageFrames = 4;
constexpr const char* kMasked = "???????";
constexpr const char* kMaskedStat = "??";
constexpr const char* kMaskedPool = "???";

// Rounds to the nearest whole number with halves away from zero, so 12.5 gives "13".
std::string whole(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

// The placeholder serves both a creature with no sprite number and a number that finds no sprite.
const plat::Sprite* image_or_placeholder(int sprite_id, const char* placeholder) {
  const plat::Sprite* s = sprite_id == creatures::kNoSprite ? nullptr : frame::sprite_by_number(sprite_id);
  return s ? s : plat::sprite(placeholder);
}

void read_statuses(ViewMember& m) {
  // Muted, pain and manipulation exist only in battle: never on here.
  m.status_enabled = {};
  // The indices follow the order of kViewStatusKeys, so the two must change together.
  m.status_enabled[0] = creatures::zorlet_is_stressed(m.id) == 1;
  m.status_enabled[1] = creatures::zorlet_is_poisoned(m.id) == 1;
  m.status_enabled[2] = creatures::zorlet_is_sleeping(m.id) == 1;
  m.status_enabled[3] = creatures::zorlet_is_paralyzed(m.id) == 1;
}

// Needs the name, pools, kind, stage and mini icon already read into `m`.
void fill_hatched(ViewMember& m) {
  const int id = m.id;
  m.title = m.name;
  m.level_text = frame::replace_all(frame::system_string_get("s_level_full"), "%LEVEL%",
                                    std::to_string(creatures::zorlet_get_level(id)));
  m.hp_text = whole(m.hp) + "/" + whole(m.max_hp);
  m.ap_text = whole(m.ap) + "/" + whole(m.max_ap);
  const char* stats[] = {"str", "def", "agi", "psy"};
  for (size_t i = 0; i < m.stat_texts.size(); ++i) m.stat_texts[i] = whole(creatures::zorlet_get_stat(id, stats[i]));
  // Only 1 counts as mental; any other value is shown as physical.
  const bool mental = creatures::zorlet_get_basicattack(id) == 1;
  m.attack = {"s_elemental_attack_short", frame::system_string_get(mental ? "s_mental" : "s_physical"),
              plat::sprite(mental ? "spr_icon_mental" : "spr_icon_physical")};
  m.kind_line = {"s_kind", creatures::zorletkind_get_name(m.kind), m.mini_icon};
  const int type = creatures::zorlet_get_type(id);
  m.element = {"s_element", frame::system_get_type_string(type), plat::sprite("sp_elements"), type};
  // Capped at frame 3, because frame 4 is the one used for eggs.
  m.stage_line = {"s_stage", frame::system_string_stage(m.stage), plat::sprite("spr_stage_icons"),
                  std::min(m.stage, kStageFrames - 1)};
  // Shows what is still missing to the maximum: 30 of 100 reads "70".
  m.exp = {"s_EXP", whole(creatures::zorlet_get_stat(id, "maxEXP") - creatures::zorlet_get_stat(id, "EXP"))};
  // Two slots before growing, three after; a damaged save's stage counts
  // as the last one.
  const int slots = std::clamp(m.stage, 0, 1) + 2;
  const int equipped = creatures::zorlet_get_equiped_skills(id);
  // Adds exactly one entry per slot. With three slots and one skill equipped, the list is that
  // skill's icon followed by -1 and -1.
  for (int s = 0; s < slots; ++s) {
    m.skill_slots.push_back(s < equipped ? battle::skill_get_icon(creatures::zorlet_get_skill(
                                               id, creatures::zorlet_get_equiped_skill(id, s)))
                                         : -1);
  }
}

// Writes masked texts without reading the hidden values from the record. The hatching cost is set
// only here and stays 0 for a hatched creature.
void fill_egg(ViewMember& m) {
  m.title = frame::system_string_get("s_egg");
  m.level_text = "-";
  m.hp_text = m.ap_text = kMaskedPool;
  m.stat_texts.fill(kMaskedStat);
  m.attack = {"s_elemental_attack_short", kMasked, plat::sprite("sp_elements"), kEggType};
  m.kind_line = {"s_kind", kMasked, plat::sprite(m.special ? "spr_icon_special_egg" : "spr_icon_egg")};
  m.element = {"s_element", kMasked, plat::sprite("sp_elements"), kEggType};
  m.stage_line = {"s_stage", frame::system_string_get("s_egg"), plat::sprite("spr_stage_icons"), kEggStageFrame};
  m.exp = {"s_EXP", "-"};
  m.skill_slots = {-1};
  m.hatch_cost = creatures::zorlet_get_hatching(m.id);
}

}  // namespace

// The order of the tests decides the edge cases: 0 of 0 gives an empty bar, 5 of 0 a full one, and
// the division is reached only with a positive maximum. 50 of 100 gives 8 + 246 = 254.
double view_bar_width(double value, double max) {
  if (value <= 0) return 0;
  if (max <= 0 || value >= max) return kViewBarFull;
  return kBarStart + plat::round_half_even(value / max * kBarSpan);
}

ViewMember view_member_read(int id) {
  ViewMember m;
  m.id = id;
  m.favourite = creatures::zorlet_is_favourite(id) == 1;
  m.kind = creatures::zorlet_get_kind(id);
  m.stage = creatures::zorlet_get_stage(id);
  m.version = creatures::zorlet_get_version(id);
  // A negative stage marks an egg, and this flag picks the filler below.
  m.egg = m.stage < 0;
  m.special = creatures::zorlet_is_special(id) == 1;
  m.name = creatures::zorlet_get_name(id);
  m.max_hp = creatures::zorlet_get_stat(id, "maxHP");
  m.hp = creatures::zorlet_get_stat(id, "HP");
  m.max_ap = creatures::zorlet_get_stat(id, "maxAP");
  m.ap = creatures::zorlet_get_stat(id, "AP");
  read_statuses(m);
  const creatures::SpriteSet set = creatures::zorlet_get_sprites(id);
  // Must be set before fill_hatched, which copies it into the kind line.
  m.mini_icon = image_or_placeholder(set[0], "spr_no_zorlet_icon");
  m.normal_image = image_or_placeholder(set[1], "spr_zorlet_placeholder");
  // Set ahead of the branch because eggs and hatched creatures both show their rescuer.
  m.rescuer = {"s_rescuer", creatures::zorlet_get_rescuername(id), plat::sprite("spr_avatar_icons"),
               startup::state().chara_version};
  if (m.egg) fill_egg(m);
  else fill_hatched(m);
  return m;
}

}  // namespace creature_screens
