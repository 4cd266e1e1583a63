/*
 * Runs the modal message boxes and the creature slots shown in them. on_step drives a box through
 * its phases: it grows, settles, fades its text in, then creates its buttons and slots and stays
 * open. A button's command arrives as user event 10, which starts the closing phase, and the owner
 * gets its answer when the box has faded out. MessageChoice supplies its own two buttons and fills
 * its slots from the shared list instead of a map.
 */
#include "frame/message.h"

#include <algorithm>

#include "frame/boton.h"
#include "frame/boton_txt.h"
#include "frame/fonts.h"
#include "frame/hooks.h"
#include "frame/keyed_map.h"
#include "frame/music.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/tutorial.h"
#include "frame/ui_sprites.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/device.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace frame {

namespace {

constexpr int kSfxMessage = 10;
constexpr int kFeedbackMessage = 63;
// Two rows of ten, matching the arithmetic in make_slot.
constexpr int kSlots = 20;

double gui_w() { return plat::rt().gui_width(); }
double gui_h() { return plat::rt().gui_height(); }
double f() { return state().sys_speed; }

}  // namespace

bool message_box_exists() { return plat::Runtime::has_current() && plat::rt().any<Message>(); }

// --- Creature slots ---------------------------------------------------------------

void DisplayerZL::on_step() {
  // Closing is tested first, so a slot dismissed during its fade-in turns back from the opacity it
  // has reached. It leaves at twice the speed it came in.
  if (closing_) {
    opacity -= 0.1 * f();
    if (opacity <= 0) plat::rt().destroy(this);
  } else if (opacity < 1) {
    opacity = std::min(1.0, opacity + 0.05 * f());
  }
}

void DisplayerZL::on_user_event(int n) {
  if (n == 10) closing_ = true;
}

void DisplayerZL::on_draw_gui() {
  if (opacity <= 0) return;
  // The frame sprite shows image 0 behind an icon and image 2 for an empty slot.
  plat::draw::sprite(plat::sprite(ui_sprites::kSlotFrame), ico ? 0 : 2, gui_x, gui_y, 0.5, 0.5, 0, 0xFFFFFF, opacity);
  if (ico) {
    // A display_kind of 1 draws the icon as a black shape; make_slots sets it for an entry whose
    // display value is 0.
    if (display_kind == 1) plat::draw::sprite_silhouette(ico, 0, gui_x, gui_y, 0.5, 0.5, 0, 0x000000, opacity);
    else plat::draw::sprite(ico, 0, gui_x, gui_y, 0.5, 0.5, 0, 0xFFFFFF, opacity);
  }
  if (!str.empty()) {
    plat::draw::sprite(plat::sprite(ui_sprites::kBadgeLevel), 0, gui_x, gui_y, 0.5, 0.5, 0, 0xFFFFFF, opacity);
    draw_set_font(font_of(FontRole::Small));
    draw_set_halign(plat::HAlign::Center);
    draw_set_valign(plat::VAlign::Middle);
    draw_set_alpha(opacity);
    draw_onbar(gui_x + 15, gui_y + 8, str);
    draw_set_halign(plat::HAlign::Left);
    draw_set_valign(plat::VAlign::Top);
    draw_set_alpha(1);
  }
}

// --- The box -------------------------------------------------------------------------

void Message::on_create() {
  // Sends event 10 to each open tutorial display before this box appears.
  plat::rt().user_event_all<objTutorialDisplay>(10);
  sfx_play(kSfxMessage);
  plat::vfx_start(kFeedbackMessage);
  box_scale = 0.2;
  box_alpha = text_alpha = 0;
  ok = 0;
  moving = 0;
  c_subcolor = state().palette.color_error;
  depth = -9000;  // above the screens; its own widgets go nearer still
}

// Advances one phase at a time. Each end value is clamped on one frame and the phase changes on
// the next, so a large speed factor cannot skip a phase or overshoot.
void Message::on_step() {
  switch (phase_) {
    case Phase::Growing:
      if (box_scale < 1.2) {
        // Scale and opacity each travel 1 unit at the same rate, from 0.2 to 1.2 and from 0 to 1,
        // so they finish together.
        box_scale = std::min(1.2, box_scale + 0.05 * f());
        box_alpha = std::min(1.0, box_alpha + 0.05 * f());
      } else {
        box_alpha = 1;
        box_scale = 1.2;
        phase_ = Phase::Settling;
      }
      break;
    case Phase::Settling:
      if (box_scale > 1) {
        box_scale = std::max(1.0, box_scale - 0.05 * f());
      } else {
        box_scale = 1;
        plat::vfx_stop_all();
        phase_ = Phase::Text;
      }
      break;
    case Phase::Text:
      if (text_alpha < 1) {
        text_alpha = std::min(1.0, text_alpha + 0.05 * f());
      } else {
        ok = 1;
        phase_ = Phase::Open;
        // Created this late, the buttons cannot be pressed during the opening animation, and the
        // texts, icons and commands that the constructors set after create are already in place.
        make_buttons();
        make_slots();
      }
      break;
    case Phase::Open: break;
    case Phase::Closing:
      box_alpha -= 0.05 * f();
      // The text fades at twice the box's rate, so it is gone when the box is half faded.
      if (text_alpha > 0) text_alpha -= 0.1 * f();
      box_scale += 0.01 * f();
      if (box_alpha <= 0) {
        // Answer the owner (even with an empty command), once.
        if (Owner* owner = owner_of(myCTRL)) owner->send_command(answer());
        plat::rt().destroy(this);
      }
      break;
  }
}

void Message::make_buttons() {
  Boton* b = boton_new(id, gui_w() - 40, 440, -1, plat::sprite(ui_sprites::kIconOk), -1, "mnOK", 1);
  b->MessageOwned = 1;
  // A smaller depth is nearer the viewer, so the button at -9001 draws over the box at -9000.
  b->depth = depth - 1;
  bt_ok = b->id;
}

DisplayerZL* Message::make_slot(int i, double top) {
  auto* slot = plat::rt().create<DisplayerZL>(0, 0, depth - 1);
  // Ten columns 54 apart span 486, and half of that is the 243 that centres the row. Slot 13 is
  // column 3 of the second row: 81 left of the centre and 56 below top.
  slot->gui_x = gui_w() / 2 - 243 + (i % 10) * 54;
  slot->gui_y = top + (i / 10) * 56;
  return slot;
}

// Builds the slots from the map's "n_elements" and its numbered keys, such as "0_kind" and
// "0_stage". Without a map there are no slots at all; with one, all twenty are created and those
// past the count stay empty, so a count of 3 fills slots 0 to 2.
void Message::make_slots() {
  if (!plat::map_exists(map_look)) return;
  n_elements = zl_map_find_whole(map_look, "n_elements", 0);
  for (int i = 0; i < kSlots; ++i) {
    DisplayerZL* slot = make_slot(i, 265);
    if (i >= n_elements) continue;
    const std::string k = std::to_string(i);
    const int kind = zl_map_find_whole(map_look, k + "_kind", 0);
    const int stage = zl_map_find_whole(map_look, k + "_stage", 0);
    const int version = zl_map_find_whole(map_look, k + "_version", 0);
    const int display = zl_map_find_whole(map_look, k + "_display", 0);
    // A negative kind shows the placeholder and skips the rest, so it is never drawn as a
    // silhouette.
    if (kind < 0) {
      slot->ico = plat::sprite(ui_sprites::kIconPlaceholder);
      continue;
    }
    if (display == 0) slot->display_kind = 1;
    // A negative stage means an egg, which needs no icon lookup through the hook.
    if (stage < 0) slot->ico = plat::sprite(ui_sprites::kIconEgg);
    else if (hooks().kind_mini_icon) slot->ico = hooks().kind_mini_icon(kind, stage, version);
  }
}

// Buttons are matched by their owner id, so those of other screens stay, while the slot event goes
// to every DisplayerZL.
void Message::dismiss_own_buttons() {
  plat::rt().each<Boton>([this](Boton& b) {
    if (b.myCTRL == id) b.on_user_event(10);
  });
  plat::rt().user_event_all<DisplayerZL>(10);
}

// Records the result, 1 for OK and 0 for no, before the fade; the owner hears of it only when the
// fade ends.
void Message::start_closing(int result) {
  dismiss_own_buttons();
  ok = 0;
  myResult = result;
  phase_ = Phase::Closing;
}

void Message::on_user_event(int n) {
  // A second press during the fade is dropped, so the first answer stands and the fade does not
  // restart.
  if (n != 10 || phase_ == Phase::Closing) return;
  const std::string cmd = valueReturn.str();
  // The button's command picks the result here and is not what the owner receives. "mnNO" counts
  // only in a two-answer box.
  if (cmd == "mnOK") start_closing(1);
  else if (cmd == "mnNO" && dynamic_cast<MessageChoice*>(this)) start_closing(0);
}

void Message::on_draw_gui() {
  const auto& pal = state().palette;
  // The screen behind is dimmed in step with the box, up to 0.85 opacity.
  plat::draw::rect(0, 0, gui_w(), gui_h(), pal.color_back_new, 0.85 * box_alpha);
  const plat::Sprite* half = plat::sprite(ui_sprites::kMessageBoxHalf);
  // The art is drawn at half size, so a settled box at scale 1 uses 0.5, and 0.6 at the peak of
  // its growth.
  const double s = 0.5 * box_scale;
  // The halves meet on the centre line without overlapping: while the box
  // is translucent a doubled strip would show as a seam down its middle.
  plat::draw::sprite(half, 0, gui_x, gui_y + 20, s, s, 0, 0xFFFFFF, box_alpha);
  plat::draw::sprite(half, 0, gui_x, gui_y + 20, -s, s, 0, 0xFFFFFF, box_alpha);
  if (text_alpha <= 0) return;
  draw_set_alpha(text_alpha);
  draw_set_font(font_of(FontRole::Title));
  // The header sits centred in the box's top band; the body starts under
  // the band's underline whatever alignment an earlier drawing left set.
  draw_set_halign(plat::HAlign::Center);
  draw_set_valign(plat::VAlign::Middle);
  draw_onbar_adjust_color(gui_x, gui_y - 115, str_header, 540, pal.color_orange);
  draw_set_halign(plat::HAlign::Left);
  draw_set_valign(plat::VAlign::Top);
  // Centres the 540-wide text column: a GUI 860 wide gives a left edge of 160. A GUI narrower than
  // the column gives 0 instead of a start off the screen.
  const double left = std::max(0.0, (gui_w() - 540) / 2);
  draw_set_font(font_of(FontRole::Button));
  draw_onbar_width(left, gui_y - 64, str_body, 54, 540);
  if (!sub_text.empty()) {
    draw_set_font(font_of(FontRole::Body));
    draw_onbar_color(left, gui_y - 20, sub_text, c_subcolor);
  }
  draw_set_alpha(1);
}

// --- The two-answer box -------------------------------------------------------------

void MessageChoice::make_buttons() {
  // The yes button is anchored to the right edge with side -1, the mirror image of the no button
  // on the left edge.
  BotonTXT* yes = boton_txt_new(id, gui_w(), 480, -1, str_bt_ok, -1, "mnOK", 20, bt_sp_ok);
  BotonTXT* no = boton_txt_new(id, 0, 480, 1, str_bt_no, 1, "mnNO", 20, bt_sp_no);
  for (BotonTXT* b : {yes, no}) {
    b->MessageOwned = 1;
    b->depth = depth - 1;
  }
  // A custom back replaces the drawn sprite and the mask together, so the touch shape keeps
  // matching what is seen. A null back keeps the standard sprite.
  if (bt_bg_ok) yes->sp = yes->mask_index = bt_bg_ok;
  if (bt_bg_no) no->sp = no->mask_index = bt_bg_no;
  bt_ok = yes->id;
  bt_no = no->id;
}

void MessageChoice::make_slots() {
  // A negative count or another list kind means no slots, whereas a count of 0 still shows twenty
  // empty ones.
  if (n_elements < 0 || list_kind != 0) return;
  const plat::ValueList* list = plat::list_get(state().sharing_list);
  for (int i = 0; i < kSlots; ++i) {
    DisplayerZL* slot = make_slot(i, 255);
    // The count and the list's length both limit the filling: a count of 5 with a list of 3 fills
    // slots 0 to 2 and leaves the others empty.
    if (i >= n_elements || !list || i >= list->size()) continue;
    const Hooks::SlotLook look =
        hooks().zorlet_slot_look ? hooks().zorlet_slot_look(list->at(i).real()) : Hooks::SlotLook{};
    // An entry with no look, or with no hook registered to supply one, shows an egg with "-" as
    // its badge.
    slot->ico = look.icon ? look.icon : plat::sprite(ui_sprites::kIconEgg);
    slot->str = look.icon ? look.badge : "-";
  }
}

// --- Constructors --------------------------------------------------------------------------

Message* message_new(plat::InstanceId owner, const std::string& header, const std::string& body,
                     const std::string& command) {
  // With no map behind the id, make_slots returns at once and the box shows only its text and the
  // OK button.
  return message_zorletlist_new(owner, header, body, command, -1);
}

Message* message_zorletlist_new(plat::InstanceId owner, const std::string& header, const std::string& body,
                                const std::string& command, int map) {
  auto* m = plat::rt().create<Message>(plat::rt().gui_width() / 2, plat::rt().gui_height() / 2);
  m->gui_x = plat::rt().gui_width() / 2;
  m->gui_y = plat::rt().gui_height() / 2;
  m->myCTRL = owner;
  m->str_header = header;
  m->str_body = body;
  m->valueID_ok = command;
  m->map_look = map;
  return m;
}

MessageChoice* message_choice_new(plat::InstanceId owner, const std::string& header, const std::string& body,
                                  const std::string& ok_text, const std::string& ok_command, const std::string& no_text,
                                  const std::string& no_command, const plat::Sprite* ok_icon,
                                  const plat::Sprite* no_icon, int slot_count, int list_kind,
                                  const std::string& sub_text, const plat::Sprite* ok_back,
                                  const plat::Sprite* no_back) {
  auto* m = plat::rt().create<MessageChoice>(0, 0);
  m->gui_x = plat::rt().gui_width() / 2;
  m->gui_y = plat::rt().gui_height() / 2 - 16;
  m->myCTRL = owner;
  m->str_header = header;
  m->str_body = body;
  m->str_bt_ok = ok_text;
  m->valueID_ok = ok_command;
  m->str_bt_no = no_text;
  m->valueID_no = no_command;
  m->bt_sp_ok = ok_icon;
  m->bt_sp_no = no_icon;
  // Set before the slots are built, since this box takes its count from the caller where the plain
  // box reads it from the map.
  m->n_elements = slot_count;
  m->list_kind = list_kind;
  m->sub_text = sub_text;
  m->bt_bg_ok = ok_back;
  m->bt_bg_no = no_back;
  return m;
}

}  // namespace frame
