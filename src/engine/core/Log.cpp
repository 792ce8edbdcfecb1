/*
 * Builds one shared logger on first use and lets captures listen beside its console output.
 * Filtering happens in two places: the logger passes debug and above, and the console sink then
 * applies its own level. A capture adds its own sink to the logger for its lifetime, so it still
 * receives lines the console leaves out.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <algorithm>

namespace engine::log {

namespace {
std::shared_ptr<spdlog::sinks::sink> ConsoleSink() {
  static auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  return sink;
}
}  // namespace

std::shared_ptr<spdlog::logger> Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = std::make_shared<spdlog::logger>("scrollbound", ConsoleSink());
    l->set_level(spdlog::level::debug);
    l->set_pattern("[%l] %v");
    ConsoleSink()->set_level(spdlog::level::info);
    return l;
  }();
  return logger;
}

void SetConsoleLevel(Level level) {
  static const spdlog::level::level_enum map[] = {spdlog::level::debug, spdlog::level::info,
                                                  spdlog::level::warn, spdlog::level::err};
  // Creating the logger sets the console to info, so it must exist first or its later creation
  // would undo the level chosen here.
  Logger();
  // The array above must stay in the order of the Level enum, whose value is the index.
  ConsoleSink()->set_level(map[static_cast<int>(level)]);
}

struct Capture::Sink : spdlog::sinks::base_sink<std::mutex> {
  std::vector<Line> lines;
  // Guards `lines` between logging threads and the Capture methods that read or clear it.
  mutable std::mutex read;
  void sink_it_(const spdlog::details::log_msg& msg) override {
    Level l = Level::Info;
    switch (msg.level) {
      case spdlog::level::trace:
      case spdlog::level::debug:
        l = Level::Debug;
        break;
      case spdlog::level::info:
        l = Level::Info;
        break;
      case spdlog::level::warn:
        l = Level::Warn;
        break;
      default:
        l = Level::Error;
        break;
    }
    std::lock_guard g(read);
    // The payload is only a view that lasts for this call, so the text is copied.
    lines.push_back({l, std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}
};

Capture::Capture() : sink_(std::make_shared<Sink>()) {
  Logger()->sinks().push_back(sink_);
}

Capture::~Capture() {
  auto& sinks = Logger()->sinks();
  // Matches by pointer, so other captures alive at the same time stay attached.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<Line> Capture::Lines() const {
  std::lock_guard g(sink_->read);
  return sink_->lines;
}

bool Capture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

// Counts matching lines, not occurrences: a line holding the text twice adds one.
int Capture::Count(std::string_view text) const {
  std::lock_guard g(sink_->read);
  return static_cast<int>(std::count_if(sink_->lines.begin(), sink_->lines.end(), [&](const Line& l) {
    return l.text.find(text) != std::string::npos;
  }));
}

int Capture::CountAtLeast(Level level) const {
  std::lock_guard g(sink_->read);
  return static_cast<int>(std::count_if(sink_->lines.begin(), sink_->lines.end(),
                                        [&](const Line& l) { return l.level >= level; }));
}

void Capture::Clear() {
  std::lock_guard g(sink_->read);
  sink_->lines.clear();
}

}  // namespace engine::log
