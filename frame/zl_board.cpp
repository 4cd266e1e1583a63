#include "frame/zl_board.h"

#include "platform/runtime.h"

namespace frame {

bool name_keyboard_open() { return plat::Runtime::has_current() && plat::rt().any<ZLBoard>(); }

}  // namespace frame
