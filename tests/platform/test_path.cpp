/*
 * Checks paths on small shapes whose lengths and positions can be worked out by hand. The first
 * three tests build a path directly and ask for positions by fraction, 0 being the start and 1 the
 * end. The other two reach paths through their ids, and the last runs a room so that instances
 * move along a path frame by frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/path.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

TEST(Path, StraightPathLengthPointsAndReverse) {
  plat::Path p;
  p.add_point(0, 0);
  p.add_point(30, 0);
  p.add_point(30, 40, 50);
  EXPECT_DOUBLE_EQ(p.length(), 70);
  auto half = p.at(0.5);  // 35 units along: 5 down the second leg
  EXPECT_DOUBLE_EQ(half.x, 30);
  EXPECT_DOUBLE_EQ(half.y, 5);
  EXPECT_DOUBLE_EQ(p.at(1).speed, 50);
  p.reverse();
  EXPECT_DOUBLE_EQ(p.at(0).y, 40);
  EXPECT_DOUBLE_EQ(p.at(1).x, 0);
  p.set_closed(true);
  // Closing adds the leg between (0, 0) and (30, 40), which is 50 long, so 70 becomes 120.
  EXPECT_DOUBLE_EQ(p.length(), 120);
}

TEST(Path, SmoothPathKeepsItsEndsAndCutsCorners) {
  plat::Path p;
  p.add_point(0, 0);
  p.add_point(100, 0);
  p.add_point(100, 100);
  p.set_smooth(true, 4);
  EXPECT_DOUBLE_EQ(p.at(0).x, 0);
  EXPECT_DOUBLE_EQ(p.at(1).y, 100);
  EXPECT_LT(p.length(), 200);  // the corner is rounded off
  // The straight line between the two ends is about 141.4 long, and no curve joining them can be
  // shorter.
  EXPECT_GT(p.length(), 141);
}

TEST(Path, AClosedSmoothPathComesBackToItsStart) {
  // Long enough that the followed line grows many times while it is built
  // from its own last point (the sanitizer build sees a stale one).
  plat::Path p;
  for (int i = 0; i < 40; ++i) p.add_point(i % 2 == 0 ? 0 : 100, i * 10);
  p.set_closed(true);
  p.set_smooth(true, 8);
  const auto start = p.at(0), end = p.at(1);
  EXPECT_NEAR(start.x, end.x, 1e-9);
  EXPECT_NEAR(start.y, end.y, 1e-9);
  EXPECT_GT(p.length(), 390 * 2);
  EXPECT_LT(p.length(), 40 * std::hypot(100.0, 10.0));
}

TEST(Path, ParsesAssetsAndRejectsBadOnes) {
  const int id = plat::path_parse(R"({"points":[[0,0],[10,0,200]],"closed":false})");
  // Fatal on failure, because the next line dereferences what path_get returns for this id.
  ASSERT_GE(id, 0);
  EXPECT_DOUBLE_EQ(plat::path_get(id)->length(), 10);
  for (const char* bad : {"", "{}", R"({"points":[[1]]})", R"({"points":"x"})"}) EXPECT_EQ(plat::path_parse(bad), -1) << bad;
  plat::path_delete(id);
  EXPECT_EQ(plat::path_get(id), nullptr);
}

TEST(Path, FollowersMoveAtTheirSpeedAndStopAtTheEnd) {
  class Follower : public plat::Instance {
   public:
    int ends = 0;
    void on_path_end() override { ++ends; }
  };
  plat::RoomDef r;
  r.name = "rmPathTest";
  plat::room_add(r);
  plat::Runtime rt;
  rt.start_room("rmPathTest");
  const int id = plat::path_add();
  plat::path_get(id)->add_point(0, 0);
  plat::path_get(id)->add_point(10, 0);
  auto* f = rt.create<Follower>(50, 50);
  // The last argument makes the path's own coordinates count, so the follower jumps from (50, 50)
  // to (0, 0) before any frame runs.
  f->path_start(id, 4, plat::Instance::PathEnd::Stop, true);
  EXPECT_DOUBLE_EQ(f->x, 0);
  rt.frame(1.0 / 60);
  EXPECT_DOUBLE_EQ(f->x, 4);
  rt.frame(1.0 / 60);
  rt.frame(1.0 / 60);
  // Three steps of 4 would reach 12; Stop holds the follower at 10, reports the end once and
  // detaches the path.
  EXPECT_DOUBLE_EQ(f->x, 10);
  EXPECT_EQ(f->ends, 1);
  EXPECT_EQ(f->path_index, -1);

  auto* g = rt.create<Follower>(100, 100);
  g->path_start(id, 4, plat::Instance::PathEnd::Reverse, false);  // relative: starts where it stands
  for (int i = 0; i < 3; ++i) rt.frame(1.0 / 60);
  EXPECT_DOUBLE_EQ(g->x, 108);  // 12 units along a 10-unit path: bounced back 2
  EXPECT_LT(g->path_speed, 0);
  EXPECT_EQ(g->ends, 1);
  plat::path_delete(id);
}

}  // namespace
