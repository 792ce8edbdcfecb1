#pragma once
// The settings store: integers, floats and strings by key, kept in one SQLite file under the data
// folder (progress.db). Every write is its own committed transaction (WAL journal,
// synchronous=NORMAL), so a killed process loses no write that returned. Reads come from an
// in-memory copy that is filled when the file is opened and kept up to date by every write. The
// file is held by one process at a time (exclusive locking), so that copy is always true; a second
// copy of the game finds the store locked.
//
// When the file cannot be used (corrupt, locked by another program, folder or file not writable)
// one log line names the file, says that this run's progress will not be kept, and the game goes
// on with its values in memory for this run; every key whose write is then refused is named once.
// A read-only file is read as it stands, its write-ahead log included.
//
// A damaged file is never written to and never deleted: the integrity check runs before anything
// else touches it, the file is moved aside untouched to "<name>.corrupt-<UTC time>", a fresh file
// takes its place, and every value that can still be read from the damaged copy is carried over
// (the log line says how many).
//
// A value of the wrong type for its read ("Coins" holding a text) reads as the default and is
// named in one log line per key; a store whose table has gone missing says so once.
//
// Main thread only, like the rest of the game.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
 public:
  // How the values are kept.
  enum class Mode {
    Memory,    // in memory by choice (tests, or before a folder is opened): writes succeed
    File,      // in the file: a write returns once it is committed
    Fallback,  // the file could not be used: values live in memory, writes report failure
  };
  // Type of the value under a key; None when the key is absent.
  enum class Kind { None, Int, Float, String };

  static constexpr const char* kFileName = "progress.db";

  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The store the game uses. It starts in memory until Open is called.
  static SettingsStore& Instance();

  // ---- data folder ----
  // Overrides the data folder (the --data-dir option). An empty path restores the default.
  static void SetDataFolder(std::filesystem::path folder);
  // The data folder: the override, else $XDG_DATA_HOME/scrollbound, else
  // ~/.local/share/scrollbound. It is created when missing (a failure is logged once).
  static std::filesystem::path DataFolder();

  // ---- opening ----
  // Opens (or creates) `folder`/`fileName`, replacing what was open. Returns true when values are
  // kept in the file; false when the store fell back to memory (the reason has been logged).
  bool Open(const std::filesystem::path& folder, std::string_view fileName = kFileName);
  // Opens the store in the data folder.
  bool OpenDataFolder() { return Open(DataFolder()); }
  // Forgets any file and keeps values in memory only, starting empty.
  void OpenInMemory();
  void Close();

  Mode mode() const { return mode_; }
  // The file in use or last tried; empty in memory mode.
  const std::filesystem::path& file() const { return file_; }
  // Where a corrupt file was moved by the last Open; empty when none was.
  const std::filesystem::path& movedAside() const { return movedAside_; }
  // How many values the last Open carried over from a damaged file.
  int recovered() const { return recovered_; }

  // ---- reads (from memory) ----
  // A float read as an integer is truncated toward zero and saturated to the int range; a string
  // read as a number, or a number read as a string, returns the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  Kind KindOf(std::string_view key) const;
  size_t size() const { return cache_.size(); }

  // ---- writes ----
  // True when the value is stored. On failure "Could not store preference value" is logged with
  // the file and the reason, the value is still kept in memory for this run, and false is
  // returned. A float that is not a number is refused (false, logged) and changes nothing.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

 private:
  using Entry = std::variant<int, float, std::string>;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Cache = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;

  enum class OpenResult { Ok, Corrupt, Locked, Unwritable, Failed };
  OpenResult TryOpen(const std::filesystem::path& file, std::string& reason);
  bool LoadAll(std::string& reason, int& rc);
  bool CheckTable(std::string& reason, int& rc);
  void LoadReadOnly(const std::filesystem::path& file);
  std::vector<std::pair<std::string, Entry>> Salvage(const std::filesystem::path& file);
  bool CarryOver(const std::vector<std::pair<std::string, Entry>>& values);
  bool Prepare(std::string& reason);
  void CloseDb();
  bool MoveAside(const std::filesystem::path& file);
  void Fallback(const std::string& message, const std::string& writeReason);
  bool Refused(std::string_view key);

  const Entry* Find(std::string_view key) const;
  void WarnWrongType(std::string_view key, const Entry& e, const char* wanted) const;
  template <class V>
  bool Write(std::string_view key, V&& value);
  bool Step(sqlite3_stmt* st, std::string_view key, const char* action);
  void ReportFailure(std::string_view key, const std::string& reason);

  Mode mode_ = Mode::Memory;
  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  int recovered_ = 0;
  std::string fallbackReason_;                             // why writes are refused, for their log lines
  std::unordered_set<std::string> refusedKeys_;            // keys whose refused write has been logged
  mutable std::unordered_set<std::string> wrongTypeKeys_;  // keys whose wrong type has been logged
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
  Cache cache_;
};

}  // namespace engine
