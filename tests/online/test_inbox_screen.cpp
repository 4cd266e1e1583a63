#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "creature_screens/hub_screen_openers.h"
#include "frame/toasts.h"
#include "gamedata/inventory_lists.h"
#include "online/inbox_links.h"
#include "online/notification_rows.h"
#include "platform/state_dump.h"
#include "tests/online/inbox_room.h"

namespace {

using online::NotificationScreen;
using online::RowMarker;

constexpr const char* kGift = R"({"n_attachments":1,"0_kind":-1,"0_id":5,"0_amount":3})";

class Inbox : public inboxtest::InboxRoom {
 protected:
  double row_y(int i) { return NotificationScreen::kFirstRowY + NotificationScreen::kRowStep * i; }
  void tap_row(NotificationScreen* s, int i) {
    frame::BotonList* b = s->row(i);
    ASSERT_NE(b, nullptr) << "row " << i;
    tap(b->gui_x, b->gui_y);
  }
  // Five server likes, oldest first.
  std::vector<int> five_likes() {
    std::vector<int> out;
    for (int i = 0; i < 5; ++i) out.push_back(add_server(online::kKindLike, 100 - i, 20 + i, "R" + std::to_string(i)));
    return out;
  }
  bool detail_ready(NotificationScreen* s) { return s->view() == NotificationScreen::View::Detail && s->ok == 1; }
  bool list_ready(NotificationScreen* s) { return s->view() == NotificationScreen::View::List && s->ok == 1; }
};

// Row 0 is the newest entry; each kind shows its texts, its avatar for a
// rival, the rematch marker while a lost battle's rematch is open, the
// gift marker, which wins, and the badge until the entry is read.
TEST_F(Inbox, RowsShowTheNewestFirstWithTheLookOfTheirKind) {
  const int like = add_server(online::kKindLike, 300);
  const int open_rematch = add_server(online::kKindBattleLost, 200);
  const int fought = add_server(online::kKindBattleLost, 150);
  put(fought, "_revenged", 1);
  put(fought, "_rival_avatar", 15);
  const int home_like = add_server(online::kKindHomeLike, 120);
  online::notification_new_unlocked();
  const int area = home_like + 1;
  const int gift = add_news("Festival gift", kGift);
  const int read_news = add_news("Old news");
  put(read_news, "_read", 1);
  const struct {
    int record;
    const char* main;
    const char* sub;
    int avatar;
    RowMarker marker;
    bool unread;
  } cases[] = {
      {read_news, "Old news", "News from the Rescuer Centre", -1, RowMarker::None, false},
      {gift, "Festival gift", "News from the Rescuer Centre", -1, RowMarker::Attachment, true},
      {area, "New area unlocked", "in Crater Valley", -1, RowMarker::None, true},
      {home_like, "New notification", nullptr, -1, RowMarker::None, true},
      {fought, "Your team was defeated", "against Rex", 0, RowMarker::None, true},
      {open_rematch, "Your team was defeated", "against Rex", 3, RowMarker::Rematch, true},
      {like, "A rescuer likes you!", "by Rex", 3, RowMarker::None, true},
  };
  NotificationScreen* s = open_inbox();
  ASSERT_EQ(s->entry_count(), 7);
  for (int i = 0; i < 7; ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.main);
    EXPECT_EQ(s->record_of_row(i), c.record);
    const online::RowLook look = online::row_look(c.record);
    EXPECT_EQ(look.main, c.main);
    if (c.sub) {
      EXPECT_EQ(look.sub, c.sub);
    }
    EXPECT_EQ(look.avatar, c.avatar);
    EXPECT_EQ(look.marker, c.marker);
    EXPECT_EQ(look.unread, c.unread);
  }
  // The built row carries the look.
  frame::BotonList* top = s->row(1);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->main_text, "Festival gift");
  EXPECT_EQ(top->mini_icon, plat::sprite("spr_attachment_marker"));
  EXPECT_EQ(top->notif_enabled, 1);
  EXPECT_EQ(s->row(0)->notif_enabled, 0);
}

// Five entries scroll from 0 to 128; the down arrow shows while the target
// is below 72 and the up arrow while it is above 48.
TEST_F(Inbox, FiveEntriesScrollFrom0To128) {
  five_likes();
  NotificationScreen* s = open_inbox();
  double& target = startup::state().notif_list_ydiff_real;
  const struct {
    double target;
    bool up, down;
  } arrows[] = {{0, false, true}, {48, false, true}, {49, true, true}, {71, true, true}, {72, true, false},
                {128, true, false}};
  for (const auto& a : arrows) {
    target = a.target;
    EXPECT_EQ(s->shows_up_arrow(), a.up) << a.target;
    EXPECT_EQ(s->shows_down_arrow(), a.down) << a.target;
  }
  target = 0;
  step(60);
  drag(cx(), 300, -400);
  EXPECT_EQ(target, 128) << "dragging up far scrolls to the last rows and no further";
  step(120);
  EXPECT_NEAR(startup::state().notif_list_ydiff, 128, 0.01) << "the drawn offset eases to the target";
  EXPECT_NE(s->row(4), nullptr) << "the last row is built once it comes into view";
  drag(cx(), 200, 400);
  EXPECT_EQ(target, 0);
  EXPECT_TRUE(cards.empty()) << "a drag opens no row";
}

// A press on the third row that moves 15 units fires it; one that moves
// 25 units scrolls instead and fires nothing.
TEST_F(Inbox, APressThatMovesPastTwentyUnitsScrollsInsteadOfOpening) {
  five_likes();
  const struct {
    double move;
    bool opens;
  } cases[] = {{15, true}, {25, false}};
  for (const auto& c : cases) {
    cards.clear();
    startup::state().notif_list_ydiff = startup::state().notif_list_ydiff_real = 0;
    NotificationScreen* s = open_inbox();
    drag(cx(), row_y(2), -c.move);
    EXPECT_EQ(cards.size(), c.opens ? 1u : 0u) << c.move;
    EXPECT_EQ(s->hidden(), c.opens) << c.move;
    clear_inbox(s);
  }
}

// A half-faded row below the clip limit scrolls into view as the third
// visible row: it is neither opened nor read, but the memory keeps it.
TEST_F(Inbox, AHalfFadedRowScrollsIntoViewInsteadOfOpening) {
  const std::vector<int> likes = five_likes();
  NotificationScreen* s = open_inbox();
  frame::BotonList* fourth = s->row(3);
  ASSERT_NE(fourth, nullptr);
  ASSERT_GT(fourth->alpha_factor_list, 0.05);
  ASSERT_LT(fourth->alpha_factor_list, 1);
  tap(cx(), fourth->gui_y - 4);
  EXPECT_TRUE(cards.empty());
  EXPECT_EQ(startup::state().notif_list_ydiff_real, 64);
  EXPECT_EQ(field(likes[1], "_read").number(), 0);
  EXPECT_EQ(frame::state().dg_noticicationScreen_last_return, "mnNotifSelection" + std::to_string(likes[1]));
}

// Closing marks read every record counted since the last close, the other
// tabs' ones included, answers the opener and forgets the memory; what
// came in after the recount stays unread.
TEST_F(Inbox, ClosingMarksReadWhatCameInSinceTheLastClose) {
  const int old_like = add_server(online::kKindLike, 500);
  put(old_like, "_read", 0);
  frame::zl_map_add(startup::state().notification_map, "last_read", 1);
  const int like = add_server(online::kKindLike, 60);
  online::notification_new_unlocked();
  const int area = like + 1;
  const int news = add_news("Hello");
  NotificationScreen* s = open_inbox();
  tap(cx() + NotificationScreen::kTabSlotsFrom + 2.5 * NotificationScreen::kTabSlot, 460);
  ASSERT_EQ(s->tab(), 2);
  ASSERT_EQ(s->entry_count(), 1);
  const int late = add_server(online::kKindBattleWon, 1);
  startup::state().notif_list_ydiff_real = 40;
  tap_button(button(s, "mnClose"));
  EXPECT_TRUE(s->closing());
  EXPECT_EQ(opener->got, std::vector<std::string>{"mnRestart"});
  EXPECT_EQ(frame::state().dg_noticicationScreen_last_return, "none");
  EXPECT_EQ(startup::state().notif_list_ydiff_real, 0);
  const struct {
    int record;
    double read;
  } cases[] = {{old_like, 0}, {like, 1}, {area, 1}, {news, 1}, {late, 0}};
  for (const auto& c : cases) EXPECT_EQ(field(c.record, "_read").number(), c.read) << c.record;
  EXPECT_EQ(frame::zl_map_find_int(startup::state().notification_map, "last_read", 0), 4);
}

// The tab bar's slots select the all, in-game and news lists.
TEST_F(Inbox, TheTabBarSelectsTheListShown) {
  add_server(online::kKindLike, 90);
  online::notification_new_unlocked();
  add_news("One");
  add_news("Two");
  NotificationScreen* s = open_inbox();
  const struct {
    double slot_x;  // from the first slot's left edge, in slots
    int tab, entries;
  } cases[] = {{1.5, 1, 1}, {2.95, 2, 2}, {0.05, 0, 4}, {2.5, 2, 2}, {1.01, 1, 1}};
  for (const auto& c : cases) {
    tap(cx() + NotificationScreen::kTabSlotsFrom + c.slot_x * NotificationScreen::kTabSlot, 460);
    EXPECT_EQ(s->tab(), c.tab) << c.slot_x;
    EXPECT_EQ(s->entry_count(), c.entries) << c.slot_x;
    ASSERT_TRUE(steps_until([&] { return rows_ready(*s); }));
  }
}

// A rival's entry opens the card with its rematch state and hides the
// inbox, which comes back when the card answers "mnShow".
TEST_F(Inbox, ARivalsEntryOpensTheCardWithItsRematchState) {
  const int open_rematch = add_server(online::kKindBattleLost, 90, 31);
  const int fought = add_server(online::kKindBattleLost, 80, 32);
  put(fought, "_revenged", 1);
  put(fought, "_revenge_status", 2);
  const int home_like = add_server(online::kKindHomeLike, 70, 33);
  const int like = add_server(online::kKindLike, 60, 34);
  const struct {
    int record;
    double rival;
    int enabled, revenged, status;
  } cases[] = {{like, 34, 0, 1, -1}, {home_like, 33, 0, 1, -1}, {fought, 32, 0, 1, 2}, {open_rematch, 31, 1, 0, -1}};
  NotificationScreen* s = open_inbox();
  for (int i = 0; i < 4; ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.record);
    cards.clear();
    if (i >= 3) {
      startup::state().notif_list_ydiff_real = 64;
      step(60);
    }
    tap(cx(), row_y(i) - startup::state().notif_list_ydiff);
    ASSERT_EQ(cards.size(), 1u);
    const online::CardOpening& o = cards[0];
    EXPECT_EQ(o.owner, s->id);
    EXPECT_EQ(o.answer, "mnShow");
    EXPECT_EQ(o.chara_kind, 1);
    EXPECT_EQ(o.chara_id, c.rival);
    EXPECT_EQ(o.id_player, plat::kNoone);
    EXPECT_EQ(o.notif_id, c.record);
    EXPECT_EQ(o.notif_battle_id, 40);
    EXPECT_EQ(o.battle_enabled, c.enabled);
    EXPECT_EQ(o.battle_is_revenged, c.revenged);
    EXPECT_EQ(o.battle_result_status, c.status);
    EXPECT_EQ(field(c.record, "_read").number(), 1);
    EXPECT_TRUE(s->hidden());
    EXPECT_EQ(s->ok, 0);
    step(15);
    EXPECT_EQ(s->row(0), nullptr) << "the rows go while the card is up";
    s->send_command("mnShow");
    ASSERT_TRUE(steps_until([&] { return list_ready(s) && rows_ready(*s); }));
  }
}

// An entry of a kind with neither a detail view nor a rival only becomes
// read.
TEST_F(Inbox, AnEntryWithoutAPresentationOrRivalOnlyBecomesRead) {
  const int odd = add_server(7, 60, -1);
  NotificationScreen* s = open_inbox();
  tap_row(s, 0);
  EXPECT_EQ(field(odd, "_read").number(), 1);
  EXPECT_TRUE(cards.empty());
  EXPECT_EQ(s->view(), NotificationScreen::View::List);
  EXPECT_FALSE(s->hidden());
}

// A news gift is labelled and taken once: 3 units of item 5, a floating
// text "x3", the field emptied; afterwards the row has no marker and the
// detail view shows the date and no take button.
TEST_F(Inbox, ANewsGiftIsTakenOnce) {
  const int news = add_news("Festival gift", kGift, "", 30);
  NotificationScreen* s = open_inbox();
  tap_row(s, 0);
  ASSERT_TRUE(steps_until([&] { return detail_ready(s) && button_ready(s, "mnPickAttach"); }));
  EXPECT_EQ(s->detail().header, "Festival gift");
  EXPECT_EQ(s->detail().body, "Body of Festival gift");
  EXPECT_EQ(s->detail().sender, "News from the Rescuer Centre");
  ASSERT_TRUE(s->offer().has_value());
  EXPECT_EQ(online::reward_look(*s->offer(), online::kNewsGiftStyle).text, "Shiny Pebble (x3)");
  EXPECT_EQ(button(s, "mnVisitLink"), nullptr) << "no link, no link button";

  tap_button(button(s, "mnPickAttach"));
  EXPECT_EQ(gamedata::inventory_item_get_units(5), 3);
  EXPECT_EQ(field(news, "_attachments").str(), "");
  EXPECT_FALSE(s->offer().has_value());
  const frame::objFloatingInfo* toast = rt.first<frame::objFloatingInfo>();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->str, "Shiny Pebble");
  EXPECT_EQ(toast->substr, "x3");
  s->send_command("mnPickAttach");
  EXPECT_EQ(gamedata::inventory_item_get_units(5), 3) << "taken only once";

  tap(cx(), 30);
  tap_button(button(s, "mnBack"));
  ASSERT_TRUE(steps_until([&] { return list_ready(s) && rows_ready(*s); }));
  EXPECT_EQ(s->row(0)->mini_icon, nullptr);
  tap_row(s, 0);
  ASSERT_TRUE(steps_until([&] { return detail_ready(s); }));
  step(30);
  EXPECT_FALSE(s->offer().has_value());
  EXPECT_EQ(button(s, "mnPickAttach"), nullptr);
  EXPECT_EQ(s->date_text(), "30 minutes ago");
}

// The link button opens a trusted https link in the browser; any other
// link dims it, and pressing it opens nothing.
TEST_F(Inbox, OnlyASafeLinkIsOpened) {
  const struct {
    const char* link;
    bool opens;
  } cases[] = {{"https://news.example.com/festival", true},
               {"javascript:alert(1)", false},
               {"file:///etc/passwd", false},
               {"http://news.example.com/", false},
               {"/relative", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    add_news("Linked", "", c.link);
    NotificationScreen* s = open_inbox();
    tap_row(s, 0);
    ASSERT_TRUE(steps_until([&] { return detail_ready(s) && button_ready(s, "mnVisitLink"); }));
    frame::Boton* link = button(s, "mnVisitLink");
    EXPECT_EQ(link->alpha_factor, c.opens ? 1 : 0.5);
    plat::log_clear();
    tap_button(link);
    s->send_command("mnVisitLink");
    const auto& log = plat::log_lines();
    const long opened = std::count(log.begin(), log.end(), std::string("open_url ") + c.link);
    EXPECT_EQ(opened, c.opens ? 2 : 0);
    clear_inbox(s);
  }
}

// A remembered selection opens again at once when the inbox opens: the
// rival's card, or the news item's detail view.
TEST_F(Inbox, TheMenuMemoryReopensTheLastEntry) {
  const int rival = add_server(online::kKindBattleLost, 90, 31);
  frame::state().dg_noticicationScreen_last_return = "mnNotifSelection" + std::to_string(rival);
  NotificationScreen* s = online::notification_screen_open(opener->id, "mnRestart");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].notif_id, rival);
  EXPECT_EQ(cards[0].battle_enabled, 1);
  EXPECT_TRUE(s->hidden());
  rt.destroy(s);
  step();

  const int news = add_news("Remembered");
  frame::state().dg_noticicationScreen_last_return = "mnNotifSelection" + std::to_string(news);
  s = online::notification_screen_open(opener->id, "mnRestart");
  ASSERT_TRUE(steps_until([&] { return detail_ready(s); }));
  EXPECT_EQ(s->detail().header, "Remembered");
  EXPECT_EQ(button(s, "mnClose"), nullptr) << "the list's close button is not made under the detail view";
}

// A tap outside the panel closes the list view, or goes back from the
// detail view; taps on the panel, the tab bar or the top band do nothing.
TEST_F(Inbox, ATapOutsideClosesTheListOrLeavesTheDetailView) {
  add_news("Hello");
  const struct {
    const char* what;
    double dx, y;
    bool acts;
  } cases[] = {{"on the panel", 0, 300, false},      {"in the top band", 380, 60, false},
               {"on the tab bar", -150, 460, false}, {"right of the panel", 300, 300, true},
               {"under the panel", 200, 425, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NotificationScreen* s = open_inbox();
    tap(cx() + c.dx, c.y);
    EXPECT_EQ(s->closing(), c.acts);
    if (!s->closing()) {
      tap_row(s, 0);
      ASSERT_TRUE(steps_until([&] { return detail_ready(s); }));
      tap(cx() + c.dx, c.y);
      EXPECT_EQ(s->view() == NotificationScreen::View::ToList, c.acts);
    }
    clear_inbox(s);
  }
}

// The dump's `inbox` field: null without an inbox, else its tab, entries,
// rows on screen and unread count.
TEST_F(Inbox, TheDumpTellsTheTabRowsAndUnreadEntries) {
  online::add_inbox_dump_field();
  const auto inbox = [] { return nlohmann::json::parse(plat::state_dump_json())["inbox"]; };
  EXPECT_TRUE(inbox().is_null());
  const int a = add_server(online::kKindLike, 90);
  const int b = add_news("Gift", kGift);
  put(a, "_read", 1);
  NotificationScreen* s = open_inbox();
  const nlohmann::json j = inbox();
  EXPECT_EQ(j["tab"], 0);
  EXPECT_EQ(j["rows"], 2);
  EXPECT_EQ(j["shown"], (std::vector<int>{b, a}));
  EXPECT_EQ(j["unread"], 1);
  EXPECT_EQ(j["detail"], -1);
  tap_row(s, 0);
  ASSERT_TRUE(steps_until([&] { return detail_ready(s); }));
  EXPECT_EQ(inbox()["detail"], b);
  EXPECT_EQ(inbox()["offer"], "Shiny Pebble (x3)");
  EXPECT_EQ(inbox()["unread"], 0);
  plat::state_dump_remove("inbox");
}

}  // namespace

namespace {

using online::DetailLook;

class InboxDetail : public inboxtest::InboxRoom {};

// The detail view of each local kind and of news: header, body, sender
// line and link, with the festival's title or the home style's name put in.
TEST_F(InboxDetail, EachKindHasItsHeaderBodyAndSender) {
  frame::zl_map_add(frame::state().festival_map, "7_title", plat::Value("Spring Fair"));
  online::notification_new_unlocked();
  online::notification_shelter_unlocked(1);
  online::notification_festival_new(7);
  online::notification_festival_end(7);
  online::notification_festival_results(8);
  const int news = add_news("Hello", "", "https://news.example.com/");
  const std::string style = frame::system_string_get("dc_refuge_name_1");
  const struct {
    int record;
    DetailLook want;
  } cases[] = {
      {0, {"New area unlocked", frame::system_string_get("s_new_level_unlocked_desc"), "", ""}},
      {1, {"New home style unlocked", frame::replace_all(frame::system_string_get("s_new_shelter_unlocked_desc"),
                                                         "%SHELTERNAME%", style),
           "Cresk's bazaar", ""}},
      {2, {"New festival: Spring Fair", frame::system_string_get("s_event_new_desc"), "", ""}},
      {3, {"Spring Fair has ended", frame::system_string_get("s_event_end_desc"), "", ""}},
      {4, {"Results of ????", frame::system_string_get("s_event_result_desc"), "", ""}},
      {news, {"Hello", "Body of Hello", "News from the Rescuer Centre", "https://news.example.com/"}},
  };
  for (const auto& c : cases) {
    const auto look = online::detail_look(c.record);
    ASSERT_TRUE(look.has_value()) << c.record;
    EXPECT_EQ(look->header, c.want.header) << c.record;
    EXPECT_EQ(look->body, c.want.body) << c.record;
    EXPECT_EQ(look->sender, c.want.sender) << c.record;
    EXPECT_EQ(look->link, c.want.link) << c.record;
  }
  EXPECT_FALSE(online::detail_look(add_server(online::kKindLike)).has_value()) << "a rival's entry has none";
  // The festival rows name their festival, cut at a blank when too long.
  EXPECT_EQ(online::row_look(2).main, "New festival: Spring Fair");
  frame::zl_map_add(frame::state().festival_map, "7_title",
                    plat::Value("The Great Autumn Harvest Festival Of All The Islands Of Pigmora"));
  const std::string cut = online::row_look(2).main;
  EXPECT_EQ(cut.substr(0, 19), "New festival: The G");
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  EXPECT_EQ(online::row_look(2).sub, "Festival");
  EXPECT_EQ(online::row_look(4).sub, "Festival results are in");
}

// The hub's notification tile opens the inbox through its opener; closing
// answers the hub.
TEST_F(InboxDetail, TheHubsOpenerOpensTheInbox) {
  online::connect_inbox();
  startup::state().unread_notifications_real = 1;
  ASSERT_TRUE(creature_screens::inbox_opener());
  creature_screens::inbox_opener()(opener->id, "mnRestart");
  NotificationScreen* s = rt.first<NotificationScreen>();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(steps_until([&] { return s->ok == 1; }));
  EXPECT_EQ(startup::state().unread_notifications_real, 0) << "the inbox's badge clears once it is shown";
  s->send_command("mnClose");
  EXPECT_EQ(opener->got, std::vector<std::string>{"mnRestart"});
  creature_screens::inbox_opener() = nullptr;
}

}  // namespace
