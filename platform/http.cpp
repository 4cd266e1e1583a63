/*
 * Sends form bodies over HTTPS without blocking the caller. post_form hands a libcurl easy handle
 * to the shared multi handle, and each frame_boundary moves the transfers on and turns finished
 * ones into events. Requests that cannot start wait in failed_early_ and come out at the next
 * boundary the same way. libcurl starts with the first post that needs it, and shutdown takes it
 * down again.
 */
#include "platform/http.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cctype>

#include "platform/log.h"

namespace plat {

namespace {

// Answers larger than this are cut off as failures; no server answer of the
// game comes near it.
constexpr size_t kMaxAnswerBytes = 16u << 20;

CURLM* as_multi(void* p) { return static_cast<CURLM*>(p); }

// curl delivers an answer in pieces, so the limit is checked against the running total; an answer
// of exactly the limit still passes.
size_t append_answer(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  size_t bytes = size * count;
  if (body->size() + bytes > kMaxAnswerBytes) return 0;  // makes curl fail the transfer
  body->append(data, bytes);
  return bytes;
}

bool has_network_interface_up() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* it = list; it != nullptr && !found; it = it->ifa_next) {
    // An interface can be listed without an address, and its family could not be read then.
    if (it->ifa_addr == nullptr) continue;
    int family = it->ifa_addr->sa_family;
    bool up = (it->ifa_flags & IFF_UP) != 0 && (it->ifa_flags & IFF_LOOPBACK) == 0;
    found = up && (family == AF_INET || family == AF_INET6);
  }
  ::freeifaddrs(list);
  return found;
}

std::string host_of(const std::string& url) {
  std::string host;
  CURLU* parsed = curl_url();
  if (parsed == nullptr) return host;
  char* part = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
    host = part;
    curl_free(part);
  }
  curl_url_cleanup(parsed);
  return host;
}

}  // namespace

// One transfer in flight. The easy handle's buffers point into this record,
// so it stays put (held by pointer) until the transfer is removed.
struct Http::Request {
  int64_t id = -1;
  CURL* easy = nullptr;
  std::string body;
  std::string answer;
  char error[CURL_ERROR_SIZE] = {};

  // The handle must already be out of the multi handle when the record dies.
  ~Request() {
    if (easy != nullptr) curl_easy_cleanup(easy);
  }
};

Http::Http() { register_frame_service(this); }

Http::~Http() {
  // Unregistered first, so that no frame boundary arrives while libcurl is being taken down.
  unregister_frame_service(this);
  shutdown();
}

bool Http::ensure_started() {
  // A failed global start is tried again at the next post, but a failed multi handle stays failed
  // until shutdown resets curl_ready_.
  if (curl_ready_) return multi_ != nullptr;
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
  curl_ready_ = true;
  multi_ = curl_multi_init();
  // curl would wait a second for "100 Continue" before sending a larger body.
  headers_ = curl_slist_append(nullptr, "Expect:");
  return multi_ != nullptr;
}

int64_t Http::post_form(const std::string& url, const std::string& body) {
  // The id is taken before any check, so a refused request can also be matched to its event.
  int64_t id = next_async_id();
  if (!url_is_https(url)) {
    // The body (player ids, keys) never travels in the clear.
    fail_later(id, "refused: not an https:// address");
    return id;
  }
  if (!network_enabled_) {
    fail_later(id, "network disabled");
    return id;
  }
  if (!ensure_started()) {
    fail_later(id, "libcurl could not start");
    return id;
  }
  auto request = std::make_unique<Request>();
  request->id = id;
  request->body = body;
  request->easy = curl_easy_init();
  if (request->easy == nullptr) {
    fail_later(id, "libcurl could not make a request");
    return id;
  }
  CURL* easy = request->easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_POST, 1L);
  // curl does not copy the body but reads it from the request record while sending, which is why
  // the record keeps its own copy. The explicit size lets the body contain zero bytes.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->body.data());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body.size()));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(headers_));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, append_answer);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request->answer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->error);
  // Lets collect_finished get from the easy handle back to its record.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  // Both limits are the same, so connecting may use up the whole allowance but cannot extend it.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout_ms_);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout_ms_);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // The star bypasses proxies for every host, including those set in the environment.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
  // The two checks work together: one ties the certificate to a trusted authority, the other to
  // the host name in the address.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!ca_file_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca_file_.c_str());
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Zorlets");
  start_transfer(std::move(request));
  return id;
}

void Http::start_transfer(std::unique_ptr<Request> request) {
  CURLMcode added = curl_multi_add_handle(as_multi(multi_), request->easy);
  if (added != CURLM_OK) {
    // The request was not added, so it is freed with its handle on return and only the failure
    // event remains.
    fail_later(request->id, curl_multi_strerror(added));
    return;
  }
  int64_t id = request->id;
  running_.emplace(id, std::move(request));
}

// The event is held back instead of queued at once, so the caller has the id in hand before the
// event can appear.
void Http::fail_later(int64_t id, std::string error) {
  log_line("http request " + std::to_string(id) + " failed: " + error);
  AsyncEvent ev;
  ev.kind = AsyncEvent::Kind::Http;
  ev.id = id;
  ev.error = std::move(error);
  failed_early_.push_back(std::move(ev));
}

void Http::frame_boundary(double, bool) {
  for (AsyncEvent& ev : failed_early_) async_queue().push(std::move(ev));
  failed_early_.clear();
  if (multi_ == nullptr || running_.empty()) return;
  int still_running = 0;
  // Does whatever can be done right now and returns without waiting for the network.
  curl_multi_perform(as_multi(multi_), &still_running);
  collect_finished();
}

void Http::collect_finished() {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(as_multi(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    CURLcode result = msg->data.result;
    Request* request = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
    // Removing the handle invalidates msg, so its handle and result were read out beforehand. It
    // also has to happen before the record is erased below, which frees the handle.
    curl_multi_remove_handle(as_multi(multi_), easy);

    AsyncEvent ev;
    ev.kind = AsyncEvent::Kind::Http;
    ev.id = request->id;
    // This only means that an answer arrived: a 404 gives ok with status 404.
    if (result == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      ev.ok = true;
      ev.status = static_cast<int>(status);
      ev.body = std::move(request->answer);
    } else {
      // The request's own buffer has the more precise text, but curl may leave it empty; then the
      // general text for the code is used.
      ev.error = request->error[0] != '\0' ? request->error : curl_easy_strerror(result);
      log_line("http request " + std::to_string(ev.id) + " failed: " + ev.error);
    }
    running_.erase(ev.id);  // frees the easy handle and the buffers it used
    async_queue().push(std::move(ev));
  }
}

void Http::set_ca_file(std::string path) { ca_file_ = std::move(path); }
// At least 1, because curl takes 0 to mean its default, which for the whole transfer is no limit.
void Http::set_timeout_ms(long ms) { timeout_ms_ = std::max(1L, ms); }
void Http::set_server_url(std::string url) { server_url_ = std::move(url); }
const std::string& Http::server_url() const { return server_url_; }
void Http::set_network_enabled(bool enabled) { network_enabled_ = enabled; }
size_t Http::pending() const { return running_.size() + failed_early_.size(); }

bool Http::network_available() const {
  if (!network_enabled_) return false;
  // A server on this machine can be reached even with no outside interface up.
  return has_network_interface_up() || (!server_url_.empty() && url_is_loopback(server_url_));
}

void Http::cancel_all() {
  // Handles leave the multi handle before their records free them. When multi_ is null nothing is
  // running, so the loop does not touch it.
  for (auto& [id, request] : running_) curl_multi_remove_handle(as_multi(multi_), request->easy);
  running_.clear();
  failed_early_.clear();
}

// Goes from the inside out: requests, multi handle, the header list they shared, then the library.
// The resets let a later post start again and make a second call harmless, such as the
// destructor's after an explicit shutdown.
void Http::shutdown() {
  cancel_all();
  if (multi_ != nullptr) curl_multi_cleanup(as_multi(multi_));
  multi_ = nullptr;
  curl_slist_free_all(static_cast<curl_slist*>(headers_));
  headers_ = nullptr;
  if (curl_ready_) curl_global_cleanup();
  curl_ready_ = false;
}

Http& http() {
  static Http service;
  return service;
}

std::string url_encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The worst case is three characters for every byte.
  out.reserve(text.size() * 3);
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    bool unreserved = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                      u == '-' || u == '_' || u == '.' || u == '~';
    if (unreserved) {
      out.push_back(c);
    } else {
      out.push_back('%');
      // Works byte by byte, high half first: a space (0x20) becomes %20, and a two-byte UTF-8
      // letter becomes two such groups.
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 0x0f]);
    }
  }
  return out;
}

bool url_is_https(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  // Refuses the bare scheme and also guarantees that the comparison below stays inside url.
  if (url.size() <= kScheme.size()) return false;
  return std::equal(kScheme.begin(), kScheme.end(), url.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

bool url_is_loopback(const std::string& url) {
  std::string host = host_of(url);
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  // Only digits and dots count as an address, so a name such as 127.example.com is not taken for
  // this machine.
  bool ipv4_literal = !host.empty() && host.find_first_not_of("0123456789.") == std::string::npos;
  return ipv4_literal && host.rfind("127.", 0) == 0;
}

}  // namespace plat
