// The shop's keeper and his scenes: which greeting a visit opens with, the
// lines and poses of a scene and its answer, the intro's hops, blinking,
// quips after a tap or a purchase, and the shop's sparkles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "creatures/player.h"
#include "frame/obj_alarm.h"
#include "frame/owner.h"
#include "frame/talk_box.h"
#include "frame/toasts.h"
#include "frame/ui_text.h"
#include "home/croco_scene.h"
#include "home/croco_trader.h"
#include "home/shop_sparks.h"
#include "home/store_trader.h"
#include "battle/fx_dust.h"
#include "platform/assets.h"
#include "platform/datetime.h"
#include "platform/random.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/state.h"
#include "tests/frame/widget_room.h"
#include "tests/support/english_texts.h"

namespace {

using home::CrocoTrader;
using home::ShopScene;

double at(int y, int mo, int d, int h, int mi) { return plat::datetime_create(y, mo, d, h, mi, 0); }

// 3 January 2026 is a Saturday, 31 October 2026 a Saturday too, 1
// November 2026 a Sunday.
TEST(ShopGetScene, IntroThenTheGreetingOfTheDayThenTheStandardOne) {
  const struct Case {
    const char* what;
    double local;
    bool welcome;
    double last_day;
    ShopScene want;
  } cases[] = {
      {"a new game", at(2026, 1, 3, 12, 0), false, 0, ShopScene::Intro},
      {"the intro seen, no greeting yet", at(2026, 1, 3, 12, 0), true, 0, ShopScene::Saturday},
      {"the day's greeting played", at(2026, 1, 3, 12, 0), true, 3, ShopScene::Standard},
      {"a recorded day keeps only its whole part", at(2026, 1, 3, 12, 0), true, 3.75, ShopScene::Standard},
      {"before 06:00 it is still the day before", at(2026, 1, 3, 5, 59), true, 0, ShopScene::Friday},
      {"a day later", at(2026, 1, 4, 6, 0), true, 3, ShopScene::Sunday},
      {"Monday", at(2026, 1, 5, 9, 0), true, 4, ShopScene::Monday},
      {"Tuesday", at(2026, 1, 6, 9, 0), true, 4, ShopScene::Tuesday},
      {"Wednesday", at(2026, 1, 7, 9, 0), true, 4, ShopScene::Wednesday},
      {"Thursday", at(2026, 1, 8, 9, 0), true, 4, ShopScene::Thursday},
      {"31 October whatever the weekday", at(2026, 10, 31, 12, 0), true, 0, ShopScene::Halloween},
      {"31 October also at 05:59 on 1 November", at(2026, 11, 1, 5, 59), true, 0, ShopScene::Halloween},
      {"1 November from 06:00", at(2026, 11, 1, 6, 0), true, 0, ShopScene::Sunday},
      {"a year later on the same day of the year", at(2027, 1, 3, 12, 0), true, 3, ShopScene::Standard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(home::shop_get_scene(home::shop_game_day(c.local), c.welcome, c.last_day), c.want);
  }
}

TEST(TraderQuips, KeysByRoll) {
  const struct {
    double r;
    const char* thanks;
    const char* tap;
  } cases[] = {{0, "t_croco13", "t_croco38"}, {0.5, "t_croco16", "t_croco42"}, {0.989, "t_croco19", "t_croco46"}};
  for (const auto& c : cases) {
    EXPECT_EQ(home::thanks_quip_key(c.r), c.thanks) << c.r;
    EXPECT_EQ(home::tap_quip_key(c.r), c.tap) << c.r;
  }
}

TEST(ShopSparks, SlowSparksStayLonger) {
  const struct {
    double s, units;
  } cases[] = {{0.3, 114}, {0.5, 90}, {0.65, 72}, {0.699, 67}};
  for (const auto& c : cases) EXPECT_EQ(home::spark_stay_units(c.s), c.units) << c.s;
}

// A shop controller stand-in: it keeps the commands it was sent.
class FakeShop : public frame::Owner {
 public:
  ZL_KIND(FakeShop)
  std::vector<std::string> commands;
  void on_user_event(int n) override {
    if (n == 10) commands.push_back(valueReturn.str());
  }
};

class TraderRoom : public testroom::WidgetRoom {
 protected:
  void SetUp() override {
    WidgetRoom::SetUp();
    plat::assets_load_manifests();
    testenv::load_english_texts();
    plat::random_reset_all(3);
    startup::state().last_shop_day = 0;
    startup::control_var_set(startup::flags::kShopWelcome, plat::Value(0));
    enter_room("rm_trader_test");
    shop = rt.create<FakeShop>(0, 0);
  }
  int frames_of(double n) const { return static_cast<int>(std::ceil(n / unit() - 1e-9)); }
  void units(double n) { frames(frames_of(n)); }
  void tap_screen() {
    rt.input().pointer_press(0, 10, 10);
    frames(1);
    rt.input().pointer_release(0, 10, 10);
    frames(1);
  }
  CrocoTrader* keeper(const home::StoreTrader& t) { return rt.get<CrocoTrader>(t.trader()); }

  // What a scene showed: each line's text and the picture shown with it.
  struct Played {
    std::vector<std::string> lines;
    std::vector<bool> happy;
  };
  // Taps through the talk until the shop has its answer.
  Played play_through(CrocoTrader* t) {
    Played p;
    const size_t answered = shop->commands.size();
    for (int i = 0; i < 6000 && shop->commands.size() == answered; ++i) {
      frames(1);
      auto* box = rt.first<frame::TextLog>();
      if (!box || box->ok != 1) continue;
      if (p.lines.empty() || p.lines.back() != box->current_string) {
        p.lines.push_back(box->current_string);
        p.happy.push_back(t->sprite_index == t->sp_happy);
      }
      tap_screen();
    }
    return p;
  }
  static std::vector<std::string> texts(const std::vector<const char*>& keys, int named) {
    std::vector<std::string> out;
    for (size_t i = 0; i < keys.size(); ++i) {
      std::string s = frame::system_string_get(keys[i]);
      if (static_cast<int>(i) == named) s = frame::replace_all(s, "%RESCUERNAME%", creatures::player_rescuer());
      out.push_back(s);
    }
    return out;
  }
  FakeShop* shop = nullptr;
};

// Three visits on one Saturday: the intro (which sets "shop_welcome" and
// records no day), the Saturday greeting (which records the day), then the
// standard one; each answers the shop once, with its lines and pictures.
TEST_P(TraderRoom, ThreeVisitsOnOneDay) {
  const double saturday = at(2026, 1, 3, 12, 0);
  const struct Visit {
    ShopScene scene;
    std::vector<const char*> keys;
    int named;
    std::vector<bool> happy;
    double day_after;
  } visits[] = {
      {ShopScene::Intro,
       {"t_croco1", "t_croco2", "t_croco3", "t_croco4", "t_croco5", "t_croco6", "t_croco7"},
       6,
       {true, false, false, false, false, true, false},
       0},
      {ShopScene::Saturday, {"t_croco20", "t_croco21", "t_croco22"}, 2, {false, true, false}, 3},
      {ShopScene::Standard, {"t_croco8"}, 0, {true}, 3},
  };
  for (const Visit& v : visits) {
    SCOPED_TRACE(static_cast<int>(v.scene));
    shop->commands.clear();
    home::StoreTrader trader = home::StoreTrader::create(shop->id, 427, 120, saturday);
    EXPECT_EQ(trader.scene_played(), -1);
    EXPECT_EQ(trader.greet(), v.scene);
    EXPECT_EQ(trader.scene_played(), static_cast<int>(v.scene));
    const Played p = play_through(keeper(trader));
    EXPECT_EQ(p.lines, texts(v.keys, v.named));
    EXPECT_EQ(p.happy, v.happy);
    EXPECT_EQ(shop->commands, std::vector<std::string>{home::kGreetingAnswer});
    EXPECT_EQ(startup::control_var_get(startup::flags::kShopWelcome, plat::Value(0)).real(), 1);
    EXPECT_EQ(startup::state().last_shop_day, v.day_after);
    frames(5);
    EXPECT_FALSE(rt.any<home::objCrocoScene>());
    rt.destroy(trader.trader());
  }
}

// The goodbye answers "mnExitRoom" and leaves the trader happy, mouth shut.
TEST_P(TraderRoom, TheGoodbyeKeepsTheHappyPicture) {
  home::StoreTrader trader = home::StoreTrader::create(shop->id, 427, 120, at(2026, 1, 3, 12, 0));
  trader.say_goodbye();
  const Played p = play_through(keeper(trader));
  EXPECT_EQ(p.lines, texts({"t_croco9"}, -1));
  EXPECT_EQ(shop->commands, std::vector<std::string>{home::kGoodbyeAnswer});
  EXPECT_EQ(keeper(trader)->sprite_index, keeper(trader)->sp_happy);
  EXPECT_EQ(keeper(trader)->image_index, 1);
  EXPECT_EQ(startup::state().last_shop_day, 0) << "the goodbye records no day";
}

// The intro: the back view 64 left of the start with six puffs, then jumps
// at 60, 110, 160, 210 and 260 units to +72, -32, +32, -64 and 0, each with
// six puffs, and the front view at 370.
TEST_P(TraderRoom, TheIntroHopsAboutBeforeItTalks) {
  home::StoreTrader trader = home::StoreTrader::create(shop->id, 400, 120, at(2026, 1, 3, 12, 0));
  CrocoTrader* t = keeper(trader);
  ASSERT_EQ(trader.greet(), ShopScene::Intro);
  EXPECT_EQ(t->x, 336);
  EXPECT_EQ(t->sprite_index, t->sp_back);
  EXPECT_EQ(rt.count<battle::FX_Dust>(), 6);
  std::vector<std::pair<double, double>> moves;  // (unit, offset)
  double last_x = t->x;
  int flips = 0;
  double last_scale = t->image_xscale;
  for (int i = 1; i <= frames_of(369); ++i) {
    frames(1);
    if (t->x != last_x) moves.emplace_back(std::round(i * unit()), t->x - 400);
    flips += t->image_xscale != last_scale;
    last_x = t->x;
    last_scale = t->image_xscale;
  }
  const std::vector<std::pair<double, double>> want = {{60, 72}, {110, -32}, {160, 32}, {210, -64}, {260, 0}};
  ASSERT_EQ(moves.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_NEAR(moves[k].first, want[k].first, unit());
    EXPECT_EQ(moves[k].second, want[k].second);
  }
  EXPECT_GE(flips, 20) << "a flip every 10 units from 20 to 310";
  EXPECT_EQ(t->sprite_index, t->sp_back);
  EXPECT_FALSE(rt.any<frame::TextLog>());
  units(2);
  EXPECT_EQ(t->sprite_index, t->sp_normal);
  EXPECT_GT(t->image_xscale, 0);
}

// A tap gives a quip and a 90-unit smile only while the shop takes input,
// outside the home styles tab, with no quip floating and no drag started.
TEST_P(TraderRoom, ATapGivesAQuipOnlyWhenTheShopTakesIt) {
  const struct Case {
    const char* what;
    int ok, tab;
    bool floating, drag;
    bool quip;
  } cases[] = {
      {"browsing items", 1, 0, false, false, true},
      {"browsing decorations", 1, 1, false, false, true},
      {"the home styles tab", 1, 2, false, false, false},
      {"the shop busy", 0, 0, false, false, false},
      {"a quip floating", 1, 0, true, false, false},
      {"a list drag started", 1, 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    home::StoreTrader trader = home::StoreTrader::create(shop->id, 200, 150, at(2026, 1, 3, 12, 0));
    CrocoTrader* t = keeper(trader);
    shop->ok = c.ok;
    trader.on_tab(c.tab);
    if (c.floating) frame::floating_text_new(100, 100, "hi", nullptr, nullptr, 0xFFFFFF);
    const int toasts = rt.count<frame::objFloatingInfo>();
    const plat::Instance::Box b = t->bbox();
    const double px = (b.left + b.right) / 2, py = (b.top + b.bottom) / 2;
    press_at(px, py);
    if (c.drag) trader.on_drag_start();
    release_at(px, py);
    EXPECT_EQ(rt.count<frame::objFloatingInfo>() - toasts, c.quip ? 1 : 0);
    EXPECT_EQ(t->smiling, c.quip);
    if (c.quip) {
      const std::string said = rt.first<frame::objFloatingInfo>()->str;
      bool known = false;
      for (int k = 38; k <= 46; ++k) known = known || said == frame::system_string_get("t_croco" + std::to_string(k));
      EXPECT_TRUE(known) << said;
      EXPECT_EQ(t->sprite_index, t->sp_eyes);
      EXPECT_EQ(t->image_index, 0);
      units(80);
      EXPECT_TRUE(t->smiling) << "90 units of smile";
      units(12);
      EXPECT_FALSE(t->smiling);
      EXPECT_EQ(t->sprite_index, t->sp_normal);
    }
    rt.destroy(t);
    rt.each<frame::objFloatingInfo>([this](frame::objFloatingInfo& f) { rt.destroy(&f); });
  }
}

// After an item or a decoration piece a thank-you quip and a smile; after
// a home style nothing.
TEST_P(TraderRoom, APurchaseIsThankedUnlessAHomeStyle) {
  for (const bool home_style : {false, true}) {
    SCOPED_TRACE(home_style ? "home style" : "item");
    home::StoreTrader trader = home::StoreTrader::create(shop->id, 200, 150, at(2026, 1, 3, 12, 0));
    trader.on_item_bought(home_style);
    const auto* toast = rt.first<frame::objFloatingInfo>();
    EXPECT_EQ(toast != nullptr, !home_style);
    EXPECT_EQ(keeper(trader)->smiling, !home_style);
    if (toast) {
      bool known = false;
      for (int k = 13; k <= 19; ++k) known = known || toast->str == frame::system_string_get("t_croco" + std::to_string(k));
      EXPECT_TRUE(known) << toast->str;
      EXPECT_NE(toast->icon_right, nullptr);
    }
    rt.destroy(trader.trader());
    rt.each<frame::objFloatingInfo>([this](frame::objFloatingInfo& f) { rt.destroy(&f); });
  }
}

// The first blink comes 30 to 150 units after he comes and lasts 5 units;
// a smiling trader does not blink.
TEST_P(TraderRoom, BlinksComeAfterThirtyToOneHundredFiftyUnits) {
  for (const bool smiling : {false, true}) {
    SCOPED_TRACE(smiling ? "smiling" : "idle");
    home::StoreTrader trader = home::StoreTrader::create(shop->id, 200, 150, at(2026, 1, 3, 12, 0));
    CrocoTrader* t = keeper(trader);
    t->smiling = smiling;
    double closed_at = -1, open_at = -1;
    for (int i = 1; i <= frames_of(160) && open_at < 0; ++i) {
      frames(1);
      if (closed_at < 0 && t->sprite_index == t->sp_eyes) closed_at = i * unit();
      if (closed_at >= 0 && t->sprite_index == t->sp_normal) open_at = i * unit();
    }
    if (smiling) {
      EXPECT_LT(closed_at, 0);
    } else {
      EXPECT_GE(closed_at, 30);
      EXPECT_LE(closed_at, 150 + unit());
      EXPECT_NEAR(open_at - closed_at, 5, unit());
    }
    rt.destroy(t);
  }
}

// An emitter keeps one spark at a time: the first 12 to 132 units after it
// comes; the spark fades in, stays, fades out and the next follows.
TEST_P(TraderRoom, AnEmitterKeepsOneSparkAtATime) {
  rt.create<home::ShopParticleGenerator>(100, 100);
  int most = 0, sparks_seen = 0;
  plat::InstanceId last = plat::kNoone;
  double first_at = -1;
  for (int i = 1; i <= frames_of(600); ++i) {
    frames(1);
    const int alive = rt.count<home::ParticleShopSpark>();
    most = std::max(most, alive);
    if (auto* s = rt.first<home::ParticleShopSpark>(); s && s->id != last) {
      last = s->id;
      ++sparks_seen;
      if (first_at < 0) first_at = i * unit();
    }
  }
  EXPECT_EQ(most, 1);
  EXPECT_GE(first_at, 12);
  EXPECT_LE(first_at, 133 + unit());
  EXPECT_GE(sparks_seen, 2);
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, TraderRoom, ::testing::Values(60, 20));

}  // namespace
