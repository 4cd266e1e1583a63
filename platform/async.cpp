/*
 * Holds the shared state of asynchronous work: the id counter, the mailbox and the list of frame
 * services, each a function-local static built on first use. A service that registers in its
 * constructor therefore finds the list ready.
 */
#include "platform/async.h"

#include <algorithm>
#include <atomic>

namespace plat {

namespace {
std::vector<FrameService*>& services() {
  static std::vector<FrameService*> list;
  return list;
}
}  // namespace

int64_t next_async_id() {
  static std::atomic<int64_t> next{1};
  return next++;
}

AsyncQueue& async_queue() {
  static AsyncQueue queue;
  return queue;
}

// Registering the same pointer twice has no effect. The list does not own its services, so each
// has to unregister before it is destroyed.
void register_frame_service(FrameService* service) {
  auto& list = services();
  if (std::find(list.begin(), list.end(), service) == list.end()) list.push_back(service);
}

void unregister_frame_service(FrameService* service) {
  auto& list = services();
  list.erase(std::remove(list.begin(), list.end(), service), list.end());
}

void run_frame_services(double dt_seconds, bool deterministic) {
  auto list = services();  // a service may unregister itself while running
  for (FrameService* s : list) s->frame_boundary(dt_seconds, deterministic);
}

}  // namespace plat
