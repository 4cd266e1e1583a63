/*
 * Runs file saves and loads on one worker thread, fed by a queue. The game thread enqueues an
 * operation and gets its id; the worker performs it outside the lock, pushes the finished event to
 * async_queue() and then counts it as finished. The mutex guards the queue, the two counters and
 * the stop flag, and wait_idle compares the counters.
 */
#include "platform/async_file.h"

#include <cerrno>
#include <cstring>

#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace plat {

namespace {

// Reads errno, so it has to be called straight after the failure, before another call can change
// it.
std::string errno_text(const std::string& what) { return what + ": " + std::strerror(errno); }

// Through the game's one atomic writer: flushed, then renamed over the old
// file, so a reader (or a crash) never sees half a file.
AsyncEvent save_file(const std::string& name, const std::string& bytes) {
  AsyncEvent ev;
  ev.ok = write_text_atomic(name, bytes);
  if (!ev.ok) ev.error = errno_text("cannot save");
  return ev;
}

AsyncEvent load_file(const std::string& path) {
  AsyncEvent ev;
  FileRead read = read_file_bounded(path, kDataFileCap);
  ev.ok = static_cast<bool>(read);
  if (ev.ok) {
    ev.body = std::move(read.bytes);
  } else {
    ev.error = std::string("cannot load: ") + read_fault_text(read.fault);
  }
  return ev;
}

// A name the data folder accepts and that names a file, not a folder.
std::string file_path_for(const std::string& name) {
  if (name.empty() || name.back() == '/' || name.find('\0') != std::string::npos) return {};
  return data_path(name);
}

}  // namespace

AsyncFiles::AsyncFiles() {
  async_queue();  // built first, so it outlives the worker's last push
  register_frame_service(this);
}

AsyncFiles::~AsyncFiles() {
  unregister_frame_service(this);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, so the worker cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
  }
  work_ready_.notify_all();
  // The worker drains the queue before it returns, so operations issued earlier are still carried
  // out. It is not joinable if nothing was ever enqueued.
  if (worker_.joinable()) worker_.join();
}

int64_t AsyncFiles::save(std::string name, std::string bytes) {
  return enqueue(AsyncEvent::Kind::FileSave, std::move(name), std::move(bytes));
}

int64_t AsyncFiles::load(std::string name) { return enqueue(AsyncEvent::Kind::FileLoad, std::move(name), {}); }

int64_t AsyncFiles::enqueue(AsyncEvent::Kind kind, std::string name, std::string bytes) {
  std::string path = file_path_for(name);
  int64_t id;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++issued_;
    // Taken under the lock together with the push, so ids rise in queue order.
    id = next_async_id();
    queue_.push_back(Operation{kind, id, std::move(name), std::move(path), std::move(bytes)});
    // The thread starts with the first operation; it then waits for the mutex until this block
    // ends.
    if (!worker_.joinable()) worker_ = std::thread([this] { run_worker(); });
  }
  work_ready_.notify_one();
  return id;
}

void AsyncFiles::run_worker() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing is left to finish
    Operation op = std::move(queue_.front());
    queue_.pop_front();
    // Released during the disk work, so the game thread can go on enqueuing.
    lock.unlock();

    AsyncEvent ev;
    if (op.path.empty()) {
      ev.error = "bad file name";
    } else if (op.kind == AsyncEvent::Kind::FileSave) {
      ev = save_file(op.name, op.bytes);
    } else {
      ev = load_file(op.path);
    }
    // Filled in after the work because save_file and load_file return a whole new event that
    // replaces `ev`.
    ev.kind = op.kind;
    ev.id = op.id;
    ev.file_name = std::move(op.name);
    async_queue().push(std::move(ev));

    lock.lock();
    // Counted after the push, so when wait_idle returns, the events of all issued operations are
    // already in the mailbox.
    ++finished_;
    work_done_.notify_all();
  }
}

void AsyncFiles::wait_idle() {
  std::unique_lock<std::mutex> lock(mutex_);
  work_done_.wait(lock, [this] { return finished_ == issued_; });
}

void AsyncFiles::frame_boundary(double, bool deterministic) {
  if (deterministic) wait_idle();
}

AsyncFiles& async_files() {
  static AsyncFiles files;
  return files;
}

}  // namespace plat
