// The stand-in attack objects: each reports once, at its start delay plus
// the unit its animation reports at.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/attack_objects.h"
#include "battle/stand_in_attack.h"
#include "tests/frame/widget_room.h"

namespace {

using battle::StandInAttack;

// A controller that notes the frame and attack of every report.
class ReportCounter : public plat::Instance, public battle::AttackReportTaker {
 public:
  ZL_KIND(ReportCounter)
  int frame = 0;
  std::vector<std::pair<int, int>> reports;  // frame, attack id
  // Counting its own steps gives each report a time: the count multiplied by unit() is the units
  // passed since the controller was made.
  void on_step() override { ++frame; }
  void on_user_event(int n) override {
    // The id is copied at once because one field serves the reports of all the attacks.
    if (n == StandInAttack::kReportEvent) reports.push_back({frame, reported_attack_id});
  }
};

TEST(AttackReportUnits, EachAnimationReportsAtItsUnit) {
  struct Case {
    int object;
    double units;
  };
  // The -1 marks an object that never reports, which the crystal glow test below confirms by
  // running it.
  for (const Case& c : {Case{battle::kAtBasic, 15}, Case{battle::kAtBasicGrass, 60}, Case{battle::kAtBasicPlasma, 60},
                        Case{battle::kAtBasicDragon, 55}, Case{battle::kAtBasicNumen, 82},
                        Case{battle::kAtBasicWind, 55}, Case{battle::kAtBasicSteam, 60},
                        Case{battle::kAtBasicNecros, 60}, Case{battle::kAtBasicCrystal, 70},
                        Case{battle::kAtBasicEarth, 54}, Case{battle::kAtRestoreHp, 60},
                        Case{battle::kAtRestoreSleep, 60}, Case{battle::kAtBasicFire, 60},
                        Case{battle::kAtBasicWater, 60}, Case{battle::kAtBasicCosmos, 60},
                        Case{battle::kAtChromacrystal, -1}}) {
    EXPECT_DOUBLE_EQ(battle::attack_report_units(c.object), c.units) << c.object;
  }
}

class StandIn : public testroom::WidgetRoom {};

// Four targets start 20 units apart (1, 21, 41, 61); with the grass
// animation the last reports at 121 units.
TEST_P(StandIn, AttacksOnFourTargetsReportInTurnAtTheirUnits) {
  enter_room("rmStandInTest");
  auto* ctrl = rt.create<ReportCounter>(0, 0);
  std::vector<StandInAttack*> attacks;
  for (int i = 0; i < 4; ++i) {
    auto* a = rt.create<StandInAttack>(0, 0);
    a->myCTRL = ctrl->id;
    a->object = battle::kAtBasicGrass;
    a->attack_id = i;
    a->arm(1 + 20 * i);
    attacks.push_back(a);
  }
  // The last report is due at 121 units, so 140 leaves some room. A frame is 1 unit at 60 frames a
  // second and 3 at 20, which makes this 140 or 47 frames.
  frames(static_cast<int>(std::ceil(140 / unit())));
  // Four reports in all also rules out an attack reporting twice, and keeps the indexing below in
  // range.
  ASSERT_EQ(ctrl->reports.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ctrl->reports[static_cast<size_t>(i)].second, i);
    const double due = 1 + 20 * i + 60;
    // Attack 3 is due at 1 + 60 + 60 = 121 units. Reports can fall only on whole frames, so two
    // frames of leeway are allowed, 6 units at the slower rate.
    EXPECT_NEAR(ctrl->reports[static_cast<size_t>(i)].first * unit(), due, 2 * unit());
  }
}

TEST_P(StandIn, TheCrystalGlowNeverReports) {
  enter_room("rmStandInGlowTest");
  auto* ctrl = rt.create<ReportCounter>(0, 0);
  auto* a = rt.create<StandInAttack>(0, 0);
  a->myCTRL = ctrl->id;
  a->object = battle::kAtChromacrystal;
  a->arm(1);
  // The latest report unit in the list above is 82, so 300 units are ample for a report to show.
  frames(static_cast<int>(300 / unit()));
  // Shows that the start delay did run out, so the silence is not that of an attack still waiting.
  EXPECT_TRUE(a->started);
  EXPECT_TRUE(ctrl->reports.empty());
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, StandIn, ::testing::Values(60, 20));

}  // namespace
