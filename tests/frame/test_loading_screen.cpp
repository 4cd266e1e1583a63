/*
 * Drives the loading cover and the pre-loader through whole room changes, then checks the lists of
 * images and fonts to preload. A small controller placed in the rooms raises the cover on
 * creation, waits for the pre-loader's command, lifts the cover and later asks for the next room,
 * logging each command on the way. The cover tests run at two frame rates and measure time as
 * frames multiplied by unit(), the units one frame covers. Cover opacity, text pulse and pending
 * notices pass from room to room through the global state(), which is why many tests set or read
 * it directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "frame/asset_registry.h"
#include "frame/graphic_loader.h"
#include "frame/loading_screen.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/owner.h"
#include "frame/preload_lists.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/toasts.h"
#include "platform/assets.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "tests/frame/widget_room.h"
#include "tests/support/test_env.h"

namespace {

using frame::objLoadingDisplay;
using frame::state;

// A screen controller that logs every command it gets ("room:command") and
// follows the room-change protocol: a cover on entry, the pre-loader, 20
// units after "mnGraphLoaded" the lift and "mnMain"; "mnGoNext" leaves for
// the room named in `next_room`.
class CoverTestController : public frame::Owner {
 public:
  ZL_KIND(CoverTestController)
  static inline std::vector<std::string> log;
  // Static like the log, because each room builds its own controller and both values must outlast
  // the change between them.
  static inline std::string next_room;
  plat::InstanceId cover = plat::kNoone;

  // The controller passes its own id so that the pre-loader knows whom to answer, and keeps the
  // cover's id to lift it later.
  void on_create() override { cover = frame::loading_screen_enter(id); }
  void on_user_event(int n) override {
    // Commands arrive as user event 10 with their text in valueReturn; other events are not
    // commands and stay out of the log.
    if (n != 10) return;
    const std::string cmd = valueReturn.str();
    log.push_back(plat::rt().room_name() + ":" + cmd);
    if (cmd == "mnGraphLoaded") {
      // The lift is put off to on_alarm, so the room stays hidden for another 20 units after its
      // graphics are reported loaded.
      frame::set_alarm(id, 0, 20, frame::kAlarmEventFamily, 0, "");
    } else if (cmd == "mnGoNext") {
      frame::flush_memory();
      plat::rt().goto_room(next_room);
    }
  }
  void on_alarm(int timer) override {
    if (timer != 0) return;
    // The handle is cleared as soon as the lift is asked for, although the cover still needs time
    // to fade. The room change test reads a set handle as "must be fully opaque", so keeping it
    // would fail during the fade. Setting ok ends the blocked state before the controller sends
    // itself "mnMain", which lands in the log like any other command.
    frame::loading_screen_lift(cover);
    cover = plat::kNoone;
    ok = 1;
    send_command("mnMain");
  }
};

// Reads the pulse of a cover as the room ends (after the cover saved it).
class PulseProbe : public plat::Instance {
 public:
  plat::InstanceId cover = plat::kNoone;
  // Kept past the room, which frees the probe.
  static inline double pulse = -1;
  static inline bool rising = false;
  void on_room_end() override {
    // If the cover is already gone, pulse keeps its -1 and the test's range check reports it.
    if (const auto* c = plat::rt().get<objLoadingDisplay>(cover)) {
      pulse = c->image_alpha2;
      rising = c->pulse_rising();
    }
  }
};

// An owner that only logs what it is told.
class Listener : public frame::Owner {
 public:
  std::vector<std::string> got;
  void on_user_event(int n) override {
    if (n == 10) got.push_back(valueReturn.str());
  }
};

plat::PlacedInstance placed(const char* kind) {
  plat::PlacedInstance p;
  p.kind = kind;
  return p;
}

// Builds a room that behaves like a real screen: the controller raises a cover when it is created,
// and the status bar listed ahead of it gives the cover its depth of -9999.
void add_screen_room(const std::string& name) {
  plat::RoomDef r;
  r.name = name;
  r.width = 1000;
  r.height = 240;
  for (const char* kind : {"Resizer", "objMenuBar", "CoverTestController"}) r.instances.push_back(placed(kind));
  plat::room_add(r);
}

// With no controller in the room, a cover exists here just when the test creates one, so its
// opacity and timing can be set up by hand.
void add_bare_room(const std::string& name) {
  plat::RoomDef r;
  r.name = name;
  r.width = 1000;
  r.height = 240;
  r.instances.push_back(placed("Resizer"));
  plat::room_add(r);
}

class LoadingScreen : public testroom::WidgetRoom {
 protected:
  void SetUp() override {
    WidgetRoom::SetUp();
    // The rooms name their instances by string, so these kinds have to be registered before a room
    // that places them is started.
    plat::kind_register<frame::Resizer>();
    plat::kind_register<frame::objMenuBar>();
    plat::kind_register<CoverTestController>();
    // The log is static and would otherwise still hold the commands of the previous test or frame
    // rate.
    CoverTestController::log.clear();
  }
  objLoadingDisplay* cover() { return rt.first<objLoadingDisplay>(); }
};

TEST_P(LoadingScreen, ARoomChangeHappensBehindTheCoverAndEndsInMainInTheNextRoom) {
  add_screen_room("rmCoverA");
  add_screen_room("rmCoverB");
  CoverTestController::next_room = "rmCoverB";
  rt.start_room("rmCoverA");
  auto* ctrl = rt.first<CoverTestController>();
  ASSERT_NE(ctrl, nullptr);
  // frames_until gives the number of frames it took; the checks treat a negative result as a
  // condition that never came true.
  ASSERT_GE(frames_until([&] { return cover() == nullptr; }), 0);
  EXPECT_EQ(state().image_alpha_loading_bg, 0);
  EXPECT_EQ(state().loading_depth, -9999);  // the room has a status bar

  frames(7);
  frame::loading_screen_leave(ctrl->id, "mnGoNext");
  // Leaving blocks the controller at once, while "mnGoNext" comes only after the cover has closed
  // and waited.
  EXPECT_EQ(ctrl->ok, 0);
  EXPECT_EQ(cover()->depth, -9999);
  // From clear: about 10 units of fade-in, one frame to be ready, 30 units.
  const int to_change = frames_until([&] { return rt.room_name() == "rmCoverB"; });
  ASSERT_GT(to_change, 0);
  EXPECT_GE(to_change * unit(), 41);
  // The margin is in frames because each phase can end only on a frame. At 20 frames per second a
  // frame is 3 units, so the change must fall between 41 and 47 units.
  EXPECT_LE(to_change * unit(), 41 + 2 * unit());

  // The new room starts opaque, with the pulse where the old cover left it.
  ASSERT_NE(cover(), nullptr);
  EXPECT_EQ(cover()->image_alpha, 1);
  EXPECT_EQ(cover()->image_alpha2, state().image_alpha_loading);
  EXPECT_EQ(state().create_load_screen, 1);
  // Seen only through the opaque cover until the controller lifts it.
  const int lifted = frames_until([&] {
    const objLoadingDisplay* c = cover();
    if (rt.first<CoverTestController>()->cover != plat::kNoone) {
      EXPECT_EQ(c ? c->image_alpha : 0, 1);
    }
    return c == nullptr;
  });
  ASSERT_GT(lifted, 0);
  EXPECT_EQ(state().image_alpha_loading_bg, 0);
  EXPECT_EQ(state().create_load_screen, 0);
  // The room name in front shows where a command was received: "mnGoNext" is still answered in the
  // first room, and the second room then goes through its own load and lift.
  const std::vector<std::string> expected = {"rmCoverA:mnGraphLoaded", "rmCoverA:mnMain", "rmCoverA:mnGoNext",
                                             "rmCoverB:mnGraphLoaded", "rmCoverB:mnMain"};
  EXPECT_EQ(CoverTestController::log, expected);
}

TEST_P(LoadingScreen, ACoverIsReadyAtOnceWhenOpaqueAndFadesInWhenClear) {
  add_bare_room("rmCoverBare");
  const struct {
    double start_alpha;
    double fade_units;  // until opaque
  } cases[] = {{1, 0}, {0, 10}};
  for (const auto& c : cases) {
    rt.start_room("rmCoverBare");
    auto* owner = rt.create<Listener>(0, 0);
    // This has to be set before the cover is made, since the cover takes its starting opacity from
    // it.
    state().image_alpha_loading_bg = c.start_alpha;
    objLoadingDisplay* cv = frame::loading_screen_leave(owner->id, "mnGo");
    const int ready_at = frames_until([&] { return cv->ready == 1; });
    // One frame is taken off because the cover becomes ready in the frame after it turns opaque.
    // With 3-unit frames a 10-unit fade needs four frames, so ready in the fifth gives 12, within
    // the one-frame tolerance.
    EXPECT_NEAR((ready_at - 1) * unit(), c.fade_units, unit()) << c.start_alpha;
    EXPECT_EQ(state().image_alpha_loading_bg, 1);
    EXPECT_TRUE(owner->got.empty());
    // The 30 units are counted from the moment the cover is ready, so they come out the same for
    // both starting opacities.
    const int answered = frames_until([&] { return !owner->got.empty(); });
    EXPECT_NEAR(answered * unit(), 30, unit()) << c.start_alpha;
    EXPECT_EQ(owner->got, std::vector<std::string>{"mnGo"});
    frames(60);
    EXPECT_EQ(cover(), cv);  // a call-back leaves the cover up, opaque
    EXPECT_EQ(cv->image_alpha, 1);
  }
}

TEST_P(LoadingScreen, AFadeOutWaitsForTheFadeInAndTakesTwentyUnits) {
  add_bare_room("rmCoverBare");
  rt.start_room("rmCoverBare");
  state().image_alpha_loading_bg = 0;
  objLoadingDisplay* cv = frame::loading_screen_new();
  // Asked for while the cover is still clear, so a fade-out that started at once would never let
  // it reach 1.
  cv->fade_out();
  double highest = 0;
  bool fell_before_opaque = false;
  const int gone = frames_until([&] {
    // This test must come first: once the cover is gone, cv points to a freed instance and must
    // not be read.
    if (cover() == nullptr) return true;
    // The comparison uses the peak of the earlier frames, so it has to run before the peak is
    // updated. A drop counts as wrong only while that peak is below 1.
    if (cv->image_alpha < highest && highest < 1) fell_before_opaque = true;
    highest = std::max(highest, cv->image_alpha);
    return false;
  });
  EXPECT_FALSE(fell_before_opaque);
  EXPECT_EQ(highest, 1);
  // 10 units in, one frame ready, 20 units out, one frame to find it clear.
  EXPECT_NEAR(gone * unit(), 30, 3 * unit());
  EXPECT_EQ(state().image_alpha_loading_bg, 0);
}

TEST_P(LoadingScreen, ACoverWhoseOwnerIsGoneLiftsItselfInsteadOfStayingUp) {
  add_bare_room("rmCoverBare");
  rt.start_room("rmCoverBare");
  auto* owner = rt.create<Listener>(0, 0);
  objLoadingDisplay* cv = frame::loading_screen_leave(owner->id, "mnGo");
  frames(3);
  // The owner goes while its command is still pending, so there will be nobody to receive "mnGo"
  // or to lift the cover.
  rt.destroy(owner);
  const int gone = frames_until([&] { return cover() == nullptr; });
  ASSERT_GT(gone, 0);
  // It closes as a normal change ends: 30 units of waiting, 20 of fade-out.
  EXPECT_GE(gone * unit(), 45);
  EXPECT_EQ(state().image_alpha_loading_bg, 0);
  (void)cv;
}

TEST_P(LoadingScreen, ARoomEnteredWithoutTheFlagGetsNoCoverButThePreLoaderStillAnswers) {
  add_bare_room("rmCoverBare");
  rt.start_room("rmCoverBare");
  auto* owner = rt.create<Listener>(0, 0);
  state().create_load_screen = 0;
  // Entering without the flag returns kNoone instead of a cover id, but it must still start the
  // pre-loader, or the controller would wait for "mnGraphLoaded" forever.
  EXPECT_EQ(frame::loading_screen_enter(owner->id), plat::kNoone);
  EXPECT_EQ(cover(), nullptr);
  // Three frames, whatever the frame rate.
  frames(2);
  EXPECT_TRUE(owner->got.empty());
  frames(1);
  EXPECT_EQ(owner->got, std::vector<std::string>{"mnGraphLoaded"});
  EXPECT_FALSE(rt.any<frame::objGraphicLoader>());
}

TEST_P(LoadingScreen, APreLoaderAnswersNobodyWithoutAnOwnerOrWithNone) {
  add_bare_room("rmCoverBare");
  const struct {
    bool owner_alive;
    const char* command;
    bool answers;
  } cases[] = {{true, "mnGraphLoaded", true}, {true, "none", false}, {false, "mnGraphLoaded", false}};
  for (const auto& c : cases) {
    rt.start_room("rmCoverBare");
    auto* owner = rt.create<Listener>(0, 0);
    frame::objGraphicLoader* loader = frame::load_graphics(owner->id);
    // Replaces the command the pre-loader was created with. The text "none" stands for no answer,
    // even when the owner is alive.
    loader->valueReturn = plat::Value(c.command);
    // The owner may be destroyed on the next line, so later checks go through its id.
    const plat::InstanceId owner_id = owner->id;
    if (!c.owner_alive) rt.destroy(owner);
    frames(3);
    EXPECT_FALSE(rt.any<frame::objGraphicLoader>()) << c.command;
    if (c.owner_alive) {
      EXPECT_EQ(rt.get<Listener>(owner_id)->got.size(), c.answers ? 1u : 0u) << c.command;
    }
  }
}

TEST_P(LoadingScreen, TheTextPulseCarriesIntoTheNextCover) {
  add_bare_room("rmCoverBare");
  rt.start_room("rmCoverBare");
  // Both values are set before the cover exists, as if an earlier cover had left them: the opacity
  // of the text and the direction it was moving in.
  state().image_alpha_loading = 0.7;
  state().alarm_loading = 3;  // falling
  objLoadingDisplay* cv = frame::loading_screen_new();
  EXPECT_EQ(cv->image_alpha2, 0.7);
  frames(1);
  // The text loses 0.05 per unit, so one frame takes it from 0.7 to 0.65 at 60 frames per second
  // and to 0.55 at 20.
  EXPECT_NEAR(cv->image_alpha2, 0.7 - 0.05 * unit(), 1e-9);
  EXPECT_FALSE(cv->pulse_rising());
  // It breathes between 0.4 and 1.
  double low = 1, high = 0;
  // A sweep between the limits covers 0.6, or 12 units at 0.05 each, so 200 frames pass both
  // limits at either rate.
  for (int i = 0; i < 200; ++i) {
    frames(1);
    low = std::min(low, cv->image_alpha2);
    high = std::max(high, cv->image_alpha2);
  }
  EXPECT_NEAR(low, 0.4, 1e-9);
  EXPECT_NEAR(high, 1, 1e-9);
  // No real opacity is negative, so -1 tells a probe that never read the cover from one that did.
  PulseProbe::pulse = -1;
  rt.create<PulseProbe>(0, 0)->cover = cv->id;
  add_bare_room("rmCoverNext");
  rt.goto_room("rmCoverNext");
  frames(1);
  ASSERT_GE(PulseProbe::pulse, 0);
  EXPECT_EQ(state().image_alpha_loading, PulseProbe::pulse);
  objLoadingDisplay* next = frame::loading_screen_new();
  EXPECT_EQ(next->image_alpha2, PulseProbe::pulse);
  EXPECT_EQ(next->pulse_rising(), PulseProbe::rising);
}

TEST_P(LoadingScreen, TheWarningsAndStartRoomsShowLessOfTheCover) {
  // The warnings room drops the emblem but keeps the text, the start room does the opposite, and
  // any other room shows both.
  const struct {
    const char* room;
    int emblem;
    bool text;
  } cases[] = {{"rm_Warnings", 0, true}, {"rmInit", 1, false}, {"rmCoverBare", 1, true}};
  for (const auto& c : cases) {
    add_bare_room(c.room);
    rt.start_room(c.room);
    const objLoadingDisplay* cv = frame::loading_screen_new();
    EXPECT_EQ(cv->draw_loading_icon, c.emblem) << c.room;
    EXPECT_EQ(!cv->str_load.empty(), c.text) << c.room;
    if (c.text) {
      EXPECT_EQ(cv->str_load, "????...") << c.room;  // no UI texts loaded here
    }
  }
}

// A notice made in the frame that leaves the room (a save that failed just
// before the next room is entered) is not lost with the room: the next room
// shows it once its cover is gone, and a notice already seen is not shown
// again.
TEST_P(LoadingScreen, ANoticeMadeAsTheRoomChangesShowsOnceTheNextRoomIsUncovered) {
  add_screen_room("rmCoverA");
  add_screen_room("rmCoverB");
  rt.start_room("rmCoverA");
  ASSERT_GE(frames_until([&] { return cover() == nullptr; }), 0);
  auto notices = [&] {
    std::vector<std::string> texts;
    rt.each<frame::objFloatingInfo>([&](frame::objFloatingInfo& t) { texts.push_back(t.str); });
    return texts;
  };

  // Both texts are made just before the same room change, so the one difference between them is
  // that a notice is carried over and a toast ends with its room.
  frame::floating_notice_new("not saved", 0xFF0000);
  frame::floating_text_new(10, 10, "an ordinary toast", nullptr, nullptr, 0xFFFFFF);
  rt.goto_room("rmCoverB");
  ASSERT_GE(frames_until([&] { return rt.room_name() == "rmCoverB"; }), 0);
  const int uncovered = frames_until([&] {
    if (cover()) {
      EXPECT_TRUE(notices().empty()) << "nothing shows under the cover";
    }
    return cover() == nullptr;
  });
  ASSERT_GT(uncovered, 0);
  // One more frame is allowed after the cover has gone for the carried notice to be created.
  frames(1);
  EXPECT_EQ(notices(), std::vector<std::string>{"not saved"}) << "the notice, not the ordinary toast";
  ASSERT_GE(frames_until([&] { return notices().empty(); }), 0) << "it fades out as any toast";
  // Showing the notice must also take it off the carried list, or the return to the first room
  // below would bring it up again.
  EXPECT_TRUE(state().carried_notices.empty());

  // Seen, so the next room does not show it again.
  rt.goto_room("rmCoverA");
  ASSERT_GE(frames_until([&] { return rt.room_name() == "rmCoverA"; }), 0);
  ASSERT_GE(frames_until([&] { return cover() == nullptr; }), 0);
  frames(5);
  EXPECT_TRUE(notices().empty());
}

// A unit is one frame at 60 frames per second and a third of a frame at 20, so a delay counted in
// frames by mistake would show up at the lower rate.
INSTANTIATE_TEST_SUITE_P(AtFrameRates, LoadingScreen, ::testing::Values(60, 20));

// --- The pre-loader's lists -------------------------------------------------------------

TEST(PreloadLists, RoomsAddTheirOwnImagesToTheCommonOnesExceptTheBattle) {
  const auto distinct = [](const std::vector<std::string>& names) {
    return std::set<std::string>(names.begin(), names.end()).size();
  };
  // 76 interface images, one of them named twice.
  const auto common = frame::preload_images("rm_Somewhere", "");
  EXPECT_EQ(common.size(), 76u);
  EXPECT_EQ(distinct(common), 75u);
  const struct {
    const char* room;
    // Total and distinct counts differ where a room's own list repeats a name: rm_Map1 adds nine
    // entries but eight different images.
    size_t extra, extra_distinct;
  } cases[] = {{"rm_Refuge", 4, 4}, {"rm_Map1", 9, 8}, {"rm_GereratedLevel", 19, 19}, {"rm_Store", 8, 8},
               {"rm_Other", 0, 0}};
  for (const auto& c : cases) {
    const auto images = frame::preload_images(c.room, "spr_home_thumb_b");
    ASSERT_EQ(images.size(), common.size() + c.extra) << c.room;
    EXPECT_TRUE(std::equal(common.begin(), common.end(), images.begin())) << c.room << ": the common ones first";
    const std::vector<std::string> extras(images.begin() + static_cast<long>(common.size()), images.end());
    EXPECT_EQ(distinct(extras), c.extra_distinct) << c.room;
    EXPECT_EQ(frame::preload_fonts(c.room).size(), 9u);
  }
  const auto home = frame::preload_images("rm_Refuge", "spr_home_thumb_b");
  EXPECT_EQ(home.back(), "spr_home_thumb_b");
  // The battle room gets nothing at all, not even the common images and fonts.
  EXPECT_TRUE(frame::preload_images("rm_Battle", "x").empty());
  EXPECT_TRUE(frame::preload_fonts("rm_Battle").empty());
}

TEST(PreloadLists, EveryListedImageIsInTheGamesSpriteManifest) {
  const std::string manifest = testenv::game_dir() + "assets/sprites/sprites.json";
  // The manifest is generated, so a checkout without it skips the test instead of failing.
  if (!std::filesystem::exists(manifest)) GTEST_SKIP() << "no generated sprites in " << manifest;
  ASSERT_TRUE(plat::assets_load_manifests());
  const std::set<std::string> known = [] {
    const auto names = plat::sprite_names();
    return std::set<std::string>(names.begin(), names.end());
  }();
  for (const char* room : {"rm_Refuge", "rm_Map1", "rm_GereratedLevel", "rm_Store"})
    for (const std::string& name : frame::preload_images(room, "spr_home_thumb_a"))
      EXPECT_TRUE(known.count(name)) << room << ": " << name;
}

TEST(PreloadLists, TheHomeDrawsTheActiveStylesThumbnail) {
  frame::reset_state();
  plat::Runtime rt;
  plat::RoomDef r;
  r.name = "rm_Refuge";
  plat::room_add(r);
  rt.start_room("rm_Refuge");
  const int thumb_b = frame::sprite_id("spr_home_thumb_b");
  ASSERT_GE(thumb_b, 0);
  // The source is a global callback, so it is cleared again right after the pre-loader has been
  // made and before any check can end the test.
  frame::set_home_thumbnail_source([thumb_b] { return thumb_b; });
  frame::objGraphicLoader* loader = frame::load_graphics(plat::kNoone);
  frame::set_home_thumbnail_source(nullptr);
  // 76 common images plus the four of rm_Refuge, the thumbnail among them; the common name listed
  // twice is counted twice.
  EXPECT_EQ(loader->sprites, 80);
  EXPECT_EQ(loader->fonts, 9);
  EXPECT_EQ(loader->command(), "mnGraphLoaded");
}

}  // namespace
