/*
 * Runs a plat::Runtime one frame at a time and checks what its instances see: handler calls,
 * collisions, pointer hits, motion, timers and room changes. Recorder instances append to the
 * shared g_log, so a test creates its instances, clears the log, calls frame() and compares the
 * entries left. Handlers reach the fixture's runtime through plat::rt(), while test bodies use rt
 * directly. Sprites get their collision masks by hand, so no image files are needed here. The
 * RoomFile tests stand apart: they parse room text and start a room on a runtime of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/async.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

// Shared by all Recorders, in call order. SetUp empties it, and tests clear it again after
// creating instances, or the "create" entries would end up in the comparison.
std::vector<std::string> g_log;

// Records every handler it gets, tagged with its name.
class Recorder : public plat::Instance {
 public:
  ZL_KIND(Recorder)
  std::string tag = "r";
  // Handed out by begin_step_priority(). Lower values begin first; the default 0 leaves an
  // instance after the negative ones.
  int priority = 0;
  void log(const std::string& what) { g_log.push_back(tag + ":" + what); }
  void on_create() override { log("create"); }
  void on_begin_step() override { log("begin"); }
  void on_alarm(int t) override { log("alarm" + std::to_string(t)); }
  void on_global_press() override { log("press"); }
  void on_global_release() override { log("release"); }
  void on_step() override { log("step"); }
  void on_end_step() override { log("end"); }
  void on_draw_begin() override { log("drawbegin"); }
  void on_draw() override { log("draw"); }
  void on_draw_gui() override { log("gui"); }
  void on_async(const plat::AsyncEvent& ev) override { log("async" + std::to_string(ev.id)); }
  void on_room_start() override { log("roomstart"); }
  void on_room_end() override { log("roomend"); }
  void on_destroy() override { log("destroy"); }
  int begin_step_priority() const override { return priority; }
};

// Adds nothing to Recorder but a kind of its own, so that queries for Recorder can be checked to
// find it as well.
class Child : public Recorder {
 public:
  ZL_KIND(Child)
};

// Stands outside the Recorder family and overrides no handler, so it never writes to g_log.
class Other : public plat::Instance {
 public:
  ZL_KIND(Other)
};

// Notes whether on_create had already run when a field from the room arrived.
class Fielded : public plat::Instance {
 public:
  ZL_KIND(Fielded)
  bool created_first = false;
  double n = 0;
  bool was_created = false;
  void on_create() override { was_created = true; }
  void set_field(const std::string& name, const plat::Value& v) override {
    // Takes the flag as it stands at this call: true only if on_create came first. With several
    // fields the last call decides.
    created_first = was_created;
    if (name == "n") n = v.real();
  }
};

// Registers the room with plat itself, not with a runtime, so any runtime started later can enter
// it by name. What is not set here keeps the RoomDef defaults.
void add_room(const std::string& name, int speed = 60) {
  plat::RoomDef r;
  r.name = name;
  r.speed = speed;
  plat::room_add(r);
}

// Starts each test in rmA, with rmB registered as a place to go to. The rooms must be added before
// start_room, which looks them up by name.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    add_room("rmA");
    add_room("rmB");
    rt.start_room("rmA");
  }
  // Built anew for each test, so no instances, timers or input carry over.
  plat::Runtime rt;
};

// One instance is set up to get one event from each source in the same frame, and the whole log is
// compared, so an extra, missing or misplaced call fails.
TEST_F(RuntimeTest, OneFrameRunsItsPhasesInOrder) {
  auto* a = rt.create<Recorder>(0, 0);
  // A timer of 1 runs out in the very next frame, which puts its event between begin and press.
  a->alarm[3] = 1;
  rt.input().pointer_press(0, 5, 5);
  plat::AsyncEvent ev;
  ev.id = 7;
  // Queued before the frame starts, yet delivered last, after all drawing.
  plat::async_queue().push(ev);
  g_log.clear();
  rt.frame(1.0 / 60);
  const std::vector<std::string> expected = {"r:begin", "r:alarm3", "r:press",   "r:step",   "r:end",
                                             "r:drawbegin", "r:draw", "r:gui", "r:async7"};
  EXPECT_EQ(g_log, expected);
}

// Created with priorities 0, -2 and -1 in that order, so creation order alone would put "plain"
// first. Sorting by priority gives clock, alarms, plain.
TEST_F(RuntimeTest, BeginStepRunsByPriorityThenCreationOrder) {
  auto* late = rt.create<Recorder>(0, 0);
  late->tag = "plain";
  auto* clock = rt.create<Recorder>(0, 0);
  clock->tag = "clock";
  clock->priority = -2;
  auto* alarms = rt.create<Recorder>(0, 0);
  alarms->tag = "alarms";
  alarms->priority = -1;
  g_log.clear();
  rt.frame(1.0 / 60);
  std::vector<std::string> begins;
  for (const auto& l : g_log)
    if (l.ends_with(":begin")) begins.push_back(l);
  EXPECT_EQ(begins, (std::vector<std::string>{"clock:begin", "alarms:begin", "plain:begin"}));
}

// The change is asked for in the step, but the same frame still ends its step and draws in rmA
// before the room is left.
TEST_F(RuntimeTest, RoomChangeAskedMidFrameTakesEffectAtItsEnd) {
  class Changer : public Recorder {
   public:
    void on_step() override {
      // Only leaves a request: the room name logged right after is still rmA.
      plat::rt().goto_room("rmB");
      log("step in " + plat::rt().room_name());
    }
    void on_draw() override { log("draw in " + plat::rt().room_name()); }
  };
  rt.create<Changer>(0, 0);
  g_log.clear();
  rt.frame(1.0 / 60);
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "r:step in rmA"), g_log.end());
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "r:draw in rmA"), g_log.end());
  // No destroy entry follows the room end: an instance that is not persistent goes with its room,
  // and the count below is 0.
  EXPECT_EQ(g_log.back(), "r:roomend");
  EXPECT_EQ(rt.room_name(), "rmB");
  EXPECT_EQ(rt.instance_count(), 0);
}

// A persistent instance keeps its id across the change and gets on_room_start for the new room as
// the last event of the frame.
TEST_F(RuntimeTest, PersistentInstancesOutliveTheRoomAndSeeItsStart) {
  auto* keep = rt.create<Recorder>(0, 0);
  keep->persistent = true;
  const auto id = keep->id;
  // Asked for outside a frame, the change still waits for the next one, so clearing the log
  // afterwards loses no room event.
  rt.goto_room("rmB");
  g_log.clear();
  rt.frame(1.0 / 60);
  EXPECT_TRUE(rt.exists(id));
  EXPECT_EQ(g_log.back(), "r:roomstart");
}

// Each round destroys its instance and then runs a frame, which gives the runtime the chance to
// drop it and hand its id out again.
TEST_F(RuntimeTest, IdsAreNeverReused) {
  std::vector<plat::InstanceId> ids;
  for (int i = 0; i < 50; ++i) {
    auto* inst = rt.create<Other>(0, 0);
    ids.push_back(inst->id);
    rt.destroy(inst);
    rt.frame(1.0 / 60);
  }
  // Sorting puts equal ids side by side, so adjacent_find reaches the end only when all 50 differ.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  EXPECT_FALSE(rt.exists(ids.front()));
}

// No frame is run here: on_destroy is called inside destroy(), and the id stops existing before
// the call returns.
TEST_F(RuntimeTest, DestroyRunsAtOnceAndTheInstanceIsGoneForQueries) {
  auto* a = rt.create<Recorder>(0, 0);
  const auto id = a->id;
  g_log.clear();
  rt.destroy(id);
  EXPECT_EQ(g_log, std::vector<std::string>{"r:destroy"});
  EXPECT_FALSE(rt.exists(id));
  EXPECT_EQ(rt.count<Recorder>(), 0);
  rt.destroy(id);  // a second destroy is harmless
  EXPECT_EQ(g_log.size(), 1u);
}

// While deactivated the instance gets no events and is hidden from exists() and count(). Only
// find_any still returns it, at the same address.
TEST_F(RuntimeTest, ADeactivatedInstanceDoesNotExistButKeepsItsState) {
  auto* a = rt.create<Recorder>(100, 100);
  a->sprite_index = nullptr;
  // Would fire in the first frame if it were counted. It stays at 1 through the deactivated frame
  // and fires in the first one after activation.
  a->alarm[0] = 1;
  const auto id = a->id;
  rt.deactivate(id);
  g_log.clear();
  rt.frame(1.0 / 60);
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(rt.exists(id));
  EXPECT_EQ(rt.count<Recorder>(), 0);
  EXPECT_EQ(rt.find_any(id), a);
  rt.activate(id);
  rt.frame(1.0 / 60);
  EXPECT_TRUE(rt.exists(id));
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "r:alarm0"), g_log.end());
}

// The numbers are x, y, width and height; the last argument picks the instances inside the
// rectangle (true) or outside it (false).
TEST_F(RuntimeTest, RegionActivationReachesDeactivatedInstances) {
  auto* inside = rt.create<Other>(50, 50);
  auto* outside = rt.create<Other>(500, 500);
  rt.deactivate_region(0, 0, 100, 100, false);
  EXPECT_TRUE(rt.exists(inside->id));
  EXPECT_FALSE(rt.exists(outside->id));
  // Both are inactive from here on, so the region call below has to search deactivated instances.
  // Its area spans 400 to 600 and holds only the one at 500.
  rt.deactivate_all();
  rt.activate_region(400, 400, 200, 200, true);
  EXPECT_FALSE(rt.exists(inside->id));
  EXPECT_TRUE(rt.exists(outside->id));
}

// The deepest is drawn first so that nearer ones cover it: 10, then 0, then -10.
TEST_F(RuntimeTest, DrawOrderFollowsDepthLowerIsNearer) {
  auto* far = rt.create<Recorder>(0, 0, 10);
  far->tag = "far";
  auto* near = rt.create<Recorder>(0, 0, -10);
  near->tag = "near";
  auto* mid = rt.create<Recorder>(0, 0, 0);
  mid->tag = "mid";
  g_log.clear();
  rt.frame(1.0 / 60);
  std::vector<std::string> draws;
  // Matching the end of the entry picks "far:draw" but not "far:drawbegin".
  for (const auto& l : g_log)
    if (l.ends_with(":draw")) draws.push_back(l);
  EXPECT_EQ(draws, (std::vector<std::string>{"far:draw", "mid:draw", "near:draw"}));
  near->depth = 20;  // depth changes at run time
  g_log.clear();
  rt.frame(1.0 / 60);
  draws.clear();
  for (const auto& l : g_log)
    if (l.ends_with(":draw")) draws.push_back(l);
  // With depth 20 it is now the deepest of the three, so the order must follow the changed value
  // and not the one given at creation.
  EXPECT_EQ(draws.front(), "near:draw");
}

// A query for a kind also matches the kinds derived from it, so Recorder finds the Child, and
// plat::Instance counts all three.
TEST_F(RuntimeTest, KindQueriesIncludeChildrenInCreationOrder) {
  auto* a = rt.create<Recorder>(0, 0);
  a->tag = "a";
  rt.create<Other>(0, 0);
  auto* b = rt.create<Child>(0, 0);
  b->tag = "b";
  std::vector<std::string> seen;
  rt.each<Recorder>([&](Recorder& r) { seen.push_back(r.tag); });
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(rt.count<Recorder>(), 2);
  EXPECT_EQ(rt.count<Child>(), 1);
  EXPECT_EQ(rt.count<plat::Instance>(), 3);
}

// The first instance is visited first. It destroys b, which is then skipped, and creates a third,
// which is not visited because it was not there when the loop began. That leaves one visit.
TEST_F(RuntimeTest, LoopsSkipInstancesDestroyedOrCreatedDuringThem) {
  auto* a = rt.create<Recorder>(0, 0);
  auto* b = rt.create<Recorder>(0, 0);
  b->tag = "b";
  int visited = 0;
  rt.each<Recorder>([&](Recorder& r) {
    ++visited;
    if (&r == a) {
      rt.destroy(b);
      rt.create<Recorder>(0, 0);
    }
  });
  EXPECT_EQ(visited, 1);
}

// A timer set to 3 goes 3, 2, 1 and fires in the third frame.
TEST_F(RuntimeTest, FrameTimersCountFramesAndFireOnce) {
  auto* a = rt.create<Recorder>(0, 0);
  a->alarm[5] = 3;
  int fired_at = -1;
  // Runs two frames past the expected one, so that a second firing would be caught by the check on
  // fired_at.
  for (int f = 1; f <= 5; ++f) {
    g_log.clear();
    rt.frame(1.0 / 20);  // frame timers do not scale with the frame time
    if (std::find(g_log.begin(), g_log.end(), "r:alarm5") != g_log.end()) {
      EXPECT_EQ(fired_at, -1);
      fired_at = f;
    }
  }
  EXPECT_EQ(fired_at, 3);
  // A timer that has fired rests at -1, which means not armed.
  EXPECT_EQ(a->alarm[5], -1);
}

// Timers are handled in index order within a frame. In frame f0, timer 0 fires and arms timer 1,
// which has to wait; timer 2 fires and sets timer 3 from 1 to 5, so that one misses its turn. In
// frame f0 + 1 only timer 1 fires.
TEST_F(RuntimeTest, ATimerArmedByAnotherCountsFromTheNextFrame) {
  class Chain : public plat::Instance {
   public:
    // Timer index and the frame number in which it fired.
    std::vector<std::pair<int, uint64_t>> fired;
    void on_alarm(int t) override {
      fired.emplace_back(t, plat::rt().frame_number());
      if (t == 0) alarm[1] = 1;  // a later timer: must not fire in this same pass
      if (t == 2) alarm[3] = 5;  // re-armed before its turn: does not fire now
    }
  };
  auto* c = rt.create<Chain>(0, 0);
  c->alarm[0] = 1;
  c->alarm[2] = 1;
  c->alarm[3] = 1;
  // Read before the frame runs, this is the number the handlers see during it.
  const uint64_t f0 = rt.frame_number();
  rt.frame(1.0 / 60);
  rt.frame(1.0 / 60);
  ASSERT_EQ(c->fired.size(), 3u);
  EXPECT_EQ(c->fired[0], std::make_pair(0, f0));
  EXPECT_EQ(c->fired[1], std::make_pair(2, f0));
  EXPECT_EQ(c->fired[2], std::make_pair(1, f0 + 1));
  // Counted down once, in the second frame: 5 becomes 4. Counting in the frame that armed it would
  // give 3.
  EXPECT_EQ(c->alarm[3], 4);
}

// The handler has run by the time user_event returns, so the result can be read without a frame.
TEST_F(RuntimeTest, UserEventRunsSynchronouslyAsTheTarget) {
  class Target : public plat::Instance {
   public:
    int got = -1;
    void on_user_event(int n) override { got = n; }
  };
  auto* t = rt.create<Target>(0, 0);
  rt.user_event(t->id, 10);
  EXPECT_EQ(t->got, 10);
  rt.user_event(plat::kNoone, 10);  // no instance: nothing happens
}

// Builds a solid square with one mask frame. The origin is the top-left corner, so an instance at
// (x, y) covers x to x + size and y to y + size at scale 1.
plat::Sprite square_sprite(const std::string& name, int size, bool precise_hole) {
  plat::Sprite s;
  s.name = name;
  s.width = s.height = size;
  s.xorigin = s.yorigin = 0;
  s.precise = precise_hole;
  // The mask is filled in below by hand, as there is no image to take it from.
  s.masks_loaded = true;
  // One byte per pixel, row by row, 1 for solid.
  s.masks.assign(1, std::vector<uint8_t>(static_cast<size_t>(size * size), 1));
  if (precise_hole) s.masks[0][0] = 0;  // the top-left pixel is see-through
  return s;
}

// The point (7, 7) lies in a (0 to 10) and in b (5 to 15), but not in c (50 to 60). Although a is
// nearer by depth, it does not keep the press from b.
TEST_F(RuntimeTest, APressReachesEveryInstanceUnderThePointer) {
  class Btn : public plat::Instance {
   public:
    int presses = 0, releases = 0;
    void on_press() override { ++presses; }
    void on_release() override { ++releases; }
  };
  const auto* spr = plat::sprite_add(square_sprite("spr_test_square", 10, false));
  auto* a = rt.create<Btn>(0, 0, -5);
  auto* b = rt.create<Btn>(5, 5, 5);
  auto* c = rt.create<Btn>(50, 50);
  for (auto* btn : {a, b, c}) btn->sprite_index = spr;
  rt.set_gui_size(640, 480);  // GUI units equal room units with the default view
  rt.input().pointer_press(0, 7, 7);
  rt.frame(1.0 / 60);
  // Press and release go into separate frames, so each event is counted on its own.
  rt.input().pointer_release(0, 7, 7);
  rt.frame(1.0 / 60);
  EXPECT_EQ(a->presses, 1);
  EXPECT_EQ(b->presses, 1);
  EXPECT_EQ(c->presses, 0);
  EXPECT_EQ(a->releases, 1);
  EXPECT_EQ(rt.all_at_point<Btn>(7, 7).size(), 2u);
}

// A point is taken back to a mask pixel by subtracting the position and dividing by the scale:
// 100.5 gives 0.5, which is pixel 0, the hole.
TEST_F(RuntimeTest, PreciseMasksHonourScaleAndMirror) {
  const auto* spr = plat::sprite_add(square_sprite("spr_test_holed", 4, true));
  auto* inst = rt.create<Other>(100, 100);
  inst->sprite_index = spr;
  EXPECT_FALSE(inst->point_inside(100.5, 100.5));  // the hole
  EXPECT_TRUE(inst->point_inside(101.5, 100.5));
  inst->image_xscale = -2;  // mirrored and doubled: the hole is now at x 98..100
  // At scale -2, x 99 gives (99 - 100) / -2 = 0.5, the hole's column; 97 gives 1.5, a solid one;
  // 101 gives -0.5, outside the sprite.
  EXPECT_FALSE(inst->point_inside(99, 100.5));
  EXPECT_TRUE(inst->point_inside(97, 100.5));
  EXPECT_FALSE(inst->point_inside(101, 100.5));
}

// The walker covers 0 to 10. The coin overlaps it and is a Child, the rock overlaps but is of
// another kind, and the far Child does not touch it, so one hit is left.
TEST_F(RuntimeTest, CollisionsReachOnlyTheKindsSought) {
  class Walker : public plat::Instance {
   public:
    int hits = 0;
    // Asks for collision events; collides_with then says which others count.
    bool seeks_collisions() const override { return true; }
    bool collides_with(const plat::Instance& o) const override { return dynamic_cast<const Child*>(&o) != nullptr; }
    void on_collision(plat::Instance&) override { ++hits; }
  };
  const auto* spr = plat::sprite_add(square_sprite("spr_test_square", 10, false));
  auto* w = rt.create<Walker>(0, 0);
  auto* coin = rt.create<Child>(5, 5);
  auto* rock = rt.create<Other>(5, 5);
  auto* far = rt.create<Child>(100, 100);
  for (plat::Instance* i : std::initializer_list<plat::Instance*>{w, coin, rock, far}) i->sprite_index = spr;
  rt.frame(1.0 / 60);
  EXPECT_EQ(w->hits, 1);
}

// A 4x4 shape whose opaque pixels are only its left column and bottom row.
plat::Sprite ell_sprite() {
  // Every byte of the mask is overwritten below, so the hole in the top-left pixel is gone: it
  // belongs to the left column.
  plat::Sprite s = square_sprite("spr_test_ell", 4, true);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) s.masks[0][static_cast<size_t>(y * 4 + x)] = x == 0 || y == 3;
  return s;
}

// Tried at (10, 8), the ell is solid at x 10 to 11 over its full height and at y 11 to 12 over its
// full width; the 3x3 block at its upper right is open.
TEST_F(RuntimeTest, APreciseMaskFitsWhereOnlyItsOpaquePixelsAreFree) {
  const auto* box = plat::sprite_add(square_sprite("spr_test_box4", 4, false));
  const auto* ell = plat::sprite_add(ell_sprite());
  const auto* small = plat::sprite_add(square_sprite("spr_test_box2", 2, false));
  struct Case {
    const char* what;
    double bx, by;  // the 2x2 blocker; the piece is tried at (10, 8)
    bool precise;   // tried with the ell shape, else with its own 4x4 box
    bool blocker_active, blocker_counts;
    // The answer expected from place_free.
    bool free;
  };
  // The blocker at (11, 8) covers x 11 to 13 and y 8 to 10, inside the open block, so only the
  // full box hits it. At (14, 11) it starts just where the piece ends at 10 + 4, and touching is
  // not overlapping.
  const Case cases[] = {
      {"far away", 50, 50, true, true, true, true},
      {"in the box, clear of the opaque pixels", 11, 8, true, true, true, true},
      {"the same place with the whole box", 11, 8, false, true, true, false},
      {"on the bottom row", 12, 11, true, true, true, false},
      {"on the left column", 9, 9, true, true, true, false},
      {"edge to edge, not overlapping", 14, 11, true, true, true, true},
      {"a blocker the filter leaves out", 12, 11, true, true, false, true},
      {"a deactivated blocker", 12, 11, true, false, true, true},
  };
  auto* piece = rt.create<Other>(0, 0);
  piece->sprite_index = box;
  for (const Case& c : cases) {
    auto* blocker = rt.create<Child>(c.bx, c.by);
    blocker->sprite_index = small;
    if (!c.blocker_active) rt.deactivate(blocker->id);
    // Returning false makes place_free ignore that instance.
    const auto counts = [&](const plat::Instance& other) { return c.blocker_counts || &other != blocker; };
    // A null shape means the piece's own sprite, the full 4x4 box.
    EXPECT_EQ(rt.place_free(*piece, 10, 8, c.precise ? ell : nullptr, counts), c.free) << c.what;
    // Each case removes its blocker, because one left behind would take part in the next case.
    rt.activate(blocker->id);
    rt.destroy(blocker);
  }
  // The piece never blocks itself, wherever it stands.
  piece->x = 10;
  piece->y = 8;
  EXPECT_TRUE(rt.place_free(*piece, 10, 8));
  EXPECT_EQ(piece->mask_index, nullptr);  // trying a shape leaves the piece's own alone
}

// Only bounds that straddle an edge count: 635 to 645 crosses the right edge at 640, while 100 to
// 110 is fully inside and 900 to 910 fully outside.
TEST_F(RuntimeTest, TheViewEdgeEventFiresWhileBoundsCrossAnEdge) {
  class Seen : public plat::Instance {
   public:
    int edges = 0;
    void on_view_edge() override { ++edges; }
  };
  const auto* spr = plat::sprite_add(square_sprite("spr_test_square", 10, false));
  auto* inside = rt.create<Seen>(100, 100);
  auto* crossing = rt.create<Seen>(635, 100);  // the view is 640 wide
  auto* outside = rt.create<Seen>(900, 100);
  for (auto* s : {inside, crossing, outside}) s->sprite_index = spr;
  rt.frame(1.0 / 60);
  EXPECT_EQ(inside->edges, 0);
  EXPECT_EQ(crossing->edges, 1);
  EXPECT_EQ(outside->edges, 0);
  rt.view().x = 105;  // the camera moves: the first one now crosses the left edge
  rt.frame(1.0 / 60);
  EXPECT_EQ(inside->edges, 1);
}

// Direction is in degrees and y grows downwards, so 90 at speed 2 gives y = -2. A tolerance is
// used because the cosine of 90 degrees is not exactly 0 in floating point.
TEST_F(RuntimeTest, MotionMovesBySpeedAndDirection) {
  auto* a = rt.create<Other>(0, 0);
  a->speed = 2;
  a->direction = 90;  // up
  rt.frame(1.0 / 60);
  EXPECT_NEAR(a->x, 0, 1e-9);
  EXPECT_NEAR(a->y, -2, 1e-9);
}

// Six frames at 0.5 add up to 3.0, the number of sprite frames, so the index wraps to 0 and the
// event fires once.
TEST_F(RuntimeTest, AnimationEndFiresWhenTheLastFrameIsPassed) {
  class Anim : public plat::Instance {
   public:
    int ends = 0;
    void on_animation_end() override { ++ends; }
  };
  plat::Sprite s = square_sprite("spr_test_anim", 2, false);
  s.frames = 3;
  // One mask per sprite frame, all the same.
  s.masks.assign(3, s.masks[0]);
  auto* a = rt.create<Anim>(0, 0);
  a->sprite_index = plat::sprite_add(s);
  a->image_speed = 0.5;
  for (int i = 0; i < 6; ++i) rt.frame(1.0 / 60);
  EXPECT_EQ(a->ends, 1);
  EXPECT_DOUBLE_EQ(a->image_index, 0);
}

// The tile covers x 64 to 96 and y 32 to 64. A lookup needs both a point inside it and the exact
// depth, so depth 999 finds nothing.
TEST_F(RuntimeTest, TilesCanBeAddedFoundAndDeleted) {
  plat::Tile t;
  t.image = "tiles";
  t.width = t.height = 32;
  t.x = 64;
  t.y = 32;
  t.depth = 1000000;
  const auto id = rt.tile_add(t);
  EXPECT_NE(rt.tile_at(70, 40, 1000000), nullptr);
  EXPECT_EQ(rt.tile_at(70, 40, 999), nullptr);
  EXPECT_EQ(rt.tile_delete_at(70, 40, 1000000), 1);
  // Already removed by position, so its id no longer names a tile.
  EXPECT_FALSE(rt.tile_delete(id));
}

TEST(RoomFile, ParsesAndRejects) {
  const std::string good = R"({"name":"rmParsed","width":320,"height":240,"speed":20,
    "view":{"x":0,"y":0,"w":320,"h":240},
    "tiles":[["tiles",0,0,32,32,0,0,1000000]],
    "instances":[{"kind":"Other","x":16,"y":16,"fields":{"n":3,"s":"x"}}]})";
  std::string error;
  auto def = plat::room_parse(good, &error);
  ASSERT_TRUE(def.has_value()) << error;
  EXPECT_EQ(def->speed, 20);
  ASSERT_EQ(def->tiles.size(), 1u);
  EXPECT_EQ(def->tiles[0].depth, 1000000);
  ASSERT_EQ(def->instances.size(), 1u);
  // Fields keep their order from the file, so the second one is "s".
  EXPECT_EQ(def->instances[0].fields[1].second.str(), "x");
  // In turn: no text, a list at the top level, no name, a width of zero, and a tile row that is
  // too short.
  for (const std::string bad : {"", "[]", R"({"width":3})", R"({"name":"x","width":0})",
                                R"({"name":"x","tiles":[[1,2]]})"}) {
    EXPECT_FALSE(plat::room_parse(bad, &error).has_value()) << bad;
  }
}

TEST(RoomFile, PlacedInstancesGetTheirFieldsAfterCreate) {
  // Rooms name kinds by text, so the kind must be registered before the room starts.
  plat::kind_register<Fielded>();
  plat::RoomDef r;
  r.name = "rmFielded";
  r.instances.push_back(plat::PlacedInstance{"Fielded", 1, 2, 1, 1, 0, {{"n", plat::Value(4.0)}}});
  // An unknown kind is skipped and does not stop the room from starting, hence the count of 1
  // below.
  r.instances.push_back(plat::PlacedInstance{"NoSuchKind", 0, 0, 1, 1, 0, {}});
  plat::room_add(r);
  plat::Runtime rt;
  ASSERT_TRUE(rt.start_room("rmFielded"));
  auto* f = rt.first<Fielded>();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->created_first);
  EXPECT_EQ(f->n, 4);
  EXPECT_EQ(rt.instance_count(), 1);
}

}  // namespace
