/*
 * Keeps a single live action prompt by dismissing the ones on screen before making another.
 * Dismissed prompts may linger while they vanish, so the functions here pass over those.
 */
#include "dungeon/floor_action_prompt.h"

#include "frame/boton_menu.h"
#include "platform/assets.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {
constexpr uint32_t kPromptText = 0xFFFFFF;
}  // namespace

void action_prompts_dismiss() {
  plat::rt().each<frame::BotonAction>([](frame::BotonAction& b) {
    // A prompt already on its way out is not sent the dismissing event again.
    if (!b.vanishing()) b.on_user_event(10);
  });
}

void action_prompt_show(plat::InstanceId owner, const ActionPrompt& prompt) {
  action_prompts_dismiss();
  plat::Runtime& rt = plat::rt();
  // The row is a fraction: on a GUI 1000 high, 0.28 puts the prompt at 280.
  frame::boton_action_new(owner, rt.gui_width() / 2, rt.gui_height() * prompt.row, prompt.text, prompt.sub_text,
                          plat::sprite(prompt.icon), kPromptText, 0, prompt.command);
}

std::string action_prompt_shown() {
  std::string shown = "none";
  plat::rt().each<frame::BotonAction>([&shown](frame::BotonAction& b) {
    if (!b.vanishing()) shown = b.command();
  });
  return shown;
}

}  // namespace dungeon
