/*
 * Serves scripted game answers over HTTPS on the loopback address from a background thread. Each
 * posted body is split, its hash checked and the request recorded; then a script is chosen, the
 * answer built, and the reply sent whole, in pieces or cut off. Handlers and the test's own thread
 * share the scripts, player codes and request log, which one mutex guards. The port is known only
 * after a successful start, so the host address has to be asked for after that.
 */
#include "tools/test_server/test_server.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdlib>

namespace testserver {

namespace {

constexpr const char* kEndpoint = "/srvs/zorlets-pigmora-vontrel";
constexpr const char* kGameId = "ZLPGM";

// Two lower-case hex digits per byte, high half first: 0x3f becomes "3f". The caller compares text
// exactly, so the letter case matters.
std::string sha1_hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha1(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 15]);
  }
  return out;
}

std::string base64(const std::string& bytes) {
  // Four characters for each started group of three bytes, plus one for the NUL that
  // EVP_EncodeBlock writes. Four bytes reserve 9 characters, and the resize then cuts the NUL off
  // to leave 8.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

// Strict enough for a test server: whole groups, padding dropped.
bool unbase64(const std::string& text, std::string& out) {
  if (text.empty() || text.size() % 4 != 0) return false;
  out.assign(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return false;
  // EVP_DecodeBlock counts padding as decoded zero bytes. "QQ==" gives n = 3, and two padding
  // signs bring it down to the one real byte.
  size_t padding = 0;
  while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
  out.resize(static_cast<size_t>(n) - padding);
  return true;
}

// Splits "order=<o>&hashcode=<h>&data=<d>" on its literal separators.
bool split_body(const std::string& body, Received& r) {
  const std::string kOrder = "order=", kHash = "&hashcode=", kData = "&data=";
  if (body.rfind(kOrder, 0) != 0) return false;
  const size_t hash_at = body.find(kHash);
  // A missing hash separator passes npos on, so the one test below covers both separators.
  const size_t data_at = hash_at == std::string::npos ? hash_at : body.find(kData, hash_at + kHash.size());
  if (data_at == std::string::npos) return false;
  r.order = body.substr(kOrder.size(), hash_at - kOrder.size());
  r.hash = body.substr(hash_at + kHash.size(), data_at - hash_at - kHash.size());
  r.data_text = body.substr(data_at + kData.size());
  std::string json;
  // Parsing without exceptions gives a discarded value on bad JSON, which becomes null below.
  // Undecodable data therefore still counts as a split body; only missing separators make this
  // function fail.
  if (unbase64(r.data_text, json)) r.data = nlohmann::json::parse(json, nullptr, false);
  if (r.data.is_discarded()) r.data = nullptr;
  return true;
}

// The keys a good answer of each order carries.
nlohmann::json order_keys(const std::string& order) {
  if (order == "get+dungeon+rescuers") return {{"n_rescuers", 0}};
  if (order == "get+notifications") return {{"n_notifs", 0}, {"n_news", 0}};
  if (order == "get+festivals") return {{"n_fests", 0}};
  if (order == "prepare+battle" || order == "prepare+rematch") return {{"battle_id", 900}};
  return nlohmann::json::object();
}

}  // namespace

GameServer::GameServer(std::string key, std::string salt, std::string dir)
    : key_(std::move(key)), salt_(std::move(salt)), dir_(std::move(dir)) {
  if (!dir_.empty() && dir_.back() != '/') dir_ += '/';
}

GameServer::~GameServer() { stop(); }

bool GameServer::start() {
  const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
                              " -keyout '" + dir_ + "key.pem' -out '" + dir_ + "cert.pem' -days 1"
                              " -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1,DNS:localhost"
                              " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  server_ = std::make_unique<httplib::SSLServer>((dir_ + "cert.pem").c_str(), (dir_ + "key.pem").c_str());
  if (!server_->is_valid()) return false;
  server_->set_keep_alive_max_count(1);  // so stop() never waits on an idle connection
  server_->Post(kEndpoint, [this](const httplib::Request& req, httplib::Response& res) {
    Received r;
    r.body = req.body;
    // A body that cannot be split gets a 400 and never enters the request log.
    if (!split_body(req.body, r)) {
      res.status = 400;
      return;
    }
    r.hash_ok = hash_matches(r.order, r.data_text, r.data, r.hash);
    {
      // The lock ends with this block, because next_script and answer_for take the same
      // non-recursive mutex.
      std::lock_guard<std::mutex> lock(mutex_);
      received_.push_back(r);
    }
    // A request with a wrong hash is refused without using up a scripted answer.
    const Scripted how = r.hash_ok ? next_script(r.order) : refusal("ER");
    const std::string answer = answer_for(r, how);
    if (how.reply == Reply::Drop) {
      wait_ms(how.delay_ms);
      // Promises 64 bytes more than the answer and then fails at the first call, so the client
      // sees a body cut short.
      res.set_content_provider(answer.size() + 64, "text/plain",
                               [](size_t, size_t, httplib::DataSink&) { return false; });
      return;
    }
    if (how.reply == Reply::Trickle) {
      // The provider runs after this handler has returned, so it holds its own copies of the
      // answer and script. The first call has offset 0 and sends the first half; the next waits,
      // sends the rest and ends the stream.
      res.set_chunked_content_provider("text/plain", [this, answer, how](size_t offset, httplib::DataSink& sink) {
        const size_t half = answer.size() / 2;
        if (offset == 0) return sink.write(answer.data(), half);
        wait_ms(how.delay_ms);
        sink.write(answer.data() + half, answer.size() - half);
        sink.done();
        return true;
      });
      return;
    }
    wait_ms(how.delay_ms);
    res.set_content(answer, "text/plain");
  });
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_->is_running() && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return server_->is_running();
}

void GameServer::stop() {
  // Set before the join, so that handlers sleeping in wait_ms wake early instead of holding up the
  // shutdown for their whole delay.
  stopping_ = true;
  if (thread_.joinable()) {
    server_->stop();
    thread_.join();
  }
}

std::string GameServer::host() const { return "https://127.0.0.1:" + std::to_string(port_); }
std::string GameServer::ca_file() const { return dir_ + "cert.pem"; }

void GameServer::add_player(int rescuer_id, const std::string& code) {
  std::lock_guard<std::mutex> lock(mutex_);
  codes_[rescuer_id] = code;
}

void GameServer::set_next_user_id(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  next_user_id_ = id;
}

void GameServer::script(const std::string& order, Scripted answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  scripts_[order].push_back(std::move(answer));
}

std::vector<Received> GameServer::received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

std::vector<Received> GameServer::received(const std::string& order) const {
  std::vector<Received> out;
  // The unfiltered call returns a copy, so moving entries out leaves the log itself intact.
  for (Received& r : received()) {
    if (r.order == order) out.push_back(std::move(r));
  }
  return out;
}

Scripted GameServer::next_script(const std::string& order) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto& queue = scripts_[order];
  if (queue.empty()) return Scripted{};
  Scripted next = std::move(queue.front());
  queue.pop_front();
  return next;
}

bool GameServer::hash_matches(const std::string& order, const std::string& data_text, const nlohmann::json& data,
                              const std::string& hash) const {
  // A new player has no code yet, so registration is hashed with the salt; other orders use the
  // code stored for their rescuer_id.
  std::string third = salt_;
  if (order != "new+rescuer") {
    if (!data.is_object() || !data.contains("rescuer_id") || !data["rescuer_id"].is_number_integer()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = codes_.find(data["rescuer_id"].get<int>());
    if (it == codes_.end()) return false;
    third = it->second;
  }
  // The hash covers the Base64 text as received, not the decoded JSON.
  return sha1_hex(key_ + data_text + third) == hash;
}

std::string GameServer::answer_for(const Received& request, const Scripted& how) {
  nlohmann::json answer = {{"gid", kGameId}, {"status", "OK"}};
  switch (how.reply) {
    case Reply::BadBase64: return "not*base64!";
    case Reply::WrongGid: answer["gid"] = "OTHER"; break;
    case Reply::Refuse:
      answer["status"] = how.status;
      if (!how.err_code.empty()) answer["err_code"] = how.err_code;
      break;
    case Reply::MissingKeys: break;
    // Ok, Drop and Trickle land here, so a registration whose reply is dropped still uses up an id
    // and stores its code.
    default: {
      if (request.order == "new+rescuer") {
        std::lock_guard<std::mutex> lock(mutex_);
        const int id = next_user_id_++;
        // The code holds a two-byte UTF-8 letter, so the client must hash it byte for byte.
        codes_[id] = "code-" + std::to_string(id) + "-\xc3\xb1x";
        answer["hash"] = codes_[id];
        answer["user_id"] = id;
      }
      answer.update(order_keys(request.order));
      // Scripted fields go in last and replace defaults of the same name, such as battle_id 900.
      answer.update(how.fields);
    }
  }
  if (how.reply == Reply::WrongGid) answer.update(order_keys(request.order));
  return base64(answer.dump());
}

void GameServer::wait_ms(int ms) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!stopping_ && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

}  // namespace testserver
