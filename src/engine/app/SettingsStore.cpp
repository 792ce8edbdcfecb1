/*
 * Keeps named int, float and text values in memory and writes them through to a SQLite table. Open
 * picks the mode: File when the database can be used, or Fallback when it cannot, in which case
 * changes last for the run but are reported as refused. Memory mode has no file, and its writes
 * succeed. Reads are answered from cache_ alone, which LoadAll fills while opening; writes go to
 * the database through prepared statements and then into cache_. A damaged file is renamed, its
 * readable rows are salvaged from a copy, and a fresh store takes its place.
 */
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
#include <map>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Empty means that no override is set and DataFolder works out the place itself.
fs::path& FolderOverride() {
  static fs::path p;
  return p;
}

// HOME comes first, then the password database; the result is empty when neither gives a folder.
// pw_dir points into buf, so it is copied into the returned string before buf goes away.
std::string HomeFolder() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* out = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &out) == 0 && out && out->pw_dir) return out->pw_dir;
  return {};
}

// SQLite integers have 64 bits. A stored 3000000000 reads as 2147483647 instead of wrapping to a
// negative number.
int Saturate(int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Casting a double beyond float's range is undefined, so such values become infinity first: 1e300
// gives +inf. NaN fails both tests and stays NaN.
float ToFloat(double d) {
  if (d > FLT_MAX) return std::numeric_limits<float>::infinity();
  if (d < -FLT_MAX) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);
}

// Truncates toward zero and saturates; NaN gives the default.
int FloatToInt(float f, int defaultValue) {
  if (std::isnan(f)) return defaultValue;
  // 2147483648.0f is 2^31, which a float holds exactly, while the largest int is not a float
  // value; hence >= here. 2.9 gives 2, -2.9 gives -2 and 1e10 gives the largest int.
  if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}

// The stamp has no colons or spaces, so it can go straight into a file name; its 16 characters fit
// the buffer.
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
  // Only the first statement in `sql` is compiled. When this fails, st stays null and there is
  // nothing to finalize.
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    if (row) row(st);
  sqlite3_finalize(st);
  // A finished statement ends with SQLITE_DONE, which is turned into SQLITE_OK so that callers
  // test for one success code. Rows handed out before an error have already reached `row`.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The text is fetched before its byte count, because fetching may convert the value and change its
// length. Using the count keeps zero bytes inside the text; NULL gives an empty string.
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
  // Made absolute now, so a later change of the working directory does not move the store. An
  // empty path clears the override.
  if (!folder.empty() && folder.is_relative()) {
    fs::path abs = fs::absolute(folder, ec);
    if (!ec) folder = abs;
  }
  FolderOverride() = std::move(folder);
}

// Tries the override, then XDG_DATA_HOME, then the home folder, then the temporary folder. The
// path is returned even when it cannot be created, so callers must still handle a missing folder.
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
      // Remembers the last path reported, so repeated calls for the same folder log the error
      // once.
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

namespace {

constexpr int kSchemaVersion = 1;  // marks a file that has held our table
constexpr const char* kNotSaved = "this run's progress will not be saved";
// The shared-memory index is not in this list, since SQLite rebuilds it from the write-ahead log.
constexpr const char* kJournalSuffixes[] = {"-wal", "-journal"};

// Reads one row's value; false for a value of no type we keep.
bool ReadValue(sqlite3_stmt* st, int col, std::variant<int, float, std::string>& out) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
      out = Saturate(sqlite3_column_int64(st, col));
      return true;
    case SQLITE_FLOAT:
      out = ToFloat(sqlite3_column_double(st, col));
      return true;
    case SQLITE_TEXT:
      out = ColumnText(st, col);
      return true;
    default:
      return false;
  }
}

// Called only for values ReadValue has turned down, so the number and text types need no names
// here.
const char* TypeName(sqlite3_stmt* st, int col) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_BLOB:
      return "bytes";
    case SQLITE_NULL:
      return "nothing";
    default:
      return "unknown";
  }
}

// A private copy of `file` and its journals in a fresh temporary folder, so that SQLite can apply
// a write-ahead log to the copy while the original stays as it is. Empty when it cannot be made.
fs::path ScratchCopy(const fs::path& file) {
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  if (ec) tmp = "/tmp";
  std::string pattern = (tmp / "scrollbound-store-XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's, so it needs a writable buffer that ends in
  // a zero.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) return {};
  fs::path dir = name.data();
  // SQLite finds a journal by the database's name plus a suffix, so the copy and its journals must
  // share one base name.
  fs::path copy = dir / file.filename();
  bool ok = fs::copy_file(file, copy, ec) && !ec;
  for (const char* suffix : kJournalSuffixes) {
    fs::path side = file.string() + suffix;
    if (ok && fs::exists(side, ec)) ok = fs::copy_file(side, copy.string() + suffix, ec) && !ec;
  }
  // Copies take over the original's permissions; a read-only original would give a copy SQLite
  // cannot apply the log to.
  for (auto& entry : fs::directory_iterator(dir, ec))
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  if (!ok) {
    fs::remove_all(dir, ec);
    return {};
  }
  return copy;
}

// Deletes the whole folder around `copy`, so it must be given only paths that ScratchCopy
// returned.
void RemoveScratch(const fs::path& copy) {
  std::error_code ec;
  if (!copy.empty()) fs::remove_all(copy.parent_path(), ec);
}

}  // namespace

// Returns true only when writes will reach the file. On false the store still works in Fallback
// mode, with whatever values could be read in cache_.
bool SettingsStore::Open(const fs::path& folder, std::string_view fileName) {
  Close();
  file_ = folder / fs::path(fileName);
  movedAside_.clear();
  recovered_ = 0;

  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
      Fallback("Settings store " + file_.string() + " cannot be written (the folder " + folder.string() +
                   " cannot be created: " +
                   (ec ? ec.message() : std::string("a file of that name is in the way")) + "); " + kNotSaved,
               "the data folder cannot be created");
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
      // If the damaged file cannot be moved, nothing is written to it, and the run starts with an
      // empty cache.
      if (!MoveAside(file_)) {
        Fallback("Settings store " + file_.string() + " is damaged (" + reason +
                     ") and could not be moved aside; " + kNotSaved,
                 "the store is damaged");
        return false;
      }
      // The damaged copy is only read from here on, and only through a copy of its own.
      std::vector<std::pair<std::string, Entry>> values = Salvage(movedAside_);
      recovered_ = static_cast<int>(values.size());
      std::string again;
      // The old name is free now, so this TryOpen creates a new file. It must come before
      // CarryOver, which uses the upsert_ statement it prepares.
      if (TryOpen(file_, again) == OpenResult::Ok && CarryOver(values)) {
        mode_ = Mode::File;
        log::Error(
            "Settings store {} is damaged ({}); it was kept as {}, a fresh store was started and {} value(s) "
            "were carried over into it",
            file_.string(), reason, movedAside_.string(), recovered_);
        return true;
      }
      Fallback("Settings store " + file_.string() + " is damaged (" + reason + "); it was kept as " +
                   movedAside_.string() + ", " + std::to_string(recovered_) +
                   " value(s) were read back from it, and a fresh store could not be made (" +
                   (again.empty() ? std::string("its values could not be written") : again) + "); " +
                   kNotSaved,
               "a fresh store could not be made");
      // Fallback leaves cache_ alone, so the salvaged values can still be read during this run
      // although they were not stored.
      for (auto& [key, value] : values) cache_[key] = value;
      return false;
    }
    case OpenResult::Locked:
      Fallback("Settings store " + file_.string() + " is locked by another program (" + reason +
                   ", perhaps another copy of the game); " + kNotSaved,
               std::string("the store is locked by another program; ") + kNotSaved);
      return false;
    // TryOpen may already have filled cache_ from a read-only load; those values stay readable
    // here.
    case OpenResult::Unwritable:
      Fallback("Settings store " + file_.string() + " cannot be written (" + reason + "); " + kNotSaved,
               "the store cannot be written (" + reason + ")");
      return false;
    case OpenResult::Failed:
      break;
  }
  Fallback("Settings store " + file_.string() + " could not be opened (" + reason + "); " + kNotSaved,
           "the store could not be opened (" + reason + ")");
  return false;
}

// Closes the database but keeps cache_. `message` is logged at once, while `writeReason` is kept
// for Refused to give with later writes.
void SettingsStore::Fallback(const std::string& message, const std::string& writeReason) {
  CloseDb();
  mode_ = Mode::Fallback;
  fallbackReason_ = writeReason;
  log::Error("{}", message);
}

// On Ok the database is open, cache_ is filled and the three statements are ready; any other
// result leaves the database closed. The checks run from the least to the most intrusive, so
// damage is found before the table or the version mark is touched.
SettingsStore::OpenResult SettingsStore::TryOpen(const fs::path& file, std::string& reason) {
  CloseDb();
  cache_.clear();
  auto classify = [&](int rc) {
    // The message belongs to the connection, so classify must run before CloseDb.
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (reason.empty()) reason = sqlite3_errstr(rc);
    // Extended result codes keep the basic code in their low byte: 266, a failed read, gives 10,
    // which is SQLITE_IOERR.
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
    // LoadReadOnly opens its own database through db_, so the failed connection must be closed
    // first.
    CloseDb();
    if (r == OpenResult::Unwritable) {
      // A file we may not write still has values worth showing for this run.
      LoadReadOnly(file);
    }
    return r;
  };
  auto readOnly = [&] {
    CloseDb();
    LoadReadOnly(file);
    reason = "the file is read-only";
    return OpenResult::Unwritable;
  };

  // A failed open can still leave a handle in db_; classify reads the error from it and CloseDb
  // then releases it.
  int rc = sqlite3_open_v2(file.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  // Waits up to 200 ms for another program's lock before the store counts as locked.
  sqlite3_busy_timeout(db_, 200);
  // Asked to open for writing, SQLite may still open a write-protected file read-only and report
  // success, so this has to be checked separately.
  if (sqlite3_db_readonly(db_, "main") == 1) return readOnly();
  // One game holds its store alone: the read cache stays true, and the journal index lives in
  // the process rather than in a shared-memory file (fewer system calls per write).
  if ((rc = Exec(db_, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return fail(rc);

  // Check before anything writes: a damaged file must be moved aside exactly as it was found. The
  // header is read lazily, so a file that is not a database shows itself here too.
  std::string check;
  // A sound file gives the single row "ok"; otherwise the rows describe problems, and the first is
  // kept as the reason. No row at all leaves `check` empty, which also counts as damage.
  rc = Exec(db_, "PRAGMA quick_check", [&](sqlite3_stmt* st) {
    if (check.empty()) check = ColumnText(st, 0);
  });
  if (rc != SQLITE_OK) return fail(rc);
  if (check != "ok") {
    CloseDb();
    reason = "integrity check: " + check;
    return OpenResult::Corrupt;
  }

  std::string journal;
  rc = Exec(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* st) { journal = ColumnText(st, 0); });
  // Changing the journal mode can write to the file, so a read-only place may show itself only
  // here. Either branch loads the values read-only; this one gives the plainer reason.
  if (rc != SQLITE_OK) return (rc & 0xff) == SQLITE_READONLY ? readOnly() : fail(rc);
  // Another journal mode is no failure: the store carries on with the one SQLite reports.
  if (journal != "wal")
    log::Warn("Settings store {}: write-ahead journal not available (journal mode {})", file.string(),
              journal);
  // With a write-ahead log, NORMAL does not sync at each commit. A power cut may lose the latest
  // writes but does not damage the file.
  if ((rc = Exec(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
  // The table has to exist before LoadAll reads it and Prepare compiles statements against it.
  if (!CheckTable(reason, rc)) return fail(rc);

  if (!LoadAll(reason, rc)) {
    // A table of the right name but the wrong shape is no store of ours.
    OpenResult r = classify(rc);
    CloseDb();
    cache_.clear();
    // A missing column gives the general SQLITE_ERROR, which classify calls Failed. Turning it
    // into Corrupt makes Open move the file aside and start a fresh one.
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

// Makes sure the prefs table and the version mark exist. On failure it sets both `reason` and
// `rc`, and the caller classifies `rc`.
bool SettingsStore::CheckTable(std::string& reason, int& rc) {
  int version = 0, pages = 0;
  bool present = false;
  rc = Exec(db_, "PRAGMA user_version", [&](sqlite3_stmt* st) { version = sqlite3_column_int(st, 0); });
  if (rc == SQLITE_OK)
    rc = Exec(db_, "PRAGMA page_count", [&](sqlite3_stmt* st) { pages = sqlite3_column_int(st, 0); });
  if (rc == SQLITE_OK)
    rc = Exec(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
              [&](sqlite3_stmt*) { present = true; });
  if (rc == SQLITE_OK && !present) {
    // A file that has held the table (marked, or with pages beyond the header) lost it.
    if (version == kSchemaVersion || pages > 1)
      log::Warn(
          "Settings store {}: its table \"prefs\" was missing; a new empty one was made, and the progress "
          "it held is gone",
          file_.string());
    // `value` has no declared type, so SQLite keeps integers, reals and texts as they were bound,
    // and ReadValue gets back the type that was written.
    rc = Exec(db_, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
  }
  // Marked only once the table exists, so a marked file without the table is known to have lost
  // it. A file with the table but another version number is marked too.
  if (rc == SQLITE_OK && version != kSchemaVersion)
    rc = Exec(db_, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

// Adds rows to cache_ without clearing it, and may leave some there when a scan breaks off.
// Callers therefore clear cache_ before the call and again after a failure.
bool SettingsStore::LoadAll(std::string& reason, int& rc) {
  int nullKeys = 0;
  rc = Exec(db_, "SELECT key, value FROM prefs", [&](sqlite3_stmt* st) {
    // The table made by CheckTable forbids null keys, so they can come only from a table made
    // elsewhere. They are counted for one warning instead of one each.
    if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
      ++nullKeys;
      return;
    }
    std::string key = ColumnText(st, 0);
    Entry value;
    if (ReadValue(st, 1, value))
      cache_[key] = std::move(value);
    else
      log::Warn("Settings store {}: \"{}\" holds a value of no known type ({}); it is ignored",
                file_.string(), key, TypeName(st, 1));
  });
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db_);
    return false;
  }
  if (nullKeys > 0)
    log::Warn("Settings store {}: {} value(s) without a key ignored", file_.string(), nullKeys);
  return true;
}

void SettingsStore::LoadReadOnly(const fs::path& file) {
  // A write-ahead log left by a crash holds the latest progress, but a read-only folder cannot
  // hold the index SQLite needs to read it; a private copy of the file and its log can.
  cache_.clear();
  fs::path copy = ScratchCopy(file);
  if (!copy.empty()) {
    // Opened for writing so SQLite can apply the copied log, and without the create flag, so a
    // missing copy is an error and not an empty store. db_ is used because LoadAll reads from it.
    int rc = sqlite3_open_v2(copy.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string ignored;
    bool ok = rc == SQLITE_OK && LoadAll(ignored, rc);
    // The database must be closed before its scratch folder is deleted.
    CloseDb();
    RemoveScratch(copy);
    if (ok) return;
    cache_.clear();
  }
  // No room for a copy: the file alone, read as it stands (without its log, if it has one).
  std::error_code ec;
  bool hasLog = fs::exists(file.string() + "-wal", ec) && fs::file_size(file.string() + "-wal", ec) > 0;
  std::string uri = "file:";
  for (char c : file.string()) {
    // In a URI, ? starts the options, # starts a fragment and % starts an escape, so these are
    // escaped in the path: "50%" becomes "50%25". The buffer holds the percent sign, two hex
    // digits and the closing zero.
    if (c == '?' || c == '#' || c == '%') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      uri += buf;
    } else {
      uri += c;
    }
  }
  // `immutable` makes SQLite skip locks and journals, so the file can be read where nothing can be
  // created beside it.
  uri += "?immutable=1";
  int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                           nullptr);
  std::string ignored;
  bool ok = rc == SQLITE_OK && LoadAll(ignored, rc);
  CloseDb();
  if (!ok) cache_.clear();
  if (hasLog)
    log::Warn(
        "Settings store {}: its write-ahead log could not be read (no room for a copy); the latest "
        "progress may be missing from this run",
        file.string());
}

// Reads what it can from a scratch copy and returns it sorted by key, or empty when nothing can be
// read. With damage near "m", the rising scan brings the keys before it and the falling scan those
// after it.
std::vector<std::pair<std::string, SettingsStore::Entry>> SettingsStore::Salvage(const fs::path& file) {
  std::vector<std::pair<std::string, Entry>> out;
  fs::path copy = ScratchCopy(file);
  if (copy.empty()) return out;
  sqlite3* db = nullptr;
  std::map<std::string, Entry> found;
  if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    // A damaged page ends a scan; reading from both ends reaches the rows on either side of it.
    for (const char* sql : {"SELECT key, value FROM prefs ORDER BY key ASC",
                            "SELECT key, value FROM prefs ORDER BY key DESC"}) {
      // The result code is ignored because a scan cut short is expected here. emplace keeps the
      // first value found for a key, so rows met by both scans count once.
      Exec(db, sql, [&](sqlite3_stmt* st) {
        Entry value;
        if (sqlite3_column_type(st, 0) == SQLITE_TEXT && ReadValue(st, 1, value))
          found.emplace(ColumnText(st, 0), std::move(value));
      });
    }
  }
  // Closed even when opening failed, since SQLite may have made a handle anyway; closing a null
  // handle does nothing.
  sqlite3_close_v2(db);
  RemoveScratch(copy);
  out.assign(std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  return out;
}

// Writes the values in one transaction, so the fresh store gets all of them or none. cache_ is
// filled only after the commit, and an empty list succeeds without touching the database.
bool SettingsStore::CarryOver(const std::vector<std::pair<std::string, Entry>>& values) {
  if (values.empty()) return true;
  if (Exec(db_, "BEGIN") != SQLITE_OK) return false;
  for (auto& [key, value] : values) {
    // SQLITE_STATIC means SQLite does not copy the text. `values` outlives the step, and the
    // bindings are cleared before the next row.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (auto* i = std::get_if<int>(&value))
      sqlite3_bind_int(upsert_, 2, *i);
    else if (auto* f = std::get_if<float>(&value))
      sqlite3_bind_double(upsert_, 2, static_cast<double>(*f));
    else {
      const std::string& t = std::get<std::string>(value);
      sqlite3_bind_text(upsert_, 2, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
    }
    int rc = sqlite3_step(upsert_);
    // A stepped statement must be reset before it can be bound again. The result is already in
    // `rc`, so the reset does not hide a failure.
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
      Exec(db_, "ROLLBACK");
      return false;
    }
  }
  if (Exec(db_, "COMMIT") != SQLITE_OK) {
    // A failed COMMIT can leave the transaction open, so it is ended here.
    Exec(db_, "ROLLBACK");
    return false;
  }
  for (auto& [key, value] : values) cache_[key] = value;
  return true;
}

bool SettingsStore::Prepare(std::string& reason) {
  const char* sql[] = {
      "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
      "DELETE FROM prefs WHERE key = ?1",
      "DELETE FROM prefs",
  };
  // Must stay in the same order as `sql`: each text is compiled into the pointer at its index. If
  // one fails, CloseDb finalizes those already made.
  sqlite3_stmt** out[] = {&upsert_, &remove_, &clear_};
  for (int i = 0; i < 3; ++i) {
    if (sqlite3_prepare_v3(db_, sql[i], -1, SQLITE_PREPARE_PERSISTENT, out[i], nullptr) != SQLITE_OK) {
      reason = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

// Expects the database to be closed already, as TryOpen leaves it after finding damage. A name
// already taken gets "-1", "-2" and so on after the time stamp.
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
      // Keeping the suffix after the new name lets Salvage find the log with its database. A
      // journal that cannot be moved is deleted, so the fresh file does not pick it up.
      fs::rename(side, target.string() + suffix, ec);
      if (ec) fs::remove(side, ec);
    }
  }
  movedAside_ = target;
  return true;
}

// Gives an empty store whose writes succeed but last only until it is closed or opened again.
void SettingsStore::OpenInMemory() {
  Close();
  mode_ = Mode::Memory;
}

// Also forgets which keys were already logged, so a newly opened store reports them again.
// movedAside_ and recovered_ are left for Open to clear.
void SettingsStore::Close() {
  CloseDb();
  cache_.clear();
  file_.clear();
  mode_ = Mode::Memory;
  fallbackReason_.clear();
  refusedKeys_.clear();
  wrongTypeKeys_.clear();
}

void SettingsStore::CloseDb() {
  // Statements go before the connection: sqlite3_close_v2 would otherwise keep the database, and
  // its lock, until the last statement is finalized. The pointers are set to null, so a second
  // call does nothing.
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

void SettingsStore::WarnWrongType(std::string_view key, const Entry& e, const char* wanted) const {
  // Warns once per key; Write takes the key out of the set, so a later mismatch is logged again.
  if (!wrongTypeKeys_.emplace(key).second) return;
  std::string held;
  if (auto* s = std::get_if<std::string>(&e))
    held = "the text \"" + (s->size() > 40 ? s->substr(0, 40) + "..." : *s) + "\"";
  else if (auto* i = std::get_if<int>(&e))
    held = "the number " + std::to_string(*i);
  else {
    char buf[32];
    std::snprintf(buf, sizeof buf, "the number %g", static_cast<double>(std::get<float>(e)));
    held = buf;
  }
  log::Warn(
      "Settings store {}: \"{}\" holds {} where {} is expected; it reads as the default until it is "
      "written again",
      file_.empty() ? "(memory)" : file_.string(), key, held, wanted);
}

// A stored float is truncated, so 2.9 reads as 2, and NaN gives the default. Text is not parsed:
// it is logged and the default returned.
int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const Entry* e = Find(key);
  if (!e) return defaultValue;
  if (auto* i = std::get_if<int>(e)) return *i;
  if (auto* f = std::get_if<float>(e)) return FloatToInt(*f, defaultValue);
  WarnWrongType(key, *e, "a number");
  return defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const Entry* e = Find(key);
  if (!e) return defaultValue;
  if (auto* f = std::get_if<float>(e)) return *f;
  // A float holds whole numbers exactly only up to 2^24, so a stored 16777217 reads as 16777216.
  if (auto* i = std::get_if<int>(e)) return static_cast<float>(*i);
  WarnWrongType(key, *e, "a number");
  return defaultValue;
}

// Numbers are not turned into text: a stored 5 is logged as the wrong type and gives the default.
std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Entry* e = Find(key);
  if (!e) return std::string(defaultValue);
  if (auto* s = std::get_if<std::string>(e)) return *s;
  WarnWrongType(key, *e, "a text");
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

// Runs a bound statement and leaves it ready for its next use, whether or not it worked.
bool SettingsStore::Step(sqlite3_stmt* st, std::string_view key, const char* action) {
  int rc = sqlite3_step(st);
  std::string reason;
  // The error text is taken before the reset, while it still belongs to this step.
  if (rc != SQLITE_DONE) reason = std::string(action) + ": " + sqlite3_errmsg(db_);
  sqlite3_reset(st);
  // The bindings point at the caller's memory, which may be gone after the return.
  sqlite3_clear_bindings(st);
  if (rc == SQLITE_DONE) return true;
  ReportFailure(key, reason);
  return false;
}

// A write the fallback cannot keep: the caller learns it, and the log names each key once.
bool SettingsStore::Refused(std::string_view key) {
  if (refusedKeys_.emplace(key).second) ReportFailure(key, fallbackReason_);
  return false;
}

// Shared by the three setters. The result tells whether the value was kept as the mode promises:
// true in Memory, false in Fallback, and the outcome of the step in File.
template <class V>
bool SettingsStore::Write(std::string_view key, V&& value) {
  bool ok = mode_ == Mode::Memory;
  if (mode_ == Mode::Fallback) Refused(key);
  // The new value may have another type, so the next mismatch for this key deserves a fresh
  // warning.
  if (!wrongTypeKeys_.empty()) wrongTypeKeys_.erase(std::string(key));
  if (mode_ == Mode::File) {
    // Neither the key nor a text value is copied; both stay alive until Step has run the statement
    // and cleared its bindings.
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
  // SQLite turns a bound NaN into NULL, which the value column forbids. It is refused before
  // Write, so the earlier value stays in the cache as well as in the file.
  if (std::isnan(value)) {
    ReportFailure(key, "the value is not a number");
    return false;
  }
  return Write(key, value);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, value);
}

// Deleting a key that is not there succeeds, as a DELETE that matches no row is no error. After a
// failed or refused delete the key is gone for this run, but the file still holds it for the next
// one.
bool SettingsStore::DeleteKey(std::string_view key) {
  bool ok = mode_ == Mode::Memory;
  if (mode_ == Mode::File) {
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    ok = Step(remove_, key, "delete");
  }
  if (mode_ == Mode::Fallback) Refused(key);
  if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
  return ok;
}

bool SettingsStore::DeleteAll() {
  bool ok = mode_ == Mode::Memory;
  // "*" takes the place of a key in the log and in the set of refused keys, so refused calls to
  // delete everything are logged once.
  if (mode_ == Mode::File) ok = Step(clear_, "*", "delete all");
  if (mode_ == Mode::Fallback) Refused("*");
  cache_.clear();
  return ok;
}

}  // namespace engine
