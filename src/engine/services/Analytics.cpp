/*
 * Keeps the one analytics client that events are logged through, and turns an event into JSON
 * text. The client starts as one that drops events and is never null, so Client() can dereference
 * it unchecked; UseFile swaps in a FileAnalytics, which comes back to ToLine for its text.
 */
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/services/FileAnalytics.h"
#include "engine/services/IAnalytics.h"

namespace engine {

namespace {

class DropAnalytics : public IAnalytics {
 public:
  void LogEvent(const std::string&, const AnalyticsParams&) override {}
};

std::shared_ptr<IAnalytics>& Current() {
  static std::shared_ptr<IAnalytics> client = std::make_shared<DropAnalytics>();
  return client;
}

// The float as the shortest decimal that reads back as the same float, as a double.
double ShortDecimal(float f) {
  // JSON has no NaN or infinity, so both become 0.
  if (!std::isfinite(f)) return 0.0;
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  *res.ptr = '\0';
  // 0.1f passes through "0.1" and gives the double 0.1, where a cast would give
  // 0.10000000149011612.
  return std::strtod(buf, nullptr);
}

}  // namespace

IAnalytics& Analytics::Client() {
  return *Current();
}

void Analytics::SetClient(std::shared_ptr<IAnalytics> client) {
  Current() = client ? std::move(client) : std::make_shared<DropAnalytics>();
}

void Analytics::UseFile(const std::string& folder) {
  SetClient(std::make_shared<FileAnalytics>(folder));
}

nlohmann::ordered_json Analytics::ToJson(const std::string& name, const AnalyticsParams& params) {
  nlohmann::ordered_json j;
  j["event"] = name;
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) {
    if (auto* s = std::get_if<std::string>(&value))
      p[key] = *s;
    else if (auto* i = std::get_if<int>(&value))
      p[key] = *i;
    else
      p[key] = ShortDecimal(std::get<float>(value));
  }
  j["params"] = std::move(p);
  return j;
}

std::string Analytics::ToLine(const std::string& name, const AnalyticsParams& params) {
  // The replace handler substitutes invalid UTF-8 instead of throwing.
  return ToJson(name, params).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
