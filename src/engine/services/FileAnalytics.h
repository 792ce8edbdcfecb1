#pragma once
// The desktop analytics client: appends one JSON line per event to analytics.jsonl in a folder,
// flushed at once so a killed game keeps every reported event. A file that cannot be opened is
// logged once and the events are dropped. The file is kept under a size cap: when the next line
// would pass it, the file becomes "analytics.jsonl.1" (replacing the one before) and a new file
// starts, so at most twice the cap is ever kept.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/IAnalytics.h"

namespace engine {

class FileAnalytics : public IAnalytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr uintmax_t kMaxBytes = 4u << 20;

  explicit FileAnalytics(const std::filesystem::path& folder, const std::string& fileName = kFileName,
                         uintmax_t maxBytes = kMaxBytes);
  void LogEvent(const std::string& name, const AnalyticsParams& params) override;
  const std::filesystem::path& file() const { return file_; }
  // The earlier file a full one was renamed to.
  std::filesystem::path previousFile() const { return file_.string() + ".1"; }

 private:
  bool OpenFile();
  void Rotate();

  std::filesystem::path file_;
  uintmax_t maxBytes_;
  uintmax_t size_ = 0;
  std::ofstream out_;
  bool failed_ = false;
};

}  // namespace engine
