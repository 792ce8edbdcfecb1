/*
 * Runs the SQLite-backed settings store against real files in a temporary folder, and checks what
 * lasts and what happens when the file is damaged, locked, read-only or short of room. Many tests
 * use a store in an inner block so that it is destroyed, then open another on the same folder to
 * see what reached the disk. When Open returns false the store is in Fallback mode: setters report
 * failure, but getters still give the values of this run. Log captures check that a problem is
 * named without being repeated. Cases that need a process to die, lose its rights or hit a limit
 * fork a child.
 */
#include "engine/app/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"

using engine::SettingsStore;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
class StoreFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetConsoleLevel(engine::log::Level::Error);
    // A writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/sb-store-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    // The read-only tests take write permission off the folder, and an ordinary user could not
    // empty it without getting that back. The error codes keep a failed cleanup from throwing.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  fs::path db() const { return dir / SettingsStore::kFileName; }
  fs::path dir;
};

using SettingsStoreFile = StoreFolder;

TEST_F(SettingsStoreFile, ValuesSurviveReopening) {
  {
    SettingsStore s;
    ASSERT_TRUE(s.Open(dir));
    EXPECT_EQ(s.mode(), SettingsStore::Mode::File);
    EXPECT_TRUE(s.SetInt("Coins", 250));
    EXPECT_TRUE(s.SetInt("Coins", 260));  // overwrite keeps one row
    EXPECT_TRUE(s.SetFloat("swordUpgradeItemPower", 2.75f));
    EXPECT_TRUE(s.SetString("name", "hero \"one\""));
    EXPECT_TRUE(s.SetInt("min", std::numeric_limits<int>::min()));
    // A value this small would turn into zero if it were stored as text with six decimals.
    EXPECT_TRUE(s.SetFloat("tiny", 1e-30f));
  }
  SettingsStore s;
  ASSERT_TRUE(s.Open(dir));
  EXPECT_EQ(s.GetInt("Coins"), 260);
  // Compared exactly, since storing a float must not round it.
  EXPECT_EQ(s.GetFloat("swordUpgradeItemPower"), 2.75f);
  EXPECT_EQ(s.GetString("name"), "hero \"one\"");
  EXPECT_EQ(s.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(s.GetFloat("tiny"), 1e-30f);
  EXPECT_EQ(s.KindOf("swordUpgradeItemPower"), SettingsStore::Kind::Float);
  // Six writes but five keys, because Coins was written twice.
  EXPECT_EQ(s.size(), 5u);
}

TEST_F(SettingsStoreFile, FileUsesWriteAheadJournal) {
  {
    SettingsStore s;
    ASSERT_TRUE(s.Open(dir));
    ASSERT_TRUE(s.SetInt("a", 1));
  }
  sqlite3* raw = nullptr;
  // Write-ahead mode is recorded in the database file itself, so a plain connection that sets
  // nothing can still see it.
  ASSERT_EQ(sqlite3_open(db().c_str(), &raw), SQLITE_OK);
  std::string mode;
  sqlite3_exec(
      raw, "PRAGMA journal_mode",
      [](void* out, int, char** v, char**) {
        *static_cast<std::string*>(out) = v[0];
        // Any other value would make sqlite3_exec stop with an abort error.
        return 0;
      },
      &mode, nullptr);
  sqlite3_close(raw);
  EXPECT_EQ(mode, "wal");
}

// A second copy of the game must not write behind the first one's back.
TEST_F(SettingsStoreFile, SecondUserOfTheFileGoesOnInMemory) {
  SettingsStore first;
  ASSERT_TRUE(first.Open(dir));
  first.SetInt("Coins", 10);
  // Starts after the first store is open, so only the second one's messages are counted.
  engine::log::Capture logs;
  SettingsStore second;
  EXPECT_FALSE(second.Open(dir));
  EXPECT_EQ(second.mode(), SettingsStore::Mode::Fallback);
  EXPECT_EQ(logs.Count(db().string()), 1);
  EXPECT_EQ(logs.Count("locked"), 1);
  EXPECT_EQ(logs.Count("this run's progress will not be saved"), 1);
  // A file in use is not a damaged one, and moving it would pull it away from the store that owns
  // it.
  EXPECT_TRUE(second.movedAside().empty());
  // Every refused write tells its caller; the log names each key once, never none.
  EXPECT_FALSE(second.SetInt("Coins", 99));
  EXPECT_FALSE(second.SetInt("Coins", 100));
  EXPECT_FALSE(second.SetFloat("swordUpgradeItemPower", 1.0f));
  EXPECT_FALSE(second.DeleteKey("Scroll"));
  // Four refusals but three lines, for Coins, swordUpgradeItemPower and Scroll; the second refusal
  // for Coins is returned but not logged again.
  EXPECT_EQ(logs.Count("Could not store preference value"), 3);
  EXPECT_EQ(logs.Count("(key \"Coins\")"), 1);
  EXPECT_EQ(second.GetInt("Coins"), 100);  // the run itself still sees what the player did
  EXPECT_TRUE(first.SetInt("Coins", 11));
  // The first store has to let go of the file before another can open it. The 11 read below shows
  // that the second store's 100 never got there.
  first.Close();
  SettingsStore again;
  ASSERT_TRUE(again.Open(dir));
  EXPECT_EQ(again.GetInt("Coins"), 11);
}

// A write that returned must be in the file even when the process dies right after it.
TEST_F(SettingsStoreFile, KilledProcessLosesNoWriteThatReturned) {
  int pipeFd[2];
  ASSERT_EQ(pipe(pipeFd), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child only writes to the pipe, and the parent only reads from it.
    close(pipeFd[0]);
    SettingsStore s;
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // program, so nothing of the parent's runs twice.
    if (!s.Open(dir)) _exit(2);
    for (int i = 0;; ++i) {
      // The keys go round in a ring of 500, so write 503 lands in k3 over write 3. The number is
      // stored under "last" only once the first write has succeeded.
      bool ok = s.SetInt("k" + std::to_string(i % 500), i) && s.SetInt("last", i);
      if (!ok) _exit(3);
      // Tell the parent which write has returned; it may kill us at any moment from now on.
      if (write(pipeFd[1], &i, sizeof i) != sizeof i) _exit(4);
    }
  }
  // With its own copy of the write end still open, the parent would never see the end of the pipe
  // if the child stopped early, and the read below would block for good.
  close(pipeFd[1]);
  int acknowledged = -1;
  bool heard = true;
  // Waits for 300 acknowledged writes, numbered 0 to 299. A short read or the end of the pipe
  // clears the flag and ends the loop.
  for (int n = 0; n < 300 && heard; ++n) heard = read(pipeFd[0], &acknowledged, sizeof acknowledged) == 4;
  // SIGKILL cannot be caught, so the store gets no chance to flush or close anything.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(pipeFd[0]);
  ASSERT_TRUE(heard) << "the writer stopped early";
  // Killed by the signal, not ended by one of its own exit codes.
  ASSERT_TRUE(WIFSIGNALED(status));

  SettingsStore s;
  ASSERT_TRUE(s.Open(dir));
  // Writes after the last acknowledged one may or may not have landed; none before it is lost.
  EXPECT_GE(s.GetInt("last", -1), acknowledged);
  // Looks back over at most the last 500 writes, because older ones have had their keys reused.
  // With 299 acknowledged this covers writes 0 to 299. A key may hold more than i if a later write
  // reached it before the kill, hence the comparison by at least.
  for (int i = std::max(0, acknowledged - 499); i <= acknowledged; ++i)
    ASSERT_GE(s.GetInt("k" + std::to_string(i % 500), -1), i) << "write " << i << " lost";
}

TEST_F(SettingsStoreFile, CorruptFileIsMovedAsideAndGameGoesOn) {
  {
    std::ofstream f(db(), std::ios::binary);
    f << "this was never a database, but somebody's progress may be in it";
  }
  engine::log::Capture logs;
  SettingsStore s;
  // Open still succeeds, because a fresh store takes the place of the bad file.
  EXPECT_TRUE(s.Open(dir));
  EXPECT_EQ(logs.CountAtLeast(engine::log::Level::Error), 1);
  EXPECT_TRUE(logs.Contains(db().string()));
  ASSERT_FALSE(s.movedAside().empty());
  EXPECT_EQ(s.movedAside().parent_path(), dir);
  // rfind with position 0 can only match at the start, so this tests the prefix and leaves the
  // rest of the name open.
  EXPECT_EQ(s.movedAside().filename().string().rfind("progress.db.corrupt-", 0), 0u);
  // The damaged bytes are kept untouched.
  std::ifstream kept(s.movedAside(), std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "this was never a database, but somebody's progress may be in it");
  // Reads give defaults, writes go on and last.
  EXPECT_EQ(s.GetInt("Coins", 99999), 99999);
  EXPECT_TRUE(s.SetInt("Coins", 5));
  s.Close();
  // A second open shows that the replacement is a real file and not just memory.
  SettingsStore again;
  ASSERT_TRUE(again.Open(dir));
  EXPECT_EQ(again.GetInt("Coins"), 5);
}

TEST_F(SettingsStoreFile, DamagedPagesAreMovedAside) {
  {
    SettingsStore s;
    ASSERT_TRUE(s.Open(dir));
    // About 40,000 characters of values, enough to fill many pages, so that the junk written below
    // falls on pages in use.
    for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'x'));
  }
  // Overwrite the middle of the file (the header stays valid, the tree does not).
  {
    std::fstream f(db(), std::ios::in | std::ios::out | std::ios::binary);
    // With pages of 4096 bytes this skips the first page, where the file header is, and ten bytes
    // of the second. The 8192 bytes of junk then run on into the fourth page.
    f.seekp(4096 + 10);
    std::string junk(8192, '\x7f');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  engine::log::Capture logs;
  SettingsStore s;
  s.Open(dir);
  EXPECT_FALSE(s.movedAside().empty());
  EXPECT_TRUE(fs::exists(s.movedAside()));
  // The damage and the move are told in a single line.
  EXPECT_EQ(logs.Count(db().string()), 1);
  s.SetInt("after", 1);
  EXPECT_EQ(s.GetInt("after"), 1);
}

// Reads a file raw for byte-by-byte comparison. A file that cannot be opened comes back as an
// empty string.
std::string FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A store written by another tool in the older rollback-journal form, then damaged in the middle:
// the check comes before anything writes, the file is kept byte for byte, and what can still be
// read is carried over into the fresh store.
TEST_F(SettingsStoreFile, DamagedStoreIsKeptUntouchedAndReadableValuesCarriedOver) {
  constexpr int kRows = 600;
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &raw), SQLITE_OK);
    // The table is made by hand in the layout the store uses. The transaction begun here stays
    // open until the COMMIT below, so the hundreds of inserts are not each synced to disk.
    ASSERT_EQ(sqlite3_exec(raw,
                           "PRAGMA journal_mode=DELETE; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
                           "value NOT NULL) WITHOUT ROWID; BEGIN",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (int i = 0; i < kRows; ++i) {
      char sql[128];
      // Three padded digits make the text order the same as the number order, so key599 is the
      // last row of the table.
      std::snprintf(sql, sizeof sql, "INSERT INTO prefs VALUES ('key%03d', '%s')", i,
                    std::string(60, 'x').c_str());
      ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ASSERT_EQ(
        sqlite3_exec(raw, "INSERT INTO prefs VALUES ('Coins', 1234); COMMIT", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(raw);
  }
  const auto size = fs::file_size(db());
  // Makes sure that there are enough pages for the middle one to hold rows and not the root of the
  // table.
  ASSERT_GT(size, 8u * 4096u);
  {
    // One leaf page in the middle of the table is overwritten.
    std::fstream f(db(), std::ios::in | std::ios::out | std::ios::binary);
    // Rounds down to the start of a page: a file of 11 pages gives 11 / 2 = 5, so the junk starts
    // at byte 20480 and covers exactly one page.
    f.seekp(static_cast<std::streamoff>((size / 4096 / 2) * 4096));
    std::string junk(4096, '\x7f');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  // Taken before the store opens the file, so anything the store writes to it shows up as a
  // difference.
  const std::string damaged = FileBytes(db());

  engine::log::Capture logs;
  SettingsStore s;
  EXPECT_TRUE(s.Open(dir));
  ASSERT_FALSE(s.movedAside().empty());
  EXPECT_EQ(FileBytes(s.movedAside()), damaged);
  // Most rows survive a single bad page; the one line says how many came across.
  EXPECT_GT(s.recovered(), kRows / 2);
  // There were 601 rows counting Coins, so at least one must have been lost; otherwise the junk
  // missed the rows and the test proves nothing.
  EXPECT_LT(s.recovered(), kRows + 1);
  EXPECT_EQ(logs.Count(db().string()), 1);
  EXPECT_EQ(logs.Count(std::to_string(s.recovered()) + " value(s) were carried over"), 1);
  EXPECT_EQ(s.GetInt("Coins"), 1234);  // the last key sorts first and is read from the front
  // This row lies beyond the bad page, so recovery cannot simply stop at the first error.
  EXPECT_EQ(s.GetString("key599"), std::string(60, 'x'));
  s.Close();

  SettingsStore again;
  ASSERT_TRUE(again.Open(dir));
  EXPECT_EQ(again.GetInt("Coins"), 1234);
  // The new file holds exactly the rows that were reported as carried over.
  EXPECT_EQ(static_cast<int>(again.size()), s.recovered());
}

TEST_F(SettingsStoreFile, WrongTypeValuesAreNamedOncePerKey) {
  {
    // Opened only to have the store create its own table, which the plain connection below then
    // fills.
    SettingsStore s;
    ASSERT_TRUE(s.Open(dir));
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
  // Each row has a type that the reads below do not ask for, or one that no getter can return.
  ASSERT_EQ(sqlite3_exec(other, "INSERT INTO prefs VALUES ('Coins', 'lots'), ('name', 5), ('blob', x'00ff')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);

  engine::log::Capture logs;
  SettingsStore s;
  ASSERT_TRUE(s.Open(dir));
  // A blob fits no kind of value, so it is already reported while opening, before anything reads
  // it.
  EXPECT_EQ(logs.Count("\"blob\""), 1);
  EXPECT_EQ(s.GetInt("Coins", 100), 100);
  // A float read of the text fails just like an int read, and shares the one log line for the key.
  EXPECT_EQ(s.GetFloat("Coins", 100.0f), 100.0f);
  EXPECT_EQ(s.GetInt("Coins", 100), 100);
  EXPECT_EQ(s.GetString("name", "x"), "x");
  EXPECT_EQ(s.GetString("name", "x"), "x");
  EXPECT_EQ(logs.Count("\"Coins\" holds the text \"lots\""), 1);
  EXPECT_EQ(logs.Count("\"name\" holds the number 5"), 1);
  // Once written with the right type, the key reads as stored and nothing more is said.
  EXPECT_TRUE(s.SetInt("Coins", 7));
  EXPECT_EQ(s.GetInt("Coins", 100), 7);
  EXPECT_EQ(logs.Count("\"Coins\""), 1);
  // One line each for blob, Coins and name.
  EXPECT_EQ(logs.Count(db().string()), 3);
}

TEST_F(SettingsStoreFile, DroppedTableIsReportedOnceAndMadeAgain) {
  {
    engine::log::Capture logs;
    SettingsStore s;
    ASSERT_TRUE(s.Open(dir));  // a new file is not a lost table
    s.SetInt("Coins", 50);
    // Creating the table in a new file is normal and must not be reported as a loss.
    EXPECT_EQ(logs.CountAtLeast(engine::log::Level::Warn), 0);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
  // What is left is a valid database without its table, so this is not the damaged-file case and
  // the file need not be moved.
  ASSERT_EQ(sqlite3_exec(other, "DROP TABLE prefs", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  {
    engine::log::Capture logs;
    SettingsStore s;
    ASSERT_TRUE(s.Open(dir));
    EXPECT_EQ(logs.Count("\"prefs\" was missing"), 1);
    EXPECT_FALSE(s.HasKey("Coins"));
    EXPECT_TRUE(s.SetInt("Coins", 3));
  }
  engine::log::Capture logs;
  SettingsStore s;
  ASSERT_TRUE(s.Open(dir));
  EXPECT_EQ(s.GetInt("Coins"), 3);
  // The table made during the previous open has lasted, so there is nothing to report this time.
  EXPECT_EQ(logs.CountAtLeast(engine::log::Level::Warn), 0);
}

TEST_F(SettingsStoreFile, UnwritableFolderKeepsValuesInMemory) {
  // A regular file where the folder should be: nobody, not even root, can create the store.
  fs::path blocker = dir / "blocker";
  // The temporary stream closes at the end of this statement, so the file is there before Open
  // tries to go beneath it.
  std::ofstream(blocker) << "x";
  engine::log::Capture logs;
  SettingsStore s;
  EXPECT_FALSE(s.Open(blocker / "scrollbound"));
  EXPECT_EQ(s.mode(), SettingsStore::Mode::Fallback);
  // The missing folder and the store that cannot be made in it give one error between them.
  EXPECT_EQ(logs.CountAtLeast(engine::log::Level::Error), 1);
  EXPECT_TRUE(logs.Contains((blocker / "scrollbound" / "progress.db").string()));
  // The game goes on: the value is kept for the run, and the caller learns it was not stored.
  EXPECT_FALSE(s.SetInt("Coins", 7));
  EXPECT_EQ(s.GetInt("Coins"), 7);
}

TEST_F(SettingsStoreFile, StoreFileThatCannotBeOpened) {
  // The folder itself is writable here; only the store's own path is unusable.
  fs::create_directory(db());  // a folder in the place of the file
  engine::log::Capture logs;
  SettingsStore s;
  EXPECT_FALSE(s.Open(dir));
  EXPECT_EQ(s.mode(), SettingsStore::Mode::Fallback);
  // Even though the path exists, the failure is told once and the store falls back to memory.
  EXPECT_EQ(logs.Count(db().string()), 1);
  EXPECT_FALSE(s.SetFloat("x", 1.5f));
  EXPECT_EQ(s.GetFloat("x"), 1.5f);
  EXPECT_TRUE(fs::is_directory(db()));  // nothing was moved or removed
}

TEST_F(SettingsStoreFile, ReadOnlyFileKeepsItsValuesForTheRun) {
  {
    SettingsStore s;
    ASSERT_TRUE(s.Open(dir));
    s.SetInt("Coins", 42);
  }
  // File permissions do not bind root, so the reader runs as an ordinary user when we are root.
  const uid_t nobody = 65534;
  if (geteuid() == 0) {
    // The child will run as this user, so the user must own the folder and the file for the owner
    // permissions below to apply.
    ASSERT_EQ(chown(dir.c_str(), nobody, nobody), 0);
    ASSERT_EQ(chown(db().c_str(), nobody, nobody), 0);
  }
  fs::permissions(db(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Read and execute let the child list the folder and reach the file, but without write
  // permission SQLite cannot create its log files beside it.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to change first, since a process that has given up root may no longer change
    // it.
    if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(10);
    engine::log::Capture logs;
    SettingsStore s;
    // A failed expectation in the child would not reach the parent's test result, so each check
    // has its own exit code.
    if (s.Open(dir)) _exit(11);
    if (s.mode() != SettingsStore::Mode::Fallback) _exit(12);
    if (logs.Count(db().string()) != 1) _exit(13);
    if (s.GetInt("Coins") != 42) _exit(14);  // what the file held is still there
    // The write is refused, yet the value read afterwards is the new one.
    if (s.SetInt("Coins", 43) || s.GetInt("Coins") != 43) _exit(15);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Tells a child that crashed apart from one that reported a failed check.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the exit codes in the child";
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(fs::file_size(db()) > 0, true);
}

// A crash leaves the latest progress in the write-ahead log; a read-only folder must still show it.
TEST_F(SettingsStoreFile, ReadOnlyFolderShowsProgressFromTheWriteAheadLog) {
  // A separate process, so that the writer can end without closing its store while the locks it
  // held still go away.
  pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    SettingsStore s;
    if (!s.Open(dir) || !s.SetInt("Coins", 42) || !s.SetInt("LevelHighest", 3)) _exit(2);
    _exit(0);  // no close: the values stay in the log
  }
  int status = 0;
  waitpid(writer, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const fs::path wal = db().string() + "-wal";
  ASSERT_TRUE(fs::exists(wal));
  // If the log were empty, the values would already be in the main file and the test would show
  // nothing about reading the log.
  ASSERT_GT(fs::file_size(wal), 0u);

  const uid_t nobody = 65534;
  if (geteuid() == 0) {
    for (const fs::path& p : {dir, db(), wal}) ASSERT_EQ(chown(p.c_str(), nobody, nobody), 0);
  }
  // Both files are copied before the store in the child can touch them, for the comparison at the
  // end.
  const std::string walBefore = FileBytes(wal), dbBefore = FileBytes(db());
  fs::permissions(db(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(wal, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(10);
    engine::log::Capture logs;
    SettingsStore s;
    if (s.Open(dir)) _exit(11);
    if (s.mode() != SettingsStore::Mode::Fallback) _exit(12);
    if (logs.Count(db().string()) != 1) _exit(13);
    if (logs.Count("this run's progress will not be saved") != 1) _exit(14);
    // These values were left in the log, so a reader that looked only at the main file could miss
    // them.
    if (s.GetInt("Coins") != 42 || s.GetInt("LevelHighest") != 3) _exit(15);
    if (s.SetInt("Coins", 43) || s.GetInt("Coins") != 43) _exit(16);
    // The single refused write gives a single line; opening the store and reading from it add none
    // of this kind.
    if (logs.Count("Could not store preference value") != 1) _exit(17);
    _exit(0);
  }
  waitpid(child, &status, 0);
  fs::permissions(dir, fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the exit codes in the child";
  // Showing the values must not fold the log into the database or change either file.
  EXPECT_EQ(FileBytes(wal), walBefore);
  EXPECT_EQ(FileBytes(db()), dbBefore);
}

TEST_F(SettingsStoreFile, LockedFileKeepsValuesInMemory) {
  {
    SettingsStore s;
    ASSERT_TRUE(s.Open(dir));
    s.SetInt("Coins", 1);
  }
  // Another program holds the file exclusively.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
  // The transaction is left open, so the lock stays with this connection until the ROLLBACK
  // further down.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 2;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  engine::log::Capture logs;
  SettingsStore s;
  EXPECT_FALSE(s.Open(dir));
  EXPECT_EQ(logs.Count("locked"), 1);
  EXPECT_EQ(logs.Count(db().string()), 1);
  EXPECT_TRUE(fs::exists(db()));
  // The file is healthy and merely busy, so it stays where it is.
  EXPECT_TRUE(s.movedAside().empty());
  EXPECT_FALSE(s.SetInt("Coins", 3));
  EXPECT_EQ(s.GetInt("Coins"), 3);
  // Undoes the other program's change and ends its transaction before the connection is closed.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}

// The disk refuses to grow the file (as when it is full): the write fails, is logged and reported,
// the run goes on, and later writes work again once there is room.
TEST_F(SettingsStoreFile, FailedWriteIsLoggedAndReported) {
  // The size limit applies to a whole process, so it is set in a child and cannot disturb the
  // other tests.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends the process when a file reaches the limit. Ignored, it lets the
    // write fail with an error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    SettingsStore s;
    if (!s.Open(dir) || !s.SetInt("Coins", 1)) _exit(2);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit low = old;
    // Only the soft limit is lowered, so an ordinary user can raise it again later.
    low.rlim_cur = 64 * 1024;
    if (setrlimit(RLIMIT_FSIZE, &low) != 0) _exit(3);
    // One mebibyte, sixteen times the limit of 64 KiB, so the value cannot fit whichever file
    // SQLite tries to grow.
    std::string big(1 << 20, 'x');
    engine::log::Capture logs;
    if (s.SetString("big", big)) _exit(4);
    if (logs.Count("Could not store preference value") != 1) _exit(5);
    if (!logs.Contains(db().string())) _exit(6);
    if (s.GetString("big") != big) _exit(7);  // kept for the run
    if (setrlimit(RLIMIT_FSIZE, &old) != 0) _exit(8);
    // The same store has to recover by itself, without being opened again.
    if (!s.SetInt("Coins", 4)) _exit(9);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "see the exit codes in the child";
  SettingsStore again;
  ASSERT_TRUE(again.Open(dir));
  EXPECT_EQ(again.GetInt("Coins"), 4);
  // The refused value was kept for that run only and must not slip into the file with the later
  // write.
  EXPECT_FALSE(again.HasKey("big"));
}

TEST_F(SettingsStoreFile, DeleteKeyAndDeleteAllLast) {
  {
    SettingsStore s;
    ASSERT_TRUE(s.Open(dir));
    s.SetInt("a", 1);
    s.SetFloat("b", 2.0f);
    s.SetString("c", "3");
    EXPECT_TRUE(s.DeleteKey("b"));
    // Deleting a key that is not there counts as success, because the result is what was asked
    // for.
    EXPECT_TRUE(s.DeleteKey("never-there"));
    EXPECT_FALSE(s.HasKey("b"));
  }
  {
    // A new store reads the file again, so the deletion is checked on disk and not just in memory.
    SettingsStore s;
    ASSERT_TRUE(s.Open(dir));
    EXPECT_TRUE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_TRUE(s.HasKey("c"));
    EXPECT_TRUE(s.DeleteAll());
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(s.GetInt("a", 9), 9);
  }
  SettingsStore s;
  ASSERT_TRUE(s.Open(dir));
  EXPECT_EQ(s.size(), 0u);
  s.SetInt("a", 5);  // the store works after a wipe
  EXPECT_EQ(s.GetInt("a"), 5);
}

TEST_F(SettingsStoreFile, ValuesWrittenByOtherToolsAreReadSafely) {
  {
    SettingsStore s;
    ASSERT_TRUE(s.Open(dir));
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
  // SQLite integers have 64 bits and its reals are doubles, so another program can store numbers
  // that fit neither an int nor a float.
  ASSERT_EQ(sqlite3_exec(other,
                         "INSERT INTO prefs VALUES ('big', 9000000000), ('neg', -9000000000),"
                         " ('huge', 1e300), ('blob', x'00ff'), ('text', 'hi')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  SettingsStore s;
  ASSERT_TRUE(s.Open(dir));
  // Out-of-range integers stop at the nearest limit and do not wrap: 9000000000 gives 2147483647.
  EXPECT_EQ(s.GetInt("big"), std::numeric_limits<int>::max());
  EXPECT_EQ(s.GetInt("neg"), std::numeric_limits<int>::min());
  // The largest float is about 3.4e38, so 1e300 becomes infinity, while the same stored value read
  // as an int stops at the maximum.
  EXPECT_EQ(s.GetFloat("huge"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(s.GetInt("huge"), std::numeric_limits<int>::max());
  // A blob counts as no value at all, so the key reads as absent.
  EXPECT_FALSE(s.HasKey("blob"));
  EXPECT_EQ(s.GetString("text"), "hi");
}

TEST_F(SettingsStoreFile, ReopeningAnotherFolderForgetsTheFirst) {
  SettingsStore s;
  // Neither subfolder exists yet; Open makes it.
  ASSERT_TRUE(s.Open(dir / "one"));
  s.SetInt("x", 1);
  // Open is called again without Close, so it has to drop the first folder's values by itself.
  ASSERT_TRUE(s.Open(dir / "two"));
  EXPECT_FALSE(s.HasKey("x"));
  ASSERT_TRUE(s.Open(dir / "one"));
  EXPECT_EQ(s.GetInt("x"), 1);
}

// ---------------------------------------------------------------- wrong-type reads

struct TypedRead {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // Puts the store into the state to be read, always through the key "k". A plain function pointer
  // is enough because none of the lambdas captures anything.
  void (*put)(SettingsStore&);
  // What each getter must return, which is the default passed in the test when the stored value
  // cannot be read as that type.
  int asInt;
  float asFloat;
  std::string asString;
  SettingsStore::Kind kind;
};

class SettingsStoreTypes : public ::testing::TestWithParam<TypedRead> {};

TEST_P(SettingsStoreTypes, ReadsAreWellDefined) {
  const TypedRead& c = GetParam();
  SettingsStore s;
  s.OpenInMemory();
  c.put(s);
  // The defaults -7, -7.5 and "dflt" are values that no row stores, so a fallback cannot be
  // mistaken for a stored value.
  EXPECT_EQ(s.GetInt("k", -7), c.asInt);
  EXPECT_EQ(s.GetFloat("k", -7.5f), c.asFloat);
  EXPECT_EQ(s.GetString("k", "dflt"), c.asString);
  EXPECT_EQ(s.KindOf("k"), c.kind);
  // A key exists exactly when it has a kind.
  EXPECT_EQ(s.HasKey("k"), c.kind != SettingsStore::Kind::None);
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
const float kInf = std::numeric_limits<float>::infinity();

// Numbers convert between int and float, so 3.9 reads as 3, -2.5 as -2 and 1e20 as the largest
// int. Text and numbers do not convert, so the string "12" gives the numeric defaults. A NaN is
// refused and leaves the earlier value and its kind in place.
INSTANTIATE_TEST_SUITE_P(
    All, SettingsStoreTypes,
    ::testing::Values(
        TypedRead{"absent", [](SettingsStore&) {}, -7, -7.5f, "dflt", SettingsStore::Kind::None},
        TypedRead{"int", [](SettingsStore& s) { s.SetInt("k", 12); }, 12, 12.0f, "dflt",
                  SettingsStore::Kind::Int},
        TypedRead{"float_truncates", [](SettingsStore& s) { s.SetFloat("k", 3.9f); }, 3, 3.9f, "dflt",
                  SettingsStore::Kind::Float},
        TypedRead{"negative_float_toward_zero", [](SettingsStore& s) { s.SetFloat("k", -2.5f); }, -2, -2.5f,
                  "dflt", SettingsStore::Kind::Float},
        TypedRead{"huge_float_saturates", [](SettingsStore& s) { s.SetFloat("k", 1e20f); }, kMax, 1e20f,
                  "dflt", SettingsStore::Kind::Float},
        TypedRead{"minus_infinity", [](SettingsStore& s) { s.SetFloat("k", -kInf); }, kMin, -kInf, "dflt",
                  SettingsStore::Kind::Float},
        TypedRead{"string", [](SettingsStore& s) { s.SetString("k", "12"); }, -7, -7.5f, "12",
                  SettingsStore::Kind::String},
        TypedRead{"type_replaced", [](SettingsStore& s) { s.SetString("k", "x"), s.SetInt("k", 4); }, 4, 4.0f,
                  "dflt", SettingsStore::Kind::Int},
        TypedRead{"nan_refused", [](SettingsStore& s) { s.SetInt("k", 1), s.SetFloat("k", std::nanf("")); },
                  1, 1.0f, "dflt", SettingsStore::Kind::Int},
        TypedRead{"deleted", [](SettingsStore& s) { s.SetInt("k", 1), s.DeleteKey("k"); }, -7, -7.5f, "dflt",
                  SettingsStore::Kind::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStoreMemory, WritesSucceedAndDeleteAllWipes) {
  SettingsStore s;
  s.OpenInMemory();
  // Memory mode is chosen by the caller, so writes report success, unlike in Fallback mode where
  // the same calls return false.
  EXPECT_EQ(s.mode(), SettingsStore::Mode::Memory);
  EXPECT_TRUE(s.SetInt("a", 1));
  EXPECT_TRUE(s.SetString("b", "x"));
  EXPECT_TRUE(s.DeleteKey("a"));
  EXPECT_TRUE(s.DeleteAll());
  EXPECT_EQ(s.size(), 0u);
  EXPECT_TRUE(s.file().empty());
}

// ---------------------------------------------------------------- data folder

class DataFolder : public StoreFolder {
 protected:
  // Remembers the two variables because the test changes them for the whole process.
  void SetUp() override {
    StoreFolder::SetUp();
    Save("XDG_DATA_HOME", xdg_);
    Save("HOME", home_);
  }
  void TearDown() override {
    // The override is static and would otherwise still be in force for later tests.
    SettingsStore::SetDataFolder({});
    Restore("XDG_DATA_HOME", xdg_);
    Restore("HOME", home_);
    StoreFolder::TearDown();
  }

 private:
  static void Save(const char* name, std::optional<std::string>& out) {
    // A variable that is not set leaves the optional empty, so Restore can tell it from one that
    // is set to nothing and remove it again.
    if (const char* v = std::getenv(name)) out = v;
  }
  static void Restore(const char* name, const std::optional<std::string>& v) {
    if (v)
      setenv(name, v->c_str(), 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> xdg_, home_;
};

TEST_F(DataFolder, OverrideThenXdgThenHome) {
  setenv("HOME", (dir / "home").c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SettingsStore::DataFolder(), dir / "home/.local/share/scrollbound");
  // Asking for the folder also creates it, along with its missing parents.
  EXPECT_TRUE(fs::is_directory(dir / "home/.local/share/scrollbound"));

  // The XDG rules accept only absolute paths, so the result stays the one based on HOME.
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(SettingsStore::DataFolder(), dir / "home/.local/share/scrollbound");

  setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  EXPECT_EQ(SettingsStore::DataFolder(), dir / "xdg/scrollbound");
  EXPECT_TRUE(fs::is_directory(dir / "xdg/scrollbound"));

  // Both variables are still set, so this shows that the override comes first. It is used as
  // given, with no scrollbound folder added.
  SettingsStore::SetDataFolder(dir / "given");
  EXPECT_EQ(SettingsStore::DataFolder(), dir / "given");
  EXPECT_TRUE(fs::is_directory(dir / "given"));

  SettingsStore s;
  EXPECT_TRUE(s.OpenDataFolder());
  EXPECT_EQ(s.file(), dir / "given" / "progress.db");
}

}  // namespace
