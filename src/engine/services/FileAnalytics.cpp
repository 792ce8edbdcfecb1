#include "engine/services/FileAnalytics.h"

#include <system_error>

#include "engine/core/Log.h"

namespace engine {

FileAnalytics::FileAnalytics(const std::filesystem::path& folder, const std::string& fileName)
    : file_(folder / fileName) {}

void FileAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
  if (failed_) return;
  if (!out_.is_open()) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    out_.open(file_, std::ios::app);
    if (!out_) {
      failed_ = true;
      log::Error("{}: cannot open the analytics file; events of this run are not kept", file_.string());
      return;
    }
  }
  out_ << Analytics::ToLine(name, params) << '\n';
  out_.flush();
  if (!out_) {
    failed_ = true;
    log::Error("{}: cannot write the analytics file; events of this run are not kept", file_.string());
  }
}

}  // namespace engine
