#pragma once
// The desktop analytics client: appends one JSON line per event to analytics.jsonl in a folder,
// flushed at once so a killed game keeps every reported event. A file that cannot be opened is
// logged once and the events are dropped.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/IAnalytics.h"

namespace engine {

class FileAnalytics : public IAnalytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit FileAnalytics(const std::filesystem::path& folder, const std::string& fileName = kFileName);
  void LogEvent(const std::string& name, const AnalyticsParams& params) override;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::ofstream out_;
  bool failed_ = false;
};

}  // namespace engine
