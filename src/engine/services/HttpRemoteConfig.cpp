/*
 * Turns a command line address or a settings record into a source, fetches a JSON object from it
 * through the HTTP client and keeps it in memory for lookups by key. Each fetch ends in a later
 * Deliver of that client, even with no address, and goes one of two ways: a valid answer is
 * stored, cached and raised as Remote, while a failure falls back to the cache file or an empty
 * object. The configuration is replaced before the handlers run, so they can read the new values
 * at once.
 */
#include "engine/services/HttpRemoteConfig.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/AssetFiles.h"

namespace engine {

namespace {

// Reads a positive whole number at `key` of `record`; a wrong value is logged and `value` kept.
template <class T>
void ReadPositive(const Json& record, const char* key, T& value, double scale, const std::string& file) {
  // An absent key is no error: the default stays and nothing is logged.
  if (!record.contains(key)) return;
  const Json& v = record[key];
  // The type test comes first because get<double> throws on text. The upper limit applies after
  // scaling: with scale 1000, 2.5 seconds is stored as 2500, while 2e9 seconds would give 2e12 and
  // is refused.
  if (!v.is_number() || v.get<double>() <= 0 || v.get<double>() * scale > 1e12) {
    log::Warn("{}: /remoteConfig/{}: expected a positive number, got {}; keeping {}", file, key, v.dump(),
              static_cast<double>(value) / scale);
    return;
  }
  value = static_cast<T>(v.get<double>() * scale);
}

}  // namespace

RemoteConfigSource RemoteConfigSource::Resolve(const std::string& commandLineAddress,
                                               const std::string& servicesFile) {
  RemoteConfigSource s;
  std::string file = AssetFiles::Resolve(servicesFile);
  std::optional<Json> services;
  if (AssetFiles::Exists(file)) services = AssetFiles::LoadJson(file);
  // Points into `services`, so it must not outlive that local; null means there is no usable
  // record.
  const Json* record = nullptr;
  if (services) {
    if (!services->is_object() || !services->contains("remoteConfig")) {
      // No record: no address, default limits.
    } else if (!(*services)["remoteConfig"].is_object()) {
      log::Warn("{}: /remoteConfig: expected an object; no remote configuration address", file);
    } else {
      record = &(*services)["remoteConfig"];
    }
  }
  if (record) {
    // The limits are read before the address is chosen, so they also govern an address from the
    // command line.
    ReadPositive(*record, "timeoutSeconds", s.timeoutMs, 1000.0, file);
    ReadPositive(*record, "maxBytes", s.maxBytes, 1.0, file);
  }
  if (!commandLineAddress.empty()) {
    s.url = commandLineAddress;
    s.allowFile = true;
    s.from = "--remote-config";
    return s;
  }
  if (record && record->contains("url")) {
    const Json& url = (*record)["url"];
    if (!url.is_string()) {
      log::Warn("{}: /remoteConfig/url: expected an address text, got {}", file, url.dump());
    } else if (!url.get<std::string>().empty()) {
      std::string address = url.get<std::string>();
      // Checked with files disallowed, so a file: address in the settings leaves the url empty and
      // nothing is fetched.
      if (std::string why = HttpClient::CheckAddress(address, false); !why.empty()) {
        log::Warn("{}: /remoteConfig/url: \"{}\": {}", file, address, why);
      } else {
        s.url = address;
        s.from = file;
      }
    }
  }
  return s;
}

const char* ConfigOriginName(ConfigOrigin origin) {
  switch (origin) {
    case ConfigOrigin::Default:
      return "Default";
    case ConfigOrigin::Cached:
      return "Cached";
    case ConfigOrigin::Remote:
      return "Remote";
  }
  return "?";
}

HttpRemoteConfig::HttpRemoteConfig(RemoteConfigSource source, std::filesystem::path cacheFile,
                                   HttpClient& client)
    : source_(std::move(source)), cacheFile_(std::move(cacheFile)), client_(client) {}

int HttpRemoteConfig::Subscribe(FetchCompleted handler) {
  int id = nextId_++;
  handlers_[id] = std::move(handler);
  return id;
}

void HttpRemoteConfig::Unsubscribe(int id) {
  handlers_.erase(id);
}

void HttpRemoteConfig::FetchConfigs(const nlohmann::json&, const nlohmann::json&) {
  if (source_.url.empty()) {
    // Posted rather than called directly, so handlers never run inside FetchConfigs and a caller
    // may still subscribe right after it. The weak pointer is tested before `this` is touched,
    // since the service may be gone by then.
    client_.Post([this, alive = std::weak_ptr<int>(alive_)] {
      if (!alive.expired()) UseOffline({});
    });
    return;
  }
  HttpRequest request;
  request.url = source_.url;
  request.allowFile = source_.allowFile;
  request.timeoutMs = source_.timeoutMs;
  request.maxBytes = source_.maxBytes;
  // An answer that comes after this service was replaced (a second start) is dropped.
  client_.Get(request, [this, alive = std::weak_ptr<int>(alive_)](const HttpResponse& r) {
    if (!alive.expired()) OnAnswer(r);
  });
}

std::string HttpRemoteConfig::GetJson(const std::string& key, const std::string& fallback) const {
  auto it = config_.find(key);
  if (it == config_.end()) return fallback;
  // Text is returned without dump(), which would add quotes and escapes. The object {"a":1} and a
  // string holding that same text therefore both come back as {"a":1}.
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

std::string HttpRemoteConfig::Validate(const std::string& text, nlohmann::json& out) {
  // With exceptions turned off, a parse error yields a discarded value instead of a throw.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) return "the answer is not JSON";
  if (!j.is_object()) return "the answer is not a JSON object";
  if (j.contains(kDocumentKey)) {
    const Json& doc = j[kDocumentKey];
    if (doc.is_string()) {
      // The inner document is parsed only to check it; `out` keeps the value in its text form. On
      // any refusal `out` is left untouched.
      Json inner = Json::parse(doc.get<std::string>(), nullptr, false);
      if (inner.is_discarded() || !inner.is_object())
        return std::string("\"") + kDocumentKey + "\" is text that is not a JSON object";
    } else if (!doc.is_object()) {
      return std::string("\"") + kDocumentKey + "\" is neither an object nor the JSON text of one";
    }
  }
  out = std::move(j);
  return {};
}

void HttpRemoteConfig::OnAnswer(const HttpResponse& response) {
  if (!response.ok) {
    UseOffline(response.error);
    return;
  }
  Json config;
  if (std::string why = Validate(response.body, config); !why.empty()) {
    UseOffline(why);
    return;
  }
  config_ = std::move(config);
  // The body is cached as received and only after validation, so a refused answer never overwrites
  // the last good one. A failed write is logged but the fetch still counts as Remote.
  WriteCache(response.body);
  log::Info("Remote configuration fetched from {}", source_.url);
  Raise(ConfigOrigin::Remote);
}

void HttpRemoteConfig::UseOffline(const std::string& why) {
  std::string text;
  Json cached;
  bool haveCache = false;
  std::error_code ec;
  if (std::filesystem::exists(cacheFile_, ec) && AssetFiles::ReadText(cacheFile_.string(), text)) {
    // The cache goes through the same check as a fetched answer, since the file may have been
    // damaged or changed between runs.
    if (std::string bad = Validate(text, cached); bad.empty())
      haveCache = true;
    else
      log::Warn("{}: the kept remote configuration is unusable ({}); it is ignored", cacheFile_.string(),
                bad);
  }
  // An empty `why` means no address was set, which is a normal start and gets no warning.
  if (!why.empty())
    log::Warn("Remote configuration from {} (address from {}): {}; {}", source_.url, source_.from, why,
              haveCache ? "using the one kept from an earlier run" : "using the built-in one");
  if (haveCache) {
    config_ = std::move(cached);
    Raise(ConfigOrigin::Cached);
  } else {
    // Drops values from an earlier fetch too, so GetJson returns its caller's fallback for every
    // key.
    config_ = Json::object();
    Raise(ConfigOrigin::Default);
  }
}

void HttpRemoteConfig::Raise(ConfigOrigin origin) {
  auto handlers = handlers_;  // a handler may unsubscribe
  // The loop walks the copy but looks each id up in the live map, so a handler removed by an
  // earlier one in this round is skipped. One added during the round first runs on the next fetch.
  for (auto& [id, h] : handlers)
    if (handlers_.count(id) && h) h(origin);
}

bool HttpRemoteConfig::WriteCache(const std::string& text) {
  // Written beside and renamed over, so a crash never leaves half a file.
  std::error_code ec;
  // An error here is not tested, because a missing folder makes opening the stream below fail.
  std::filesystem::create_directories(cacheFile_.parent_path(), ec);
  std::filesystem::path tmp = cacheFile_;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the test so that a write error still held in the buffer, such as a full disk,
    // is noticed. The enclosing block closes the file before it is renamed.
    out.flush();
    if (!out) {
      log::Warn("{}: cannot keep the remote configuration for offline starts", cacheFile_.string());
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, cacheFile_, ec);
  if (ec) {
    log::Warn("{}: cannot keep the remote configuration for offline starts: {}", cacheFile_.string(),
              ec.message());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
