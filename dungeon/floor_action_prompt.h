#pragma once
#include <string>

#include "platform/instance.h"

namespace dungeon {

// Where an action prompt stands: a fraction of the GUI height, at its
// horizontal centre.
inline constexpr double kPromptHighRow = 0.24;  // rescuers and the prayer
inline constexpr double kPromptLowRow = 0.28;   // stairs, rock and crystal

// What an action prompt shows and answers: its text, the sub-text above it
// (UI texts already looked up), its icon's sprite name and its command.
struct ActionPrompt {
  std::string text;
  std::string sub_text;
  const char* icon = "";
  double row = kPromptLowRow;
  std::string command;
};

// Dismisses the prompts on screen and shows one prompt for `owner`, so at
// most one is ever shown.
void action_prompt_show(plat::InstanceId owner, const ActionPrompt& prompt);
// Dismisses every action prompt on screen.
void action_prompts_dismiss();
// The command of the prompt on screen, or "none".
std::string action_prompt_shown();

}  // namespace dungeon
