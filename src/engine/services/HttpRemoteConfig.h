#pragma once
// The desktop remote configuration service. The configuration is a JSON object fetched over HTTP
// from one address; the game's tuning document sits under one of its keys, as an object or as JSON
// text. An answer that is not such an object is refused. The last good answer is kept in the data
// folder, and a start without an answer (no address, no network, a server error, a refused answer)
// uses it and reports the cached origin; without one, the default origin.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/HttpClient.h"
#include "engine/services/IRemoteConfig.h"

namespace engine {

// Where the configuration is fetched from and how.
struct RemoteConfigSource {
  static constexpr const char* kServicesFile = "config/services.json";

  std::string url;         // empty: no fetch
  bool allowFile = false;  // a file: address (given on the command line)
  std::string from;        // where the address was found, for messages
  long timeoutMs = 10000;
  size_t maxBytes = 1u << 20;

  // The command line's address wins; else the "remoteConfig" record of the services file
  // (`servicesFile` resolved in the assets folder when relative). Bad values are logged naming
  // the file and the key, and the defaults are kept.
  static RemoteConfigSource Resolve(const std::string& commandLineAddress,
                                    const std::string& servicesFile = kServicesFile);
};

class HttpRemoteConfig : public IRemoteConfig {
 public:
  static constexpr const char* kCacheFile = "remote_config.json";
  // The key under which the game's tuning document sits; its value is checked when fetched.
  static constexpr const char* kDocumentKey = "vorizJson";

  HttpRemoteConfig(RemoteConfigSource source, std::filesystem::path cacheFile,
                   HttpClient& client = HttpClient::Shared());

  int Subscribe(FetchCompleted handler) override;
  void Unsubscribe(int id) override;
  void SetEnvironmentID(const std::string& id) override { environment_ = id; }
  void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) override;
  std::string GetJson(const std::string& key, const std::string& fallback) const override;

  const std::string& environment() const { return environment_; }
  const RemoteConfigSource& source() const { return source_; }

  // Empty when `text` is a configuration the game can use (a JSON object whose document key, when
  // present, holds an object or the JSON text of one), which is then stored in `out`; else why not.
  static std::string Validate(const std::string& text, nlohmann::json& out);

 private:
  void OnAnswer(const HttpResponse& response);
  void UseOffline(const std::string& why);
  void Raise(ConfigOrigin origin);
  bool WriteCache(const std::string& text);

  RemoteConfigSource source_;
  std::filesystem::path cacheFile_;
  HttpClient& client_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // gone with this service
  std::string environment_;
  nlohmann::json config_ = nlohmann::json::object();
  std::map<int, FetchCompleted> handlers_;
  int nextId_ = 1;
};

}  // namespace engine
