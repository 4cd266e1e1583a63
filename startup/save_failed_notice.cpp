#include "startup/save_failed_notice.h"

#include "frame/state.h"
#include "frame/toasts.h"
#include "frame/ui_text.h"
#include "platform/runtime.h"

namespace startup {

void show_save_failed_notice() {
  if (!plat::Runtime::has_current()) return;
  const plat::Runtime& r = plat::rt();
  frame::floating_text_new(r.gui_width() / 2, r.gui_height() / 2, frame::system_string_get(kGameNotSavedText),
                           nullptr, nullptr, frame::state().palette.color_error);
}

}  // namespace startup
