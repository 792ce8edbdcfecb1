#include "engine/app/SettingsStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path& FolderOverride() {
  static fs::path p;
  return p;
}

std::string HomeFolder() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* out = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &out) == 0 && out && out->pw_dir) return out->pw_dir;
  return {};
}

int Saturate(int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

float ToFloat(double d) {
  if (d > FLT_MAX) return std::numeric_limits<float>::infinity();
  if (d < -FLT_MAX) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);
}

// Truncates toward zero and saturates; NaN gives the default.
int FloatToInt(float f, int defaultValue) {
  if (std::isnan(f)) return defaultValue;
  if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}

std::string UtcStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Runs one statement and hands each row to `row`. Returns the SQLite result code.
int Exec(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row = {}) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    if (row) row(st);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* st, int i) {
  const unsigned char* t = sqlite3_column_text(st, i);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, i)))
           : std::string();
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
  CloseDb();
}

SettingsStore& SettingsStore::Instance() {
  static SettingsStore store;
  return store;
}

// ---------------------------------------------------------------- data folder

void SettingsStore::SetDataFolder(fs::path folder) {
  std::error_code ec;
  if (!folder.empty() && folder.is_relative()) {
    fs::path abs = fs::absolute(folder, ec);
    if (!ec) folder = abs;
  }
  FolderOverride() = std::move(folder);
}

fs::path SettingsStore::DataFolder() {
  fs::path p = FolderOverride();
  if (p.empty()) {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
      p = fs::path(xdg) / "scrollbound";
    } else {
      std::string home = HomeFolder();
      p = home.empty() ? fs::temp_directory_path() / "scrollbound"
                       : fs::path(home) / ".local/share/scrollbound";
    }
  }
  std::error_code ec;
  if (!fs::is_directory(p, ec)) {
    fs::create_directories(p, ec);
    if (ec || !fs::is_directory(p)) {
      static fs::path reported;
      if (reported != p) {
        reported = p;
        log::Error("Could not create the data folder {}: {}", p.string(),
                   ec ? ec.message() : std::string("a file of that name is in the way"));
      }
    }
  }
  return p;
}

// ---------------------------------------------------------------- opening

bool SettingsStore::Open(const fs::path& folder, std::string_view fileName) {
  Close();
  file_ = folder / fs::path(fileName);
  movedAside_.clear();

  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
      Fallback(
          "Settings store " + file_.string() + " cannot be written (the folder " + folder.string() +
          " cannot be created: " + (ec ? ec.message() : std::string("a file of that name is in the way")) +
          "); progress of this run is kept in memory only");
      return false;
    }
  }

  std::string reason;
  switch (TryOpen(file_, reason)) {
    case OpenResult::Ok:
      mode_ = Mode::File;
      return true;
    case OpenResult::Corrupt: {
      cache_.clear();
      if (!MoveAside(file_)) {
        Fallback("Settings store " + file_.string() + " is damaged (" + reason +
                 ") and could not be moved aside; progress of this run is kept in memory only");
        return false;
      }
      std::string again;
      if (TryOpen(file_, again) == OpenResult::Ok) {
        mode_ = Mode::File;
        log::Error("Settings store {} is damaged ({}); it was kept as {} and a fresh store was started",
                   file_.string(), reason, movedAside_.string());
        return true;
      }
      Fallback("Settings store " + file_.string() + " is damaged (" + reason + "); it was kept as " +
               movedAside_.string() + ", and a fresh store could not be made (" + again +
               "); progress of this run is kept in memory only");
      return false;
    }
    case OpenResult::Locked:
      Fallback("Settings store " + file_.string() + " is locked by another program (" + reason +
               "); progress of this run is kept in memory only");
      return false;
    case OpenResult::Unwritable:
      Fallback("Settings store " + file_.string() + " cannot be written (" + reason +
               "); progress of this run is kept in memory only");
      return false;
    case OpenResult::Failed:
      break;
  }
  Fallback("Settings store " + file_.string() + " could not be opened (" + reason +
           "); progress of this run is kept in memory only");
  return false;
}

void SettingsStore::Fallback(const std::string& message) {
  CloseDb();
  mode_ = Mode::Fallback;
  log::Error("{}", message);
}

SettingsStore::OpenResult SettingsStore::TryOpen(const fs::path& file, std::string& reason) {
  CloseDb();
  cache_.clear();
  auto classify = [&](int rc) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (reason.empty()) reason = sqlite3_errstr(rc);
    switch (rc & 0xff) {
      case SQLITE_NOTADB:
      case SQLITE_CORRUPT:
      case SQLITE_FORMAT:
        return OpenResult::Corrupt;
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        return OpenResult::Locked;
      case SQLITE_READONLY:
      case SQLITE_CANTOPEN:
      case SQLITE_PERM:
      case SQLITE_AUTH:
      case SQLITE_IOERR:
      case SQLITE_FULL:
        return OpenResult::Unwritable;
      default:
        return OpenResult::Failed;
    }
  };
  auto fail = [&](int rc) {
    OpenResult r = classify(rc);
    CloseDb();
    return r;
  };

  int rc = sqlite3_open_v2(file.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 200);
  // One game holds its store alone: the read cache stays true, and the journal index lives in
  // the process rather than in a shared-memory file (fewer system calls per write).
  if ((rc = Exec(db_, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return fail(rc);

  // The header is read lazily; a file that is not a database shows itself here.
  std::string journal;
  rc = Exec(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* st) { journal = ColumnText(st, 0); });
  bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
  if (rc != SQLITE_OK && !readOnly && (rc & 0xff) != SQLITE_READONLY) return fail(rc);
  if (rc != SQLITE_OK || readOnly) {
    // A read-only file still has values worth keeping for this run.
    CloseDb();
    LoadReadOnly(file);
    reason = "the file is read-only";
    return OpenResult::Unwritable;
  }
  if (journal != "wal")
    log::Warn("Settings store {}: write-ahead journal not available (journal mode {})", file.string(),
              journal);
  if ((rc = Exec(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);

  std::string check;
  rc = Exec(db_, "PRAGMA quick_check", [&](sqlite3_stmt* st) {
    if (check.empty()) check = ColumnText(st, 0);
  });
  if (rc != SQLITE_OK) return fail(rc);
  if (check != "ok") {
    CloseDb();
    reason = "integrity check: " + check;
    return OpenResult::Corrupt;
  }

  rc = Exec(db_,
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
  if (rc != SQLITE_OK) return fail(rc);

  if (!LoadAll(reason, rc)) {
    // A table of the right name but the wrong shape is no store of ours.
    OpenResult r = classify(rc);
    CloseDb();
    cache_.clear();
    return r == OpenResult::Failed ? OpenResult::Corrupt : r;
  }
  // Take the write lock now, so a second copy of the game learns at once that the store is in use.
  if ((rc = Exec(db_, "BEGIN IMMEDIATE")) != SQLITE_OK || (rc = Exec(db_, "COMMIT")) != SQLITE_OK) {
    OpenResult r = classify(rc);
    CloseDb();
    cache_.clear();
    return r;
  }
  if (!Prepare(reason)) {
    CloseDb();
    cache_.clear();
    return OpenResult::Failed;
  }
  return OpenResult::Ok;
}

bool SettingsStore::LoadAll(std::string& reason, int& rc) {
  int skipped = 0;
  rc = Exec(db_, "SELECT key, value FROM prefs", [&](sqlite3_stmt* st) {
    if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
      ++skipped;
      return;
    }
    std::string key = ColumnText(st, 0);
    switch (sqlite3_column_type(st, 1)) {
      case SQLITE_INTEGER:
        cache_[key] = Saturate(sqlite3_column_int64(st, 1));
        break;
      case SQLITE_FLOAT:
        cache_[key] = ToFloat(sqlite3_column_double(st, 1));
        break;
      case SQLITE_TEXT:
        cache_[key] = ColumnText(st, 1);
        break;
      default:
        ++skipped;
        break;
    }
  });
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db_);
    return false;
  }
  if (skipped > 0)
    log::Warn("Settings store {}: {} value(s) of no known type ignored", file_.string(), skipped);
  return true;
}

void SettingsStore::LoadReadOnly(const fs::path& file) {
  // A write-ahead file needs its shared-memory index, which a read-only folder cannot hold; the
  // immutable form reads the main file alone.
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '?' || c == '#' || c == '%') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      uri += buf;
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  for (int attempt = 0; attempt < 2; ++attempt) {
    int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (attempt == 1 ? SQLITE_OPEN_URI : 0);
    int rc = sqlite3_open_v2(attempt == 0 ? file.c_str() : uri.c_str(), &db_, flags, nullptr);
    std::string ignored;
    if (rc == SQLITE_OK && LoadAll(ignored, rc)) {
      CloseDb();
      return;
    }
    CloseDb();
    cache_.clear();
  }
}

bool SettingsStore::Prepare(std::string& reason) {
  const char* sql[] = {
      "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
      "DELETE FROM prefs WHERE key = ?1",
      "DELETE FROM prefs",
  };
  sqlite3_stmt** out[] = {&upsert_, &remove_, &clear_};
  for (int i = 0; i < 3; ++i) {
    if (sqlite3_prepare_v3(db_, sql[i], -1, SQLITE_PREPARE_PERSISTENT, out[i], nullptr) != SQLITE_OK) {
      reason = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

bool SettingsStore::MoveAside(const fs::path& file) {
  std::error_code ec;
  fs::path base = file.string() + ".corrupt-" + UtcStamp();
  fs::path target = base;
  for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) target = base.string() + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec) return false;
  // The journal files belong with the file they were written for; a stale journal next to a fresh
  // file would be replayed into it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path side = file.string() + suffix;
    if (fs::exists(side, ec)) {
      fs::rename(side, target.string() + suffix, ec);
      if (ec) fs::remove(side, ec);
    }
  }
  movedAside_ = target;
  return true;
}

void SettingsStore::OpenInMemory() {
  Close();
  mode_ = Mode::Memory;
}

void SettingsStore::Close() {
  CloseDb();
  cache_.clear();
  file_.clear();
  mode_ = Mode::Memory;
}

void SettingsStore::CloseDb() {
  for (sqlite3_stmt** st : {&upsert_, &remove_, &clear_}) {
    if (*st) sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// ---------------------------------------------------------------- reads

const SettingsStore::Entry* SettingsStore::Find(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : &it->second;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const Entry* e = Find(key);
  if (!e) return defaultValue;
  if (auto* i = std::get_if<int>(e)) return *i;
  if (auto* f = std::get_if<float>(e)) return FloatToInt(*f, defaultValue);
  return defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const Entry* e = Find(key);
  if (!e) return defaultValue;
  if (auto* f = std::get_if<float>(e)) return *f;
  if (auto* i = std::get_if<int>(e)) return static_cast<float>(*i);
  return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Entry* e = Find(key);
  if (auto* s = e ? std::get_if<std::string>(e) : nullptr) return *s;
  return std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

SettingsStore::Kind SettingsStore::KindOf(std::string_view key) const {
  const Entry* e = Find(key);
  if (!e) return Kind::None;
  if (std::holds_alternative<int>(*e)) return Kind::Int;
  if (std::holds_alternative<float>(*e)) return Kind::Float;
  return Kind::String;
}

// ---------------------------------------------------------------- writes

void SettingsStore::ReportFailure(std::string_view key, const std::string& reason) {
  log::Error("Could not store preference value: {}: {} (key \"{}\")",
             file_.empty() ? "(memory)" : file_.string(), reason, key);
}

bool SettingsStore::Step(sqlite3_stmt* st, std::string_view key, const char* action) {
  int rc = sqlite3_step(st);
  std::string reason;
  if (rc != SQLITE_DONE) reason = std::string(action) + ": " + sqlite3_errmsg(db_);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  if (rc == SQLITE_DONE) return true;
  ReportFailure(key, reason);
  return false;
}

template <class V>
bool SettingsStore::Write(std::string_view key, V&& value) {
  bool ok = mode_ == Mode::Memory;
  if (mode_ == Mode::File) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    using D = std::remove_cvref_t<V>;
    if constexpr (std::is_same_v<D, int>)
      sqlite3_bind_int(upsert_, 2, value);
    else if constexpr (std::is_same_v<D, float>)
      sqlite3_bind_double(upsert_, 2, static_cast<double>(value));
    else
      sqlite3_bind_text(upsert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    ok = Step(upsert_, key, "write");
  }
  // Kept in memory either way, so the rest of the run sees what the player did.
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(std::string(key), Entry{}).first;
  using D = std::remove_cvref_t<V>;
  if constexpr (std::is_same_v<D, std::string_view>)
    it->second = std::string(value);
  else
    it->second = value;
  return ok;
}

bool SettingsStore::SetInt(std::string_view key, int value) {
  return Write(key, value);
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    ReportFailure(key, "the value is not a number");
    return false;
  }
  return Write(key, value);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, value);
}

bool SettingsStore::DeleteKey(std::string_view key) {
  bool ok = mode_ == Mode::Memory;
  if (mode_ == Mode::File) {
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    ok = Step(remove_, key, "delete");
  }
  if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
  return ok;
}

bool SettingsStore::DeleteAll() {
  bool ok = mode_ == Mode::Memory;
  if (mode_ == Mode::File) ok = Step(clear_, "*", "delete all");
  cache_.clear();
  return ok;
}

}  // namespace engine
