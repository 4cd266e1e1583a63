#pragma once
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class SSLServer;
}

// A local game server for the tests: HTTPS on 127.0.0.1 with a certificate
// made for the run, speaking the game's order format. It reads the raw
// body (no form decoding), splits it on the literal "&hashcode=" and
// "&data=", checks every hash with its own key, the new-player salt or the
// player's code, and answers Base64 JSON with the game's gid. Each order's
// answers can be scripted one request at a time.

namespace testserver {

// How the server answers one request.
enum class Reply {
  Ok,           // a good answer with the order's keys
  Refuse,       // the envelope's "status" (and "err_code") as scripted
  WrongGid,     // "status" "OK" under another game's gid
  BadBase64,    // a body that is not Base64
  MissingKeys,  // "status" "OK" without the order's keys
  Drop,         // the connection closes before the answer is whole
  Trickle,      // the answer in two pieces, the delay between them
};

// One scripted answer.
struct Scripted {
  Reply reply = Reply::Ok;
  std::string status = "ER";
  std::string err_code;
  int delay_ms = 0;  // before answering (Trickle: between the pieces)
  nlohmann::json fields = nlohmann::json::object();  // more answer keys
};

// An answer of a kind, after a delay, with more answer keys.
inline Scripted scripted(Reply reply, int delay_ms = 0, nlohmann::json fields = nlohmann::json::object()) {
  Scripted s;
  s.reply = reply;
  s.delay_ms = delay_ms;
  s.fields = std::move(fields);
  return s;
}

// A refusal with this status and error code.
inline Scripted refusal(std::string status, std::string err_code = "") {
  Scripted s;
  s.reply = Reply::Refuse;
  s.status = std::move(status);
  s.err_code = std::move(err_code);
  return s;
}

// One request as the server saw it.
struct Received {
  std::string body;
  std::string order;
  std::string hash;
  std::string data_text;
  nlohmann::json data;  // the decoded data map (null when undecodable)
  bool hash_ok = false;
};

class GameServer {
 public:
  // The key and salt the server shares with the game; certificate files go
  // into `dir` (which must exist).
  GameServer(std::string key, std::string salt, std::string dir);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Makes the certificate and serves on a free port; false when it could not.
  bool start();
  void stop();

  // "https://127.0.0.1:<port>", the host setting the game takes.
  std::string host() const;
  // The certificate to trust (the CA-file setting of the game).
  std::string ca_file() const;

  // A registered player and its server code.
  void add_player(int rescuer_id, const std::string& code);
  // The player number the next registration gives (57 unless set).
  void set_next_user_id(int id);
  // The answer of the next request of an order (queued in order); an order
  // without a script left gets a good answer.
  void script(const std::string& order, Scripted answer);

  // Every request so far, in arrival order.
  std::vector<Received> received() const;
  // The requests of one order so far.
  std::vector<Received> received(const std::string& order) const;

 private:
  std::string answer_for(const Received& request, const Scripted& how);
  Scripted next_script(const std::string& order);
  bool hash_matches(const std::string& order, const std::string& data_text, const nlohmann::json& data,
                    const std::string& hash) const;
  void wait_ms(int ms) const;

  std::string key_, salt_, dir_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = -1;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, std::deque<Scripted>> scripts_;
  std::map<int, std::string> codes_;
  int next_user_id_ = 57;
  std::vector<Received> received_;
};

}  // namespace testserver
