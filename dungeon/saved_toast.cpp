/*
 * Looks the save entry up by id at the time of the call and floats the text 32 above it; when the
 * id no longer finds a Boton the text is left out, but the sound still plays.
 */
#include "dungeon/saved_toast.h"

#include "frame/boton.h"
#include "frame/music.h"
#include "frame/toasts.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {

constexpr const char* kSaveIcon = "spr_icon_save";
constexpr double kSavedTextRise = 32;
constexpr int kSfxGameSaved = 26;

}  // namespace

void show_game_saved(plat::InstanceId save_entry) {
  if (const auto* entry = dynamic_cast<const frame::Boton*>(plat::rt().find(save_entry)))
    frame::floating_text_new(entry->gui_x, entry->gui_y - kSavedTextRise, frame::system_string_get("s_game_saved"),
                             plat::sprite(kSaveIcon), nullptr, 0xFFFFFF);
  frame::sfx_play(kSfxGameSaved);
}

}  // namespace dungeon
