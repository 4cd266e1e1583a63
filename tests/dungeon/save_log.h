#pragma once
// What the save commands of the menus do, in order: every file of a save
// set written and every upload sent, each with the frame it happened in,
// and which set files a test makes fail as a full disk would.
#include <set>
#include <string>
#include <vector>

#include "dungeon/hooks.h"
#include "frame/toasts.h"
#include "platform/runtime.h"
#include "startup/save_io.h"

namespace maptest {

class SaveLog {
 protected:
  struct Event {
    std::string what;
    int frame;
  };

  // Starts logging (and failing the files in `failing`); stop_save_log()
  // undoes it.
  void start_save_log() {
    startup::set_file_fault([this](startup::FileOp op, const std::string& name) {
      if (op == startup::FileOp::WriteFile) record(name);
      return failing.count(name) > 0;
    });
    dungeon::hooks().force_uploads = [this] { record("uploads"); };
  }
  void stop_save_log() { startup::set_file_fault({}); }
  void record(const std::string& what) { events.push_back({what, frame_no}); }
  // The frame of the first event of a kind, or -1.
  int frame_of(const std::string& what) const {
    for (const auto& e : events)
      if (e.what == what) return e.frame;
    return -1;
  }
  int count_of(const std::string& what) const {
    int n = 0;
    for (const auto& e : events) n += e.what == what ? 1 : 0;
    return n;
  }

  std::vector<Event> events;
  std::set<std::string> failing;
  int frame_no = 0;
};

// How many toasts of the room say `text`.
inline int toasts_saying(plat::Runtime& rt, const std::string& text) {
  int n = 0;
  rt.each<frame::objFloatingInfo>([&](frame::objFloatingInfo& t) { n += t.str == text ? 1 : 0; });
  return n;
}

}  // namespace maptest
