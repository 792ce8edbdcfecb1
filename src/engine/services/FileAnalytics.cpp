/*
 * Appends events to a file that the first LogEvent opens, counting its bytes in size_ to decide
 * when to rotate. Rotate leaves the stream closed, so OpenFile must follow it. The first failure
 * to open or write sets failed_, after which events are dropped silently.
 */
#include "engine/services/FileAnalytics.h"

#include <system_error>

#include "engine/core/Log.h"

namespace engine {

FileAnalytics::FileAnalytics(const std::filesystem::path& folder, const std::string& fileName,
                             uintmax_t maxBytes)
    : file_(folder / fileName), maxBytes_(maxBytes) {}

bool FileAnalytics::OpenFile() {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  out_.open(file_, std::ios::app);
  if (!out_) return false;
  // Append mode continues a file from an earlier run, so counting starts at its present size.
  size_ = std::filesystem::file_size(file_, ec);
  if (ec) size_ = 0;
  return true;
}

void FileAnalytics::Rotate() {
  out_.close();
  std::error_code ec;
  std::filesystem::rename(file_, previousFile(), ec);
  if (ec) {
    // The full file cannot be set aside (another program holds it?): start it again rather than grow.
    log::Warn("{}: cannot keep the full analytics file as {} ({}); it starts again", file_.string(),
              previousFile().string(), ec.message());
    std::filesystem::remove(file_, ec);
  }
}

void FileAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
  if (failed_) return;
  if (!out_.is_open() && !OpenFile()) {
    failed_ = true;
    log::Error("{}: cannot open the analytics file; events of this run are not kept", file_.string());
    return;
  }
  const std::string line = Analytics::ToLine(name, params) + '\n';
  // With a cap of 100 and 80 bytes written, a line of 20 still fits and one of 21 rotates. An
  // empty file takes a line of any length.
  if (size_ > 0 && size_ + line.size() > maxBytes_) {
    Rotate();
    if (!OpenFile()) {
      failed_ = true;
      log::Error("{}: cannot open the analytics file; events of this run are not kept", file_.string());
      return;
    }
  }
  out_ << line;
  out_.flush();
  size_ += line.size();
  if (!out_) {
    failed_ = true;
    log::Error("{}: cannot write the analytics file; events of this run are not kept", file_.string());
  }
}

}  // namespace engine
