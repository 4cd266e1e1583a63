#pragma once
#include "frame/owner.h"

namespace startup {

// The warnings screen of the first run: three notices, the second asking
// to agree to the terms of service or to read them first. A player who
// already has a Zorlet team passes straight on.
class CTRL_WarningsDemo : public frame::Owner {
 public:
  ZL_KIND(CTRL_WarningsDemo)

  void on_create() override;
  void on_user_event(int n) override;

  int notices_shown[3] = {0, 0, 0};

 private:
  void notice(int which);
};

// The address of the terms-of-service page.
std::string terms_of_service_url();

}  // namespace startup
