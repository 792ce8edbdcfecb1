#include "engine/services/IRemoteConfig.h"

namespace engine {

namespace {

// Until the game sets a service: nothing is fetched and no fetch ever completes (tests and tools
// that never asked for a configuration).
class NoRemoteConfig : public IRemoteConfig {
 public:
  int Subscribe(FetchCompleted handler) override {
    handlers_.push_back(std::move(handler));
    return static_cast<int>(handlers_.size());
  }
  void Unsubscribe(int id) override {
    if (id >= 1 && id <= static_cast<int>(handlers_.size())) handlers_[id - 1] = nullptr;
  }
  void SetEnvironmentID(const std::string&) override {}
  void FetchConfigs(const nlohmann::json&, const nlohmann::json&) override {}
  std::string GetJson(const std::string&, const std::string& fallback) const override { return fallback; }

 private:
  std::vector<FetchCompleted> handlers_;
};

std::shared_ptr<IRemoteConfig>& Current() {
  static std::shared_ptr<IRemoteConfig> service = std::make_shared<NoRemoteConfig>();
  return service;
}

}  // namespace

IRemoteConfig& RemoteConfig::Service() {
  return *Current();
}

void RemoteConfig::SetService(std::shared_ptr<IRemoteConfig> service) {
  Current() = service ? std::move(service) : std::make_shared<NoRemoteConfig>();
}

}  // namespace engine
