/*
 * Draws a room's listed sprites and fonts for a few frames and then reports to the caller.
 * load_graphics creates the loader and fills in its lists, caller and command; on_draw runs
 * through those lists until the alarm set in on_create answers the owner and destroys the loader.
 */
#include "frame/graphic_loader.h"

#include "frame/asset_registry.h"
#include "frame/fonts.h"
#include "frame/owner_answer.h"
#include "frame/preload_lists.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace frame {

namespace {

constexpr const char* kNoAnswer = "none";
constexpr const char* kFirstStyleThumbnail = "spr_home_thumb_a";

// The function-local static is built on first use, so a source can be registered during static
// initialisation of another unit.
std::function<int()>& thumbnail_source() {
  static std::function<int()> source;
  return source;
}

std::string home_thumbnail() {
  if (!thumbnail_source()) return kFirstStyleThumbnail;
  const char* name = sprite_name(thumbnail_source()());
  return name ? name : "";
}

}  // namespace

void set_home_thumbnail_source(std::function<int()> source) { thumbnail_source() = std::move(source); }

void objGraphicLoader::on_create() {
  sprite.clear();
  sprites = 0;
  font.clear();
  fonts = 0;
  // The countdown starts at creation and does not depend on how many images are listed.
  alarm[kAnswerTimer] = kFrames;
  const auto& v = plat::rt().view();
  xdraw = v.x + v.w / 2;
  ydraw = v.y + v.h / 2;
  myCTRL = plat::kNoone;
  valueReturn = plat::Value(kNoAnswer);
}

void objGraphicLoader::on_alarm(int timer) {
  if (timer != kAnswerTimer) return;
  if (command() != kNoAnswer) answer_owner(myCTRL, command());
  plat::rt().destroy(this);
}

void objGraphicLoader::on_draw() {
  // The count and the vector's size both bound the loop, so a count set too high cannot read past
  // the end.
  for (int i = 0; i < sprites && i < static_cast<int>(sprite.size()); ++i) {
    const plat::Sprite* s = sprite[static_cast<size_t>(i)];
    if (!s) continue;
    for (int frame = 0; frame < s->frames; ++frame) plat::draw::sprite(s, frame, xdraw, ydraw);
  }
  for (int i = 0; i < fonts && i < static_cast<int>(font.size()); ++i) {
    plat::TextStyle style;
    style.font = font[static_cast<size_t>(i)];
    plat::draw::text(xdraw, ydraw, "TEST", style);
  }
}

objGraphicLoader* load_graphics(plat::InstanceId caller) {
  // The lists, the caller and the command must be set after create, since on_create clears the
  // lists and resets the command to "none", which would leave the caller unanswered.
  auto* loader = plat::rt().create<objGraphicLoader>(0, 0);
  const std::string& room = plat::rt().room_name();
  for (const std::string& name : preload_images(room, home_thumbnail())) loader->sprite.push_back(plat::sprite(name));
  for (int number : preload_fonts(room)) loader->font.push_back(font_by_number(number));
  loader->sprites = static_cast<int>(loader->sprite.size());
  loader->fonts = static_cast<int>(loader->font.size());
  loader->myCTRL = caller;
  loader->valueReturn = plat::Value("mnGraphLoaded");
  return loader;
}

}  // namespace frame
