/*
 * Checks the background file service: saves and loads return an id at once, and their results
 * arrive later as events on the shared async queue. The tests issue operations, let them finish
 * through run_frame_services or wait_idle, then take the events and compare ids, order and
 * contents. The queue also carries HTTP events, which the helper below filters out. Queue and
 * service are shared between tests, so the fixture settles both before each one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/async.h"
#include "platform/async_file.h"
#include "platform/http.h"
#include "platform/paths.h"

namespace {

using plat::AsyncEvent;

// Taking the events empties the whole queue, and HTTP events are dropped on the way. A test
// therefore calls this once, after its operations have finished.
std::vector<AsyncEvent> file_events() {
  std::vector<AsyncEvent> out;
  for (AsyncEvent& ev : plat::async_queue().take_all()) {
    if (ev.kind != AsyncEvent::Kind::Http) out.push_back(std::move(ev));
  }
  return out;
}

// Returns the permission bits without the file type. A path that cannot be read gives 0, which
// matches none of the expected modes, so a missing file fails the check too.
mode_t mode_of(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

// Waits for the file service on a helper thread; false when it has not
// become idle within a generous bound (the helper is then left waiting).
bool becomes_idle() {
  // The promise is shared with the helper because the helper may outlive this function when the
  // wait times out.
  auto idle = std::make_shared<std::promise<void>>();
  std::future<void> done = idle->get_future();
  std::thread([idle] {
    plat::async_files().wait_idle();
    idle->set_value();
  }).detach();
  return done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

// Waiting comes before emptying the queue; the other way round, a late operation of an earlier
// test could still add its event to this test's list.
class AsyncFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::async_files().wait_idle();
    plat::async_queue().take_all();
  }
};

TEST_F(AsyncFilesTest, SaveThenLoadCompleteInTheFrameThatIssuedThem) {
  // Large enough that the worker cannot have finished by chance.
  std::string bytes("floor\0tiles\n\xff", 13);
  // Adds 8 MiB to the 13 bytes above, whose explicit length keeps the zero byte in the middle. The
  // load must return that byte as well.
  bytes.append(8u << 20, 'z');
  int64_t save = plat::async_files().save("dungeondata/group/dungeon_map_3", bytes);
  int64_t load = plat::async_files().load("dungeondata/group/dungeon_map_3");
  // There is no wait_idle here: one frame's services have to finish both operations and leave
  // their events in the queue.
  plat::run_frame_services(1.0 / 60.0, true);

  std::vector<AsyncEvent> events = file_events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, AsyncEvent::Kind::FileSave);
  EXPECT_EQ(events[0].id, save);
  EXPECT_TRUE(events[0].ok) << events[0].error;
  EXPECT_EQ(events[0].file_name, "dungeondata/group/dungeon_map_3");
  EXPECT_EQ(events[1].kind, AsyncEvent::Kind::FileLoad);
  EXPECT_EQ(events[1].id, load);
  EXPECT_TRUE(events[1].ok) << events[1].error;
  EXPECT_EQ(events[1].body, bytes);
}

TEST_F(AsyncFilesTest, OperationsFinishInTheOrderIssued) {
  // Saves of different sizes and loads in between: each load sees exactly
  // the save issued just before it.
  std::vector<int64_t> ids;
  std::vector<std::string> contents;
  for (int round = 0; round < 6; ++round) {
    // Sizes shrink from 500001 bytes of 'a' to a single 'f', so if operations ran side by side the
    // later, smaller ones could overtake the earlier ones.
    contents.push_back(std::string(static_cast<size_t>((5 - round) * 100000 + 1), static_cast<char>('a' + round)));
    ids.push_back(plat::async_files().save("savedata/ordered", contents.back()));
    ids.push_back(plat::async_files().load("savedata/ordered"));
  }
  plat::async_files().wait_idle();

  std::vector<AsyncEvent> events = file_events();
  ASSERT_EQ(events.size(), ids.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].id, ids[i]);
    EXPECT_TRUE(events[i].ok) << events[i].error;
    // Odd places are the loads, and half the index is the round: event 5 is the load of round 2
    // and must hold 300001 times 'c'.
    if (i % 2 == 1) {
      EXPECT_EQ(events[i].body, contents[i / 2]) << i;
    }
  }
}

TEST_F(AsyncFilesTest, SavedFilesAndFoldersArePrivate) {
  plat::async_files().save("private_dir/inner/file", "secret");
  plat::async_files().wait_idle();
  // The save makes both missing folders itself, and the inner and the outer one must be closed to
  // other users alike.
  EXPECT_EQ(mode_of(plat::data_path("private_dir")), 0700u);
  EXPECT_EQ(mode_of(plat::data_path("private_dir/inner")), 0700u);
  EXPECT_EQ(mode_of(plat::data_path("private_dir/inner/file")), 0600u);
}

TEST_F(AsyncFilesTest, SavingReplacesTheWholeFile) {
  // If the second save wrote over the start of the old file without cutting it, the load would
  // return "short" followed by 995 leftover 'x'.
  plat::async_files().save("savedata/shrinks", std::string(1000, 'x'));
  plat::async_files().save("savedata/shrinks", "short");
  int64_t load = plat::async_files().load("savedata/shrinks");
  plat::async_files().wait_idle();
  std::vector<AsyncEvent> events = file_events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].id, load);
  EXPECT_EQ(events[2].body, "short");
}

TEST_F(AsyncFilesTest, FailuresArriveAsFailingEventsInOrder) {
  struct Case {
    const char* what;
    bool save;
    std::string name;
  };
  const Case cases[] = {
      {"missing file", false, "savedata/never_written"},
      {"absolute name", true, "/tmp/zorlets_escape"},
      {"climbs out", true, "../outside"},
      {"climbs out inside", false, "savedata/../../outside"},
      {"empty name", true, ""},
      {"names a folder", true, "savedata/"},
  };
  std::vector<int64_t> ids;
  for (const Case& c : cases) {
    // Even a name that is refused returns an id, and its failure arrives through the queue in its
    // turn, with the name as given, an error text and no body.
    ids.push_back(c.save ? plat::async_files().save(c.name, "x") : plat::async_files().load(c.name));
  }
  plat::run_frame_services(1.0 / 60.0, true);

  std::vector<AsyncEvent> events = file_events();
  ASSERT_EQ(events.size(), std::size(cases));
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].id, ids[i]) << cases[i].what;
    EXPECT_FALSE(events[i].ok) << cases[i].what;
    EXPECT_FALSE(events[i].error.empty()) << cases[i].what;
    EXPECT_EQ(events[i].file_name, cases[i].name) << cases[i].what;
    EXPECT_TRUE(events[i].body.empty()) << cases[i].what;
  }
}

TEST_F(AsyncFilesTest, IdleOnceEveryOperationFinishedWhateverIdsOtherServicesTook) {
  // Requests of the HTTP service, refused at once, take ids from the shared
  // source between the file operations.
  plat::Http& http = plat::http();
  http.set_network_enabled(false);
  const int64_t save = plat::async_files().save("savedata/between", "x");
  const int64_t request = http.post_form("https://127.0.0.1/", "x=1");
  const int64_t load = plat::async_files().load("savedata/between");
  const int64_t second_request = http.post_form("https://127.0.0.1/", "x=2");
  http.cancel_all();
  http.set_network_enabled(true);

  // Uses the bounded wait so that a service that never becomes idle fails this test instead of
  // hanging the whole run.
  ASSERT_TRUE(becomes_idle());
  std::vector<AsyncEvent> events = file_events();  // nothing is left on its way
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].id, save);
  EXPECT_EQ(events[1].id, load);
  EXPECT_EQ(events[1].body, "x");
  // Files and requests draw ids from one source, so an id must never stand for both a file
  // operation and a request.
  for (int64_t id : {save, load}) {
    EXPECT_NE(id, request);
    EXPECT_NE(id, second_request);
  }
}

}  // namespace
