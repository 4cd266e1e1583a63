// The twenty attack objects played one after the other over two battle
// figures in a room of their own, headless with a fixed seed: each starts,
// reacts and reports at its units, and the screenshot at its hit shows its
// particles (told apart by a second run that hides only the particles and
// the glow).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/options.h"
#include "battle/attack_objects.h"
#include "battle/battle_attack.h"
#include "battle/battle_attack_make.h"
#include "battle/bfx_hit.h"
#include "battle/obj_battle_creature.h"
#include "battle/state.h"
#include "battle/type_matrix.h"
#include "creatures/kind_table.h"
#include "creatures/sprite_sets.h"
#include "creatures/zorlet_lists.h"
#include "frame/asset_registry.h"
#include "frame/obj_alarm.h"
#include "frame/resizer.h"
#include "platform/assets.h"
#include "platform/paths.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"

namespace {

using battle::BattleAttack;
using battle::objBattleCreature;

// The order of the parade: the glow, which never reports and stays, last.
const std::vector<int> kParade = {
    battle::kAtBasic,         battle::kAtBasicGrass,    battle::kAtBasicPlasma,   battle::kAtBasicDragon,
    battle::kAtBasicNumen,    battle::kAtBasicWind,     battle::kAtBasicSteam,    battle::kAtBasicNecros,
    battle::kAtBasicCrystal,  battle::kAtBasicEarth,    battle::kAtRestoreHp,     battle::kAtRestoreAp,
    battle::kAtRestorePoison, battle::kAtRestoreParal,  battle::kAtRestoreStress, battle::kAtRestoreSleep,
    battle::kAtBasicFire,     battle::kAtBasicWater,    battle::kAtBasicCosmos,   battle::kAtChromacrystal};

// Attack k is made in frame kFirst + kGap x k; the start comes a frame
// later; the baseline shot is taken before the first.
constexpr uint64_t kFirst = 30, kGap = 100, kBaselineFrame = 20;
constexpr uint64_t kRunFrames = kFirst + kGap * 20 + 10;
// The glow is shot this long after its start, when its core has grown.
constexpr uint64_t kGlowShot = 40;
// The runes are gone before the numen hit lands: they are shot while they
// circle.
constexpr uint64_t kRuneShot = 38;

uint64_t made_frame(size_t k) { return kFirst + kGap * k; }

bool restoring(int object) { return object >= battle::kAtRestoreHp && object <= battle::kAtRestoreSleep; }

// What the parade saw of each attack, in frames.
struct Seen {
  uint64_t start = 0;
  std::vector<uint64_t> reactions;
  std::vector<uint64_t> reports;
};
std::vector<Seen> g_seen;
bool g_hide_particles = false;

uint64_t frame_now() { return plat::rt().frame_number(); }

// The parade's controller: two figures and one attack at a time.
class objAttackParade : public plat::Instance, public battle::AttackReportTaker {
 public:
  ZL_KIND(objAttackParade)
  plat::InstanceId left = plat::kNoone, right = plat::kNoone;
  plat::InstanceId current = plat::kNoone;
  size_t next = 0;
  bool flashing = false;

  void on_create() override {
    creatures::zorlets_load();
    creatures::create_containers();
    battle::reset_state();
    battle::type_matrix_create();
    // Where a battle stands one against one, round the room's centre,
    // which the view shows.
    left = figure(331, 172, 1, 0)->id;
    right = figure(523, 172, -1, 3)->id;
    g_seen.assign(kParade.size(), Seen{});
  }
  void on_step() override {
    if (next < kParade.size() && frame_now() == made_frame(next)) make(next++);
  }
  void on_end_step() override {
    if (next == 0) return;
    Seen& s = g_seen[next - 1];
    const auto* a = plat::rt().get<BattleAttack>(current);
    if (a && a->started && s.start == 0) s.start = frame_now();
    const auto* t = plat::rt().get<objBattleCreature>(target_of(kParade[next - 1]));
    if (t && t->damageFX && !flashing) s.reactions.push_back(frame_now());
    flashing = t && t->damageFX;
  }
  // The run that tells the particles apart draws everything but them and
  // the glow (the one attack object that draws).
  void on_draw_begin() override {
    if (!g_hide_particles) return;
    plat::rt().each<battle::BP_Particle>([](battle::BP_Particle& p) {
      if (!dynamic_cast<battle::bfxHit*>(&p)) p.visible = false;
    });
    plat::rt().each<BattleAttack>([](BattleAttack& a) { a.visible = false; });
  }
  void on_draw() override {}
  void on_user_event(int n) override {
    if (n != battle::kAttackReportedEvent || next == 0) return;
    g_seen[next - 1].reports.push_back(frame_now());
    plat::rt().destroy(current);
    for (plat::InstanceId f : {left, right})
      if (auto* c = plat::rt().get<objBattleCreature>(f)) c->on_user_event(objBattleCreature::kNormalPoseEvent);
  }

 private:
  static objBattleCreature* figure(double x, double y, double facing, int kind) {
    auto* c = plat::rt().create<objBattleCreature>(x, y);
    const creatures::SpriteSet set = creatures::zorletkind_get_sprites(plat::Value(kind), plat::Value(1), plat::Value(0));
    c->sp_normal = frame::sprite_by_number(set[1]);
    c->sp_eyes = frame::sprite_by_number(set[2]);
    c->sp_damage = frame::sprite_by_number(set[3]);
    c->sp_attack = frame::sprite_by_number(set[4]);
    c->shadow_sprite =
        frame::sprite_by_number(creatures::zorletkind_get_shadow(plat::Value(kind), plat::Value(1), plat::Value(0)));
    c->b_xs = c->def_b_xs = facing;
    c->battle_t_x = x;
    c->battle_t_y = y;
    c->on_user_event(objBattleCreature::kNormalPoseEvent);
    return c;
  }
  // Restoring attacks heal the left figure, every other one strikes the
  // right one.
  plat::InstanceId target_of(int object) const { return restoring(object) ? left : right; }
  void make(size_t k) {
    const int object = kParade[k];
    BattleAttack* a = battle::battle_attack_create(object);
    a->myCTRL = id;
    a->action.object = object;
    a->action.power = restoring(object) ? 0 : 20;
    a->action.powerkind = restoring(object) ? battle::kPowerPlain : battle::kPowerFormula;
    a->action.battlekind = restoring(object) ? battle::kBattleRestoring : battle::kBattleOffensive;
    a->action.basickind = battle::kBasicPhysical;
    a->prepared.terms = {20, 20};
    a->prepared.attacker_level = a->prepared.defender_level = 5;
    a->prepared.roll.hit = true;
    a->fx_enabled = !restoring(object);
    a->instance_from_ = left;
    a->instance_to_ = target_of(object);
    a->att_who_id = 0;
    a->att_where_id = restoring(object) ? 0 : 1;
    a->arm(1);
    current = a->id;
    flashing = false;
  }
};

// The frames after the start of each reaction and of the report.
std::vector<uint64_t> reaction_units(int object) {
  const battle::AttackTiming t = battle::attack_timing(object);
  std::vector<uint64_t> out;
  if (t.reacts == battle::Reacts::EachStep)
    for (int i = 0; i < t.steps; ++i) out.push_back(static_cast<uint64_t>(i * t.interval));
  if (t.reacts == battle::Reacts::Once) out.push_back(static_cast<uint64_t>(t.reaction_at));
  return out;
}

uint64_t start_frame(size_t k) { return made_frame(k) + 1; }

// The frame of the shot of attack k: its last hit, or for the glow a while
// after its start.
uint64_t hit_frame(size_t k) {
  const std::vector<uint64_t> r = reaction_units(kParade[k]);
  return start_frame(k) + (r.empty() ? kGlowShot : r.back());
}

std::string shot_name(size_t k) { return "attack_" + std::to_string(kParade[k]) + ".png"; }
constexpr const char* kRuneShotName = "runes.png";

int run_parade(const std::string& dir, bool hide) {
  g_hide_particles = hide;
  plat::kind_register<objAttackParade>();
  plat::kind_register<frame::Resizer>();
  if (!plat::room_find("rmAttackParade")) {
    plat::RoomDef r;
    r.name = "rmAttackParade";
    r.width = 854;
    r.height = 240;
    r.speed = 60;
    r.view = plat::View{0, 0, 427, 240, 0, true};
    r.background_color = 0x112833;
    r.instances.push_back(plat::PlacedInstance{"Resizer", 0, 0, 1, 1, 0, {}});
    r.instances.push_back(plat::PlacedInstance{"objAttackParade", 0, 0, 1, 1, 0, {}});
    plat::room_add(r);
  }
  app::Options o;
  o.headless = true;
  o.frames = static_cast<int64_t>(kRunFrames);
  o.seed = 5;
  o.room = "rmAttackParade";
  o.data_dir = dir + "data";
  o.shots.emplace_back(kBaselineFrame, dir + "baseline.png");
  for (size_t k = 0; k < kParade.size(); ++k) o.shots.emplace_back(hit_frame(k), dir + shot_name(k));
  const size_t numen = 4;
  o.shots.emplace_back(start_frame(numen) + kRuneShot, dir + kRuneShotName);
  const std::string game_dir = plat::game_dir();
  const int rc = app::run(o);
  plat::set_game_dir(game_dir);
  return rc;
}

// A rectangle of the GUI.
struct Area {
  double x0, y0, x1, y1;
};
// Round both figures, and round the right one's damage box centre.
constexpr Area kStage{150, 120, 720, 400};
constexpr Area kRightCentre{570, 200, 670, 300};

// Pixels of an area that differ between two shots by more than a few
// levels.
int differing(const testshot::Shot& a, const testshot::Shot& b, const Area& in = kStage) {
  int n = 0;
  for (double y = in.y0; y < in.y1; y += 1)
    for (double x = in.x0; x < in.x1; x += 1) {
      const testshot::Rgb p = a.at(x, y), q = b.at(x, y);
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24 ? 1 : 0;
    }
  return n;
}

TEST(AttackParadeRoom, TwentyAttacksReportAtTheirUnitsAndShowTheirParticlesAtEachHit) {
  const std::string shown = testenv::fresh_dir("attack_parade");
  const std::string hidden = testenv::fresh_dir("attack_parade_hidden");
  ASSERT_EQ(run_parade(hidden, true), 0);
  ASSERT_EQ(run_parade(shown, false), 0);
  ASSERT_EQ(g_seen.size(), kParade.size());
  for (size_t k = 0; k < kParade.size(); ++k) {
    const int object = kParade[k];
    SCOPED_TRACE(object);
    const Seen& s = g_seen[k];
    EXPECT_EQ(s.start, start_frame(k));
    // At 60 frames per second a unit is a frame.
    std::vector<uint64_t> want;
    for (uint64_t u : reaction_units(object)) want.push_back(start_frame(k) + u);
    EXPECT_EQ(s.reactions, want) << "the hits, where the shots are taken";
    const double report = battle::attack_timing(object).report_at;
    if (report < 0) {
      EXPECT_TRUE(s.reports.empty()) << "the glow never reports";
    } else {
      ASSERT_EQ(s.reports.size(), 1u);
      EXPECT_EQ(s.reports[0], start_frame(k) + static_cast<uint64_t>(report));
    }
  }

  plat::assets_load_manifests();
  testshot::Shot base, with, without;
  ASSERT_TRUE(base.load(shown + "baseline.png"));
  for (size_t k = 0; k < kParade.size(); ++k) {
    const int object = kParade[k];
    SCOPED_TRACE(object);
    ASSERT_TRUE(with.load(shown + shot_name(k)));
    ASSERT_TRUE(without.load(hidden + shot_name(k)));
    if (object == battle::kAtChromacrystal) {
      EXPECT_GT(differing(with, without, kRightCentre), 40) << "the glow shows over the target";
      continue;
    }
    // The hit (the flash, the burst, the pose) shows.
    EXPECT_GT(differing(with, base), 200) << "the hit shows";
    const bool particles_at_hit = object != battle::kAtBasic && object != battle::kAtBasicNumen;
    if (particles_at_hit) {
      EXPECT_GT(differing(with, without), 150) << "its particles show";
    } else {
      EXPECT_EQ(differing(with, without), 0) << "nothing of it is a particle";
    }
  }
  ASSERT_TRUE(with.load(shown + kRuneShotName));
  ASSERT_TRUE(without.load(hidden + kRuneShotName));
  EXPECT_GT(differing(with, without), 150) << "the runes circle the numen target";
}

}  // namespace
