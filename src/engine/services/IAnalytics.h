#pragma once
// The analytics client: reports an event name with parameters whose values are text, whole
// numbers or decimals, in the order the caller gives them. The game talks to the client in use
// through Analytics::Client(); the desktop client writes one JSON object a line to
// analytics.jsonl in the data folder, tests use RecordingAnalytics.
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using AnalyticsValue = std::variant<std::string, int, float>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

class Analytics {
 public:
  // The client in use. Until one is set, events are dropped (tests and tools that never asked
  // for analytics write nothing).
  static IAnalytics& Client();
  static void SetClient(std::shared_ptr<IAnalytics> client);
  // Makes the desktop client, writing to `folder`/analytics.jsonl, the client in use.
  static void UseFile(const std::string& folder);

  // One event as one JSON line: {"event": name, "params": {key: value, ...}} with the keys in the
  // caller's order. Decimals are written with the fewest digits that read back as the same float
  // (0.3f is written 0.3).
  static nlohmann::ordered_json ToJson(const std::string& name, const AnalyticsParams& params);
  static std::string ToLine(const std::string& name, const AnalyticsParams& params);
};

}  // namespace engine
