#pragma once
// Logging through spdlog. Tests attach a capture to read what was logged.
#include <spdlog/spdlog.h>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

std::shared_ptr<spdlog::logger> Logger();

template <class... A>
void Info(spdlog::format_string_t<A...> fmt, A&&... args) {
  Logger()->info(fmt, std::forward<A>(args)...);
}
template <class... A>
void Warn(spdlog::format_string_t<A...> fmt, A&&... args) {
  Logger()->warn(fmt, std::forward<A>(args)...);
}
template <class... A>
void Error(spdlog::format_string_t<A...> fmt, A&&... args) {
  Logger()->error(fmt, std::forward<A>(args)...);
}
template <class... A>
void Debug(spdlog::format_string_t<A...> fmt, A&&... args) {
  Logger()->debug(fmt, std::forward<A>(args)...);
}

enum class Level { Debug, Info, Warn, Error };

struct Line {
  Level level;
  std::string text;
};

// Collects every line logged while it exists.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::vector<Line> Lines() const;
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  int CountAtLeast(Level level) const;
  void Clear();

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

// Mutes console output (tests keep the capture working).
void SetConsoleLevel(Level level);

}  // namespace engine::log
