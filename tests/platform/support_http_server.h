#pragma once
// A small HTTP(S) server on 127.0.0.1 for the client's tests. Each test
// starts its own and stops it when it goes out of scope.
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace testhttp {

class LocalServer {
 public:
  // A plain HTTP server.
  LocalServer() : server_(std::make_unique<httplib::Server>()) {}
  // An HTTPS server with the given certificate and key (PEM files).
  LocalServer(const std::string& cert_file, const std::string& key_file)
      : server_(std::make_unique<httplib::SSLServer>(cert_file.c_str(), key_file.c_str())) {}
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;
  ~LocalServer() { stop(); }

  // Routes are added before start().
  httplib::Server& routes() { return *server_; }

  // Binds a free port and serves on a thread; false when it did not come up
  // within a few seconds.
  bool start() {
    // One request a connection: a kept-alive connection would hold stop()
    // for the server's whole keep-alive time.
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return server_->is_running();
  }

  void stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
  }

  int port() const { return port_; }

  // "http://127.0.0.1:<port><path>" (https for a TLS server).
  std::string url(const std::string& path, bool tls = false) const {
    return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
};

// Makes a one-day self-signed certificate for 127.0.0.1 and localhost in
// `dir` (cert.pem, key.pem) with the openssl command; false on failure.
inline bool make_self_signed_certificate(const std::string& dir) {
  std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
                        " -keyout '" + dir + "key.pem' -out '" + dir + "cert.pem' -days 1"
                        " -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1,DNS:localhost"
                        " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace testhttp
