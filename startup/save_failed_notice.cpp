/*
 * Raises the failed-save toast, looking up its text and colour only once a runtime is known to
 * exist.
 */
#include "startup/save_failed_notice.h"

#include "frame/state.h"
#include "frame/toasts.h"
#include "frame/ui_text.h"
#include "platform/runtime.h"

namespace startup {

void show_save_failed_notice() {
  if (!plat::Runtime::has_current()) return;
  frame::floating_notice_new(frame::system_string_get(kGameNotSavedText), frame::state().palette.color_error);
}

}  // namespace startup
