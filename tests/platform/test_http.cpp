/*
 * Posts forms from the process-wide HTTP client to servers on loopback and checks the events that
 * come back through the async queue. A post returns an id at once; frames are then run and the
 * queue drained until an event with that id turns up, so a test can also show that one request
 * gives exactly one event. The client and the queue are shared by all tests, so the fixture sets
 * the trusted certificate before each one, then cancels leftovers and puts the settings back. The
 * helper tests at the end check the address and encoding functions without a server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "platform/async.h"
#include "platform/http.h"
#include "tests/platform/support_http_server.h"
#include "tests/support/test_env.h"

namespace {

using plat::AsyncEvent;

// Runs frames until every id has its event, or a bound of frames and wall
// time passes. Returns every Http event seen, by id, in arrival order.
std::map<int64_t, std::vector<AsyncEvent>> pump_until_answered(const std::vector<int64_t>& ids) {
  std::map<int64_t, std::vector<AsyncEvent>> seen;
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Looks ids up with find, because operator[] would add an empty entry and the id would then
  // count as answered.
  auto all_answered = [&] {
    for (int64_t id : ids) {
      if (seen.find(id) == seen.end()) return false;
    }
    return true;
  };
  // Each frame sleeps at least 2 ms, so 5000 frames take ten seconds or more and the wall clock
  // normally ends a hopeless wait. The frame count is a second bound.
  for (int frame = 0; frame < 5000 && !all_answered() && std::chrono::steady_clock::now() < give_up; ++frame) {
    plat::run_frame_services(1.0 / 60.0, false);
    // Taking the events empties the queue, so events of other kinds are dropped here. The id is
    // still readable as the map key, since std::move only casts and the event is moved inside
    // push_back.
    for (AsyncEvent& ev : plat::async_queue().take_all()) {
      if (ev.kind == AsyncEvent::Kind::Http) seen[ev.id].push_back(std::move(ev));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A few frames more, so a second event for the same id would show.
  for (int frame = 0; frame < 5; ++frame) {
    plat::run_frame_services(1.0 / 60.0, false);
    for (AsyncEvent& ev : plat::async_queue().take_all()) {
      if (ev.kind == AsyncEvent::Kind::Http) seen[ev.id].push_back(std::move(ev));
    }
  }
  return seen;
}

// The one event of a request; fails the test when there is none or more.
AsyncEvent answer_of(int64_t id) {
  // operator[] gives an empty list for an id that was never answered, so the size check reports 0.
  // The default event returned then lets the caller's own checks run on instead of reading the
  // front of an empty vector.
  auto seen = pump_until_answered({id});
  EXPECT_EQ(seen[id].size(), 1u) << "request " << id;
  return seen[id].empty() ? AsyncEvent{} : seen[id].front();
}

// A self-signed certificate for loopback, made once for the whole run.
const std::string& cert_dir() {
  // The static is initialised on first use and later calls reuse it. A failure is remembered as an
  // empty string, which SetUp turns into a failed test. File names are appended directly, so the
  // directory string has to end in a separator.
  static const std::string dir = [] {
    std::string d = testenv::fresh_dir("https-shared");
    return testhttp::make_self_signed_certificate(d) ? d : std::string();
  }();
  return dir;
}

// An HTTPS server on loopback with the shared certificate, which the
// fixture trusts.
class TlsServer : public testhttp::LocalServer {
 public:
  TlsServer() : LocalServer(cert_dir() + "cert.pem", cert_dir() + "key.pem") {}
  // Hides the base version so that tests using this server get https addresses without passing the
  // flag.
  std::string url(const std::string& path) const { return LocalServer::url(path, true); }
};

// A closed port on loopback: bound once, then released.
int closed_port() {
  // Starting the probe picks a port that was free, and stopping it leaves nothing listening there,
  // so a connection is refused. If the probe can't start, port 1 is used instead.
  testhttp::LocalServer probe;
  if (!probe.start()) return 1;
  int port = probe.port();
  probe.stop();
  return port;
}

// A handler that holds its answer until the test lets it go (or 5 s pass),
// so a test never leaves a server thread sleeping.
class Gate {
 public:
  // True when it was opened, false when it gave up waiting.
  bool wait() {
    // Polls every 5 ms. The bound lets a handler finish even when a failed assertion ends the test
    // before open() is reached. An opened gate stays open, so later waits return at once.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!open_ && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return open_;
  }
  void open() { open_ = true; }

 private:
  // Atomic because the waiting handler and the opener run on different threads.
  std::atomic<bool> open_{false};
};

// Serves `path` with an answer that waits for the gate.
void serve_held(TlsServer& server, Gate& gate, const std::string& path) {
  // The handler keeps a reference to the gate, so the gate must outlive the server. Callers
  // declare the gate first, which makes it the last of the two to be destroyed. The answer is sent
  // whether the gate opened or the wait ran out.
  server.routes().Post(path, [&gate](const httplib::Request&, httplib::Response& res) {
    gate.wait();
    res.set_content("late", "text/plain");
  });
}

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so no server is built from an empty
    // certificate directory. TearDown still runs.
    ASSERT_FALSE(cert_dir().empty()) << "no test certificate";
    plat::http().set_ca_file(cert_dir() + "cert.pem");
    plat::async_queue().take_all();
  }
  void TearDown() override {
    plat::Http& http = plat::http();
    // Requests are cancelled before the settings change and before the queue is emptied, so one
    // left in flight by a failed test can't hand its event to the next test.
    http.cancel_all();
    http.set_ca_file("");
    http.set_timeout_ms(15000);
    http.set_network_enabled(true);
    http.set_server_url("");
    plat::async_queue().take_all();
  }
};

TEST_F(HttpTest, PostsFormBodyAndDeliversTheAnswer) {
  TlsServer server;
  server.routes().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("Content-Type") + "|" + req.get_param_value("name") + "|" +
                        req.get_param_value("data"),
                    "text/plain");
  });
  ASSERT_TRUE(server.start());

  // The name holds the characters that would break a form body if sent raw: & and = would split
  // the fields, and + would be read back as a space. The server echoes the decoded fields, so both
  // the encoding and the content type are checked.
  std::string name = "Zorlet ñ &+=%";
  std::string body = "name=" + plat::url_encode(name) + "&data=" + plat::url_encode("a/b+c==");
  int64_t id = plat::http().post_form(server.url("/echo"), body);
  AsyncEvent ev = answer_of(id);

  EXPECT_TRUE(ev.ok) << ev.error;
  EXPECT_EQ(ev.status, 200);
  EXPECT_EQ(ev.body, "application/x-www-form-urlencoded|" + name + "|a/b+c==");
  // Once its event has been delivered, a request no longer counts as pending.
  EXPECT_EQ(plat::http().pending(), 0u);
}

TEST_F(HttpTest, ErrorStatusesAreAnswersWithTheirBody) {
  TlsServer server;
  server.routes().Post(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    // The digits captured from the path become the status, so /status/404 answers 404. The
    // client's ok flag means that an answer arrived, not that the status was a success.
    res.status = std::stoi(req.matches[1]);
    res.set_content("status body", "text/plain");
  });
  ASSERT_TRUE(server.start());

  for (int status : {404, 500, 503}) {
    int64_t id = plat::http().post_form(server.url("/status/" + std::to_string(status)), "x=1");
    AsyncEvent ev = answer_of(id);
    EXPECT_TRUE(ev.ok) << status << ": " << ev.error;
    EXPECT_EQ(ev.status, status);
    EXPECT_EQ(ev.body, "status body");
  }
}

TEST_F(HttpTest, FailuresWithoutAnAnswerAreReportedOnce) {
  Gate gate;
  TlsServer server;
  serve_held(server, gate, "/never");
  ASSERT_TRUE(server.start());
  // Far shorter than the five seconds the gate may hold the answer, so the client gives up first.
  plat::http().set_timeout_ms(200);

  struct Case {
    const char* what;
    std::string url;
  };
  const Case cases[] = {
      {"time-out", server.url("/never")},
      {"refused", "https://127.0.0.1:" + std::to_string(closed_port()) + "/"},
      {"not an address", "not a url"},
      {"not a web protocol", "file:///etc/passwd"},
  };
  for (const Case& c : cases) {
    // Addresses that can't be used at all still get an id and report through the queue, just like
    // a failed connection.
    int64_t id = plat::http().post_form(c.url, "x=1");
    AsyncEvent ev = answer_of(id);
    EXPECT_FALSE(ev.ok) << c.what;
    EXPECT_EQ(ev.status, 0) << c.what;
    EXPECT_FALSE(ev.error.empty()) << c.what;
    EXPECT_EQ(ev.id, id) << c.what;
  }
  // Lets the held handler finish now, so stopping the server need not wait for the gate's own time
  // limit.
  gate.open();
}

TEST_F(HttpTest, OverlappingRequestsAnswerTheirOwnIds) {
  // The first request is held until the second has arrived, so the second
  // is answered first while the first is still in flight.
  Gate second_arrived;
  std::atomic<bool> overlapped{false};
  TlsServer server;
  server.routes().Post("/first", [&](const httplib::Request&, httplib::Response& res) {
    // If requests ran one after another, /second would not arrive while this waits; the gate would
    // give up after five seconds and store false.
    overlapped = second_arrived.wait();
    res.set_content("first", "text/plain");
  });
  server.routes().Post("/second", [&](const httplib::Request&, httplib::Response& res) {
    second_arrived.open();
    res.set_content("second", "text/plain");
  });
  ASSERT_TRUE(server.start());

  int64_t first = plat::http().post_form(server.url("/first"), "n=1");
  int64_t second = plat::http().post_form(server.url("/second"), "n=2");
  // Equal ids would merge both answers into one list and make the checks below meaningless.
  ASSERT_NE(first, second);
  auto seen = pump_until_answered({first, second});

  ASSERT_EQ(seen[first].size(), 1u);
  ASSERT_EQ(seen[second].size(), 1u);
  EXPECT_EQ(seen[first][0].body, "first");
  EXPECT_EQ(seen[second][0].body, "second");
  // Both ids are already in the map, so the lookups above added nothing and a third entry would be
  // an event for some other request.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(overlapped.load());
}

TEST_F(HttpTest, CancelledRequestsGetNoEvent) {
  Gate gate;
  TlsServer server;
  serve_held(server, gate, "/held");
  ASSERT_TRUE(server.start());

  int64_t id = plat::http().post_form(server.url("/held"), "x=1");
  // The handler is still held, so these frames can't complete the request and it must stay
  // pending.
  for (int frame = 0; frame < 5; ++frame) plat::run_frame_services(1.0 / 60.0, false);
  EXPECT_EQ(plat::http().pending(), 1u);
  plat::http().cancel_all();
  EXPECT_EQ(plat::http().pending(), 0u);
  // Opened only after the cancel, so the late answer is released while the frames below watch for
  // an event.
  gate.open();

  for (int frame = 0; frame < 20; ++frame) {
    plat::run_frame_services(1.0 / 60.0, false);
    for (const AsyncEvent& ev : plat::async_queue().take_all()) {
      EXPECT_FALSE(ev.kind == AsyncEvent::Kind::Http && ev.id == id);
    }
  }
}

TEST_F(HttpTest, HttpsTrustsOnlyTheGivenCertificate) {
  std::string dir = testenv::fresh_dir("https");
  ASSERT_TRUE(testhttp::make_self_signed_certificate(dir));
  // Uses a certificate of its own, different from the shared one the fixture trusts. Server and
  // address stay the same for both requests, so only the trust setting can change the outcome.
  testhttp::LocalServer server(dir + "cert.pem", dir + "key.pem");
  server.routes().Post("/secure", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("secret", "text/plain");
  });
  ASSERT_TRUE(server.start());
  std::string url = server.url("/secure", true);

  plat::http().set_ca_file("");  // the system's authorities only
  AsyncEvent untrusted = answer_of(plat::http().post_form(url, "x=1"));
  EXPECT_FALSE(untrusted.ok);
  EXPECT_EQ(untrusted.status, 0);
  EXPECT_FALSE(untrusted.error.empty());

  plat::http().set_ca_file(dir + "cert.pem");
  AsyncEvent trusted = answer_of(plat::http().post_form(url, "x=1"));
  EXPECT_TRUE(trusted.ok) << trusted.error;
  EXPECT_EQ(trusted.status, 200);
  EXPECT_EQ(trusted.body, "secret");
}

TEST_F(HttpTest, SwitchedOffNetworkFailsWithoutConnecting) {
  std::atomic<int> hits{0};
  TlsServer server;
  server.routes().Post("/count", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content("counted", "text/plain");
  });
  ASSERT_TRUE(server.start());
  plat::Http& http = plat::http();
  // Availability is asked with a loopback server address set, so the answer doesn't depend on the
  // machine having an outside connection.
  http.set_server_url(server.url(""));
  EXPECT_TRUE(http.network_available());  // the server is on loopback

  http.set_network_enabled(false);
  EXPECT_FALSE(http.network_available());
  int64_t id = http.post_form(server.url("/count"), "x=1");
  // The failure must wait for a later frame, so a caller can store the id before its event can
  // arrive.
  EXPECT_TRUE(plat::async_queue().take_all().empty());  // not inside the call
  AsyncEvent ev = answer_of(id);
  EXPECT_FALSE(ev.ok);
  EXPECT_EQ(hits.load(), 0);
}

TEST_F(HttpTest, OnlyHttpsAddressesAreContacted) {
  // A plain server that would answer: nothing may reach it, the form body
  // least of all.
  std::atomic<int> hits{0};
  testhttp::LocalServer plain;
  plain.routes().Post("/count", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content("counted", "text/plain");
  });
  ASSERT_TRUE(plain.start());
  const std::string port = std::to_string(plain.port());
  // Covers plain http in both letter cases, other protocols, a missing protocol and an https
  // prefix with one slash. Those with a port point at the live server, so a request that got
  // through would raise the counter.
  const std::string refused[] = {
      plain.url("/count"), "HTTP://127.0.0.1:" + port + "/count", "ftp://127.0.0.1:" + port + "/count",
      "file:///etc/passwd", "127.0.0.1:" + port + "/count", "https:/127.0.0.1:" + port + "/count",
  };
  for (const std::string& url : refused) {
    AsyncEvent ev = answer_of(plat::http().post_form(url, "secret=1"));
    EXPECT_FALSE(ev.ok) << url;
    // The reason must mention https, which tells a refusal by protocol from an ordinary connection
    // error.
    EXPECT_NE(ev.error.find("https"), std::string::npos) << url << ": " << ev.error;
  }
  EXPECT_EQ(hits.load(), 0);
}

TEST(HttpHelpers, HttpsAddresses) {
  // The protocol matches in either letter case, but a host must follow it, and a leading space is
  // not skipped.
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/srvs", true}, {"HTTPS://example.com/", true}, {"https://", false},
      {"http://example.com/", false},     {"https:/example.com/", false}, {"ftp://example.com/", false},
      {" https://example.com/", false},   {"", false},
  };
  for (const auto& [url, https] : cases) EXPECT_EQ(plat::url_is_https(url), https) << url;
}

TEST(HttpHelpers, UrlEncodeKeepsOnlyUnreservedCharacters) {
  // Encoding works byte by byte with upper-case hex, so ñ, two bytes in UTF-8, becomes %C3%B1. The
  // last input gives its length because a plain literal would end at the zero byte.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"AZaz09-_.~", "AZaz09-_.~"},
      {"a b", "a%20b"},
      {"+/=&%", "%2B%2F%3D%26%25"},
      {"ñ", "%C3%B1"},
      {std::string("\0\n", 2), "%00%0A"},
  };
  for (const auto& [plain, encoded] : cases) EXPECT_EQ(plat::url_encode(plain), encoded) << plain;
}

TEST(HttpHelpers, LoopbackAddresses) {
  const std::pair<const char*, bool> cases[] = {
      {"http://127.0.0.1:8080/srvs", true},
      {"https://127.1.2.3/", true},
      {"https://LOCALHOST/x", true},
      {"http://[::1]:80/", true},
      {"https://127.0.0.1.example.com/", false},
      {"https://example.com/127.0.0.1", false},
      {"https://10.0.0.1/", false},
      {"", false},
  };
  for (const auto& [url, loopback] : cases) EXPECT_EQ(plat::url_is_loopback(url), loopback) << url;
}

}  // namespace
