#include "platform/async_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/paths.h"

namespace plat {

namespace {

std::string errno_text(const std::string& what) { return what + ": " + std::strerror(errno); }

// Makes every missing folder on the way to `path`'s parent, private to the
// user. Folders that exist already are left as they are.
bool make_private_parents(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    std::string folder = path.substr(0, slash);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes through a temporary file renamed over the old one, so a reader
// (or a crash) never sees half a file.
AsyncEvent save_file(const std::string& path, const std::string& bytes) {
  AsyncEvent ev;
  if (!make_private_parents(path)) {
    ev.error = errno_text("cannot create folder");
    return ev;
  }
  std::string temp = path + ".part";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    ev.error = errno_text("cannot open");
    return ev;
  }
  bool written = write_all(fd, bytes);
  int saved_errno = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    saved_errno = errno;
  }
  errno = saved_errno;
  if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
    ev.error = errno_text("cannot write");
    ::unlink(temp.c_str());
    return ev;
  }
  ev.ok = true;
  return ev;
}

AsyncEvent load_file(const std::string& path) {
  AsyncEvent ev;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    ev.error = errno_text("cannot open");
    return ev;
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ev.error = errno_text("cannot read");
      ev.body.clear();
      ::close(fd);
      return ev;
    }
    if (n == 0) break;
    ev.body.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  ev.ok = true;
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
    stopping_ = true;
  }
  work_ready_.notify_all();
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
    id = next_async_id();
    queue_.push_back(Operation{kind, id, std::move(name), std::move(path), std::move(bytes)});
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
    lock.unlock();

    AsyncEvent ev;
    if (op.path.empty()) {
      ev.error = "bad file name";
    } else if (op.kind == AsyncEvent::Kind::FileSave) {
      ev = save_file(op.path, op.bytes);
    } else {
      ev = load_file(op.path);
    }
    ev.kind = op.kind;
    ev.id = op.id;
    ev.file_name = std::move(op.name);
    async_queue().push(std::move(ev));

    lock.lock();
    finished_ = op.id;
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
