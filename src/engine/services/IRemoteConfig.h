#pragma once
// The remote configuration service: fetches the app's configuration and tells its subscribers
// where the result came from. The game reads JSON values from it by key. The desktop service
// (HttpRemoteConfig) fetches over HTTP and keeps the last good answer for offline starts; tests
// set their own.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Where a finished fetch's configuration came from.
enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

const char* ConfigOriginName(ConfigOrigin origin);

class IRemoteConfig {
 public:
  using FetchCompleted = std::function<void(ConfigOrigin)>;

  virtual ~IRemoteConfig() = default;
  // Handlers run on the main thread, at the start of a frame, once per finished fetch.
  virtual int Subscribe(FetchCompleted handler) = 0;
  virtual void Unsubscribe(int id) = 0;
  virtual void SetEnvironmentID(const std::string& id) = 0;
  virtual void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) = 0;
  // The configuration value under `key` as JSON text (an object value is written out, a text
  // value returned as it is), or `fallback` when there is none.
  virtual std::string GetJson(const std::string& key, const std::string& fallback) const = 0;
};

class RemoteConfig {
 public:
  // The service in use; until one is set, one whose fetches never complete.
  static IRemoteConfig& Service();
  static void SetService(std::shared_ptr<IRemoteConfig> service);
};

}  // namespace engine
