#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async.h"

namespace plat {

// HTTPS POST of form bodies on libcurl's multi interface. Transfers advance
// without waiting at every frame boundary, so the game thread never blocks
// on the network. Every request id ends with exactly one Http AsyncEvent in
// async_queue(): ok with the status for any HTTP answer (4xx and 5xx
// included), or ok=false with the reason when no answer came (time-out,
// refused, name lookup, certificate). Call from the game thread only.
class Http : public FrameService {
 public:
  Http();
  ~Http() override;
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // Starts a POST of an already form-encoded body; returns its request id.
  // Only https:// addresses are used: any other is refused without a
  // connection. A request that cannot start (refused or bad address,
  // network switched off) still gets its failing event, at the next frame
  // boundary.
  int64_t post_form(const std::string& url, const std::string& body);

  // A CA bundle to trust instead of the system's (tests); empty for the
  // system's. Certificates are always verified.
  void set_ca_file(std::string path);

  // The longest a request may take, connection included (15000 by default).
  void set_timeout_ms(long ms);

  // The game server's base address; empty (the default) when none is set.
  void set_server_url(std::string url);
  const std::string& server_url() const;

  // Switches the network off (headless runs without a server): requests
  // then fail without leaving the machine and network_available() is false.
  void set_network_enabled(bool enabled);

  // Whether requests can be expected to reach a server: the network is on
  // and either a non-loopback interface is up or the server is on loopback.
  bool network_available() const;

  // Requests started and not yet answered.
  size_t pending() const;

  // Drops every request in flight; dropped requests get no event.
  void cancel_all();

  // Drops every request and frees libcurl; a later post starts afresh.
  void shutdown();

  // Advances the transfers and queues the events of finished ones.
  void frame_boundary(double dt_seconds, bool deterministic) override;

 private:
  struct Request;

  bool ensure_started();
  void start_transfer(std::unique_ptr<Request> request);
  void fail_later(int64_t id, std::string error);
  void collect_finished();

  void* multi_ = nullptr;  // CURLM*, kept opaque so curl.h stays out of headers
  void* headers_ = nullptr;  // curl_slist* shared by every request
  bool curl_ready_ = false;
  std::map<int64_t, std::unique_ptr<Request>> running_;
  std::vector<AsyncEvent> failed_early_;
  std::string ca_file_;
  long timeout_ms_ = 15000;
  std::string server_url_;
  bool network_enabled_ = true;
};

// The process-wide HTTP service, registered as a frame service on first use.
Http& http();

// Percent-encodes a form field value (RFC 3986 unreserved characters kept).
std::string url_encode(std::string_view text);

// True when the address is an https:// one (the scheme in any case) with
// something after the scheme.
bool url_is_https(std::string_view url);

// True when the address names this machine (127.x.x.x, ::1, localhost).
bool url_is_loopback(const std::string& url);

}  // namespace plat
