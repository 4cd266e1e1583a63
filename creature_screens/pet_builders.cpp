/*
 * Builds figures in layers. make creates one with its owner, the command "none" and a fade-in;
 * pet_create_bykind fills it from the kind tables; the builders for the player's own and for
 * visited Zorlets start from that result and overwrite it with the record's values.
 * pet_create_none skips the tables and uses make directly. User event 11 copies sp_normal into the
 * shown image, so it has to follow any change of images.
 */
#include "creature_screens/pet_builders.h"

#include <algorithm>
#include <cmath>

#include "creatures/kind_table.h"
#include "creatures/sprite_sets.h"
#include "creatures/zorlet_record.h"
#include "frame/asset_registry.h"
#include "frame/keyed_map.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/runtime.h"
#include "startup/state.h"

namespace creature_screens {

namespace {

// Beyond any kind, stage, version or level the tables hold.
constexpr double kFarOutsideTables = 1e6;

// The same number open_panel gives the panel of an egg.
constexpr int kEggType = 13;
constexpr double kEggImageSpeed = 0.05;
constexpr double kNoHatchCost = 100000;

// A sprite of a set, or the placeholder when the set names none (a kind,
// stage or version outside the tables).
const plat::Sprite* pose_or_placeholder(int sprite_id) {
  const plat::Sprite* s = sprite_id == creatures::kNoSprite ? nullptr : frame::sprite_by_number(sprite_id);
  return s ? s : plat::sprite("spr_zorlet_placeholder");
}

// Entry 1 of a set is the normal image and entry 2 the blink; entry 0 is not used here.
void set_images(objPet& p, const creatures::SpriteSet& set) {
  p.sp_normal = pose_or_placeholder(set[1]);
  p.sp_eyes = pose_or_placeholder(set[2]);
}

objPet* make(plat::InstanceId owner, double x, double y) {
  objPet* p = plat::rt().create<objPet>(x, y);
  p->myCTRL = owner;
  p->valueReturn = plat::Value("none");
  // Must match kFadeInAlarm in obj_pet.cpp. The figure is created with alpha 0 and would stay
  // invisible without it.
  p->alarm[0] = 1;  // fade-in
  return p;
}

// Rounded up, as the record's stats are shown.
double stat_of(int zorlet, const char* field) { return std::ceil(creatures::zorlet_get_stat(zorlet, field)); }

}  // namespace

objPet* pet_create_bykind(plat::InstanceId owner, double x, double y, int kind, int stage, int version) {
  objPet* p = make(owner, x, y);
  const plat::Value k(kind), s(stage), v(version);
  set_images(*p, creatures::zorletkind_get_sprites(k, s, v));
  const plat::Sprite* shadow = frame::sprite_by_number(creatures::zorletkind_get_shadow(k, s, v));
  // Without a shadow in the tables, the "spr_shadow" set in on_create stays.
  if (shadow) p->shadow_sprite = shadow;
  p->zl_name = creatures::zorletkind_get_name(k);
  // Any negative stage is an egg: it gets the general egg name, a slower image and the egg type
  // instead of the kind's own.
  if (stage < 0) {
    p->zl_name = frame::system_string_get("s_egg");
    p->isEgg = 1;
    p->r_image_speed = kEggImageSpeed;
    p->zl_type = kEggType;
  } else {
    p->zl_type = creatures::zorletkind_get_type(k, s, v);
  }
  p->magmagems = 0;
  p->zl_HP = p->zl_maxHP = 1;
  p->zl_LV = 1;
  p->on_user_event(11);
  return p;
}

objPet* pet_create_basic(plat::InstanceId owner, double x, double y, int zorlet) {
  using namespace creatures;
  objPet* p = pet_create_bykind(owner, x, y, zorlet_get_kind(zorlet), zorlet_get_stage(zorlet),
                                zorlet_get_version(zorlet));
  // Replaces the images chosen by kind with those of this Zorlet, hence the second event 11 below.
  set_images(*p, zorlet_get_sprites(zorlet));
  p->zl_name = zorlet_get_name(zorlet);
  p->zl_id = zorlet;
  p->magmagems = zorlet_get_hatching(zorlet);
  // Rounding up means a Zorlet with 0.2 HP left shows 1, not 0.
  p->zl_maxHP = stat_of(zorlet, "maxHP");
  p->zl_HP = stat_of(zorlet, "HP");
  p->zl_maxAP = stat_of(zorlet, "maxAP");
  p->zl_AP = stat_of(zorlet, "AP");
  p->zl_LV = zorlet_get_level(zorlet);
  p->is_stressed = zorlet_is_stressed(zorlet) == 1;
  p->is_sleeping = zorlet_is_sleeping(zorlet) == 1;
  p->is_poisoned = zorlet_is_poisoned(zorlet) == 1;
  p->is_paralized = zorlet_is_paralyzed(zorlet) == 1;
  // Halves whatever speed was set before: 0.1925 becomes 0.09625, an egg's 0.05 becomes 0.025.
  if (p->is_paralized) p->r_image_speed /= 2;
  p->on_user_event(11);
  return p;
}

objPet* pet_create_object(plat::InstanceId owner, double x, double y, int zorlet, const std::string& command) {
  objPet* p = pet_create_basic(owner, x, y, zorlet);
  p->valueReturn = plat::Value(command);
  p->myCTRL = owner;
  return p;
}

objPet* pet_create_object_other(plat::InstanceId owner, double x, double y, int member, const std::string& command) {
  const int team = startup::state().current_rescuer_team;
  // Prefix of the record's keys: member 2 is read from "2_kind", "2_stage" and so on.
  const std::string i = std::to_string(member);
  auto num = [&](const char* field, double def) { return frame::zl_map_find_int(team, i + field, def); };
  // Server numbers may be anything: held within an int's reach (far outside
  // every table, so they still index nothing) before they become ints.
  auto whole = [&](const char* field, double def) {
    // NaN and infinity give the default, 5e9 is held to 1000000 and 3.7 is cut to 3. Converting a
    // double outside int's range would be undefined behaviour.
    const double v = num(field, def);
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, -kFarOutsideTables, kFarOutsideTables))
                            : static_cast<int>(def);
  };
  // With no record the stage is -1, so the figure is built as an egg; its name is replaced just
  // below.
  objPet* p = pet_create_bykind(owner, x, y, whole("_kind", -1), whole("_stage", -1), whole("_version", 0));
  p->zl_name = frame::zl_map_find(team, i + "_name", plat::Value("????")).str();
  p->zl_id = member;
  p->magmagems = -1;
  // Only the maximum is read and used for both values, so HP shows as full; AP is treated the same
  // way.
  p->zl_maxHP = p->zl_HP = num("_maxHP", 100);
  p->zl_LV = whole("_level", 1);
  p->zl_maxAP = p->zl_AP = num("_maxAP", 100);
  p->valueReturn = plat::Value(command);
  p->myCTRL = owner;
  p->true_zorlet = 0;
  return p;
}

objPet* pet_create_none(plat::InstanceId owner, double x, double y) {
  objPet* p = make(owner, x, y);
  // The stand-in shows the no-Zorlet image, so its icon stands over it.
  p->sp_normal = p->sp_eyes = plat::sprite("spr_no_zorlet");
  p->zl_name = "?????";
  p->zl_HP = p->zl_maxHP = 1;
  p->zl_LV = 1;
  p->magmagems = 1;
  p->zl_type = 0;
  // Puts the no-Zorlet sprite on show, which on_draw_gui looks for before drawing the icon. Both
  // images are the same, so a blink changes nothing.
  p->on_user_event(11);
  return p;
}

}  // namespace creature_screens
