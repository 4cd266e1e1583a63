#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

// A finished piece of asynchronous work (an HTTP answer, a file save or load),
// handed to the game between frames. Services on worker threads push these;
// the runtime takes them all at the frame boundary and passes each to every
// instance, which compares the id with the one it stored.
struct AsyncEvent {
  enum class Kind { Http, FileSave, FileLoad };
  Kind kind = Kind::Http;
  int64_t id = -1;         // request id returned when the work was started
  int status = 0;          // HTTP status; 0 when the request failed outright
  bool ok = false;         // the work succeeded (HTTP: an answer arrived)
  std::string body;        // HTTP body, or the loaded file's bytes
  std::string error;       // why it failed (time-out, refused, missing file)
  std::string file_name;   // file operations: the name it was given
};

// Thread-safe mailbox of finished work.
class AsyncQueue {
 public:
  void push(AsyncEvent ev) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(std::move(ev));
  }
  std::vector<AsyncEvent> take_all() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<AsyncEvent> out;
    out.swap(events_);
    return out;
  }

 private:
  std::mutex mutex_;
  std::vector<AsyncEvent> events_;
};

// A fresh id for a piece of asynchronous work, unique across every service
// (an HTTP answer and a file completion never share an id).
int64_t next_async_id();

// The process-wide mailbox.
AsyncQueue& async_queue();

// A service with background work that the runtime advances at every frame
// boundary. `dt_seconds` is the frame's (possibly simulated) duration.
// When `deterministic` is set (headless runs), the service must finish the
// work that determinism needs (file operations issued so far) before
// returning, so that runs repeat exactly.
class FrameService {
 public:
  virtual ~FrameService() = default;
  virtual void frame_boundary(double dt_seconds, bool deterministic) = 0;
};

void register_frame_service(FrameService* service);
void unregister_frame_service(FrameService* service);
// Runs frame_boundary on every registered service, in registration order.
void run_frame_services(double dt_seconds, bool deterministic);

}  // namespace plat
