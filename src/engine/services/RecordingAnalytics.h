#pragma once
// Analytics client for tests: keeps every event in order, with its JSON line.
#include <string>
#include <vector>

#include "engine/services/IAnalytics.h"

namespace engine {

class RecordingAnalytics : public IAnalytics {
 public:
  struct Event {
    std::string name;
    AnalyticsParams params;
    std::string line;  // as the desktop client writes it
  };

  void LogEvent(const std::string& name, const AnalyticsParams& params) override {
    events.push_back({name, params, Analytics::ToLine(name, params)});
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.line);
    return out;
  }
  void Clear() { events.clear(); }

  std::vector<Event> events;
};

}  // namespace engine
