/*
 * Registers a 640 by 360 demonstration room holding one object, which moves a code-made disc round
 * an ellipse over a plain scene. The platform gets the object kind and the room definition, then
 * drives the object through its create, step and draw methods. Position follows from the frame
 * number alone, so a given frame shows the same picture in each run.
 */
#include "app/first_room.h"

#include <cmath>
#include <string>

#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace app {

namespace {

// A round sprite made in code (the game's art comes from the asset folder).
const plat::Sprite* disc_sprite() {
  plat::Sprite s;
  s.name = "spr_first_disc";
  s.width = s.height = 32;
  s.xorigin = s.yorigin = 16;
  s.precise = true;
  s.masks_loaded = true;
  s.masks.assign(1, std::vector<uint8_t>(32 * 32, 0));
  // The centre of a 32-pixel square lies at 15.5, between pixels. Pixel (0, 15) gives 240.25 +
  // 0.25 = 240.5, just over the limit of 240.25, so the disc spans columns 1 to 30.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if ((x - 15.5) * (x - 15.5) + (y - 15.5) * (y - 15.5) <= 15.5 * 15.5) s.masks[0][static_cast<size_t>(y * 32 + x)] = 1;
  return plat::sprite_add(std::move(s));
}

// Circles the room centre and shows the frame count on the GUI layer.
class objFirstRoomDemo : public plat::Instance {
 public:
  ZL_KIND(objFirstRoomDemo)

  void on_create() override {
    sprite_index = disc_sprite();
    image_blend = 0xF2B33D;
  }
  void on_step() override {
    // One unit of t is 60 frames, so a full turn takes about 377 frames. Frame 0 puts the disc at
    // (400, 180).
    const double t = static_cast<double>(plat::rt().frame_number()) / 60.0;
    x = 320 + 80 * std::cos(t);
    y = 180 + 50 * std::sin(t);
  }
  void on_draw() override {
    plat::draw::rect(0, 0, plat::rt().room_width(), plat::rt().room_height(), 0x1E3A5F);
    // Tiles are 50 wide and start 70 apart, so the eight run from x 40 to 580.
    for (int i = 0; i < 8; ++i)
      plat::draw::rect(40 + i * 70, 250, 90 + i * 70, 300, i % 2 ? 0x3E7CB1 : 0x81A4CD);
    draw_self();
  }
  void on_draw_gui() override {
    plat::TextStyle title;
    title.halign = plat::HAlign::Center;
    plat::draw::round_rect(plat::rt().gui_width() / 2 - 150, 20, plat::rt().gui_width() / 2 + 150, 70, 12, 0x000000,
                           0.5);
    plat::draw::text(plat::rt().gui_width() / 2, 30, "Zorlets", title);
    plat::TextStyle small;
    small.xscale = small.yscale = 0.5;
    plat::draw::text(10, plat::rt().gui_height() - 24,
                     "frame " + std::to_string(plat::rt().frame_number()), small);
  }
};

}  // namespace

void register_first_room() {
  plat::kind_register<objFirstRoomDemo>();
  plat::RoomDef room;
  room.name = kFirstRoomName;
  room.width = 640;
  room.height = 360;
  room.speed = 60;
  room.view = plat::View{0, 0, 640, 360, 0, true};
  room.background_color = 0x101820;
  room.instances.push_back(plat::PlacedInstance{"objFirstRoomDemo", 320, 180, 1, 1, 0, {}});
  // The GUI gets its own units, 854 by 480 over a view of 640 by 360, so room and GUI coordinates
  // do not match.
  room.creation_code = [](plat::Runtime& r) {
    r.set_gui_size(854, 480);
    r.set_surface_size(854, 480);
  };
  plat::room_add(std::move(room));
}

}  // namespace app
