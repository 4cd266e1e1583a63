#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/async.h"

namespace plat {

// Saves and loads whole files from memory buffers on one worker thread.
// Names are game-relative ("dungeondata/dungeon_objects_3") inside the data
// folder. Operations run one at a time in the order they were issued, so a
// load issued after a save reads what was saved. Each operation ends with
// one AsyncEvent (FileSave or FileLoad, with its id and name) in
// async_queue(). Call from the game thread.
class AsyncFiles : public FrameService {
 public:
  AsyncFiles();
  ~AsyncFiles() override;
  AsyncFiles(const AsyncFiles&) = delete;
  AsyncFiles& operator=(const AsyncFiles&) = delete;

  // Queues writing `bytes` to the file (parent folders made 0700, the file
  // 0600, flushed to disk and then renamed over the old one, as
  // write_text_atomic does). Returns the operation id.
  int64_t save(std::string name, std::string bytes);

  // Queues reading the whole file; the event's body holds its bytes. A file
  // that is not a regular file or is larger than kDataFileCap fails.
  // Returns the operation id.
  int64_t load(std::string name);

  // Blocks until every operation issued so far has finished.
  void wait_idle();

  // Headless runs (deterministic) wait here for every operation issued so
  // far, so each completion lands at the end of the frame that issued it.
  void frame_boundary(double dt_seconds, bool deterministic) override;

 private:
  struct Operation {
    AsyncEvent::Kind kind;
    int64_t id;
    std::string name;
    std::string path;  // empty when the name was refused
    std::string bytes;
  };

  int64_t enqueue(AsyncEvent::Kind kind, std::string name, std::string bytes);
  void run_worker();

  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable work_done_;
  std::deque<Operation> queue_;
  // Operations counted, not ids: ids come from the id source every
  // asynchronous service shares, so they are not consecutive here.
  int64_t issued_ = 0;
  int64_t finished_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

// The process-wide file service, registered as a frame service on first use.
AsyncFiles& async_files();

}  // namespace plat
