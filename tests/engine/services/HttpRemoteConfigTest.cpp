// The desktop remote configuration: which answers it takes, what it keeps for offline starts, and
// which origin it reports, against a loopback server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LoopbackServer.h"
#include "engine/data/AssetFiles.h"
#include "engine/services/HttpRemoteConfig.h"
#include "engine/testing/World.h"

namespace {

namespace fs = std::filesystem;
using engine::ConfigOrigin;
using engine::HttpRemoteConfig;
using engine::RemoteConfigSource;

// Gives back only the text, so a test that must tell an absent file from an empty one asks
// fs::exists as well.
std::string ReadFile(const fs::path& p) {
  std::string s;
  engine::AssetFiles::ReadText(p.string(), s);
  return s;
}

class HttpRemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the folder name, so tests never see each other's kept
    // file. Removing the folder first clears what an interrupted run may have left behind.
    dir =
        fs::temp_directory_path() /
        ("sb_remote_config_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The handler runs later on the server's thread, after SetUp has returned, so it holds its own
    // copies of the status and the body.
    auto route = [this](const char* path, int status, std::string body) {
      server.server.Get(path, [status, body](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, "application/json");
      });
    };
    route("/object.json", 200, R"({"vorizJson": {"Player_Health": 7}})");
    route("/text.json", 200, R"({"vorizJson": "{\"Player_Health\": 8}"})");
    route("/none.json", 200, R"({"other": 1})");
    route("/missing", 404, "");
    route("/broken", 500, "");
    route("/bad.json", 200, R"({"vorizJson": {"Player_Health": )");
    route("/array.json", 200, R"([1, 2, 3])");
    // The outer document parses here, but the text inside vorizJson does not, so the inner text
    // has to be checked too. In /bad.json the outer document itself is cut short.
    route("/badtext.json", 200, R"({"vorizJson": "{Player_Health"})");
    route("/number.json", 200, R"({"vorizJson": 5})");
    // Well-formed JSON whose 5000 letters alone pass the 4096 bytes that FetchFrom allows, so size
    // is the one reason to refuse it.
    route("/big.json", 200, R"({"vorizJson": {"Offer": {"coin_txt": ")" + std::string(5000, 'x') + "\"}}}");
    server.server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    server.Start();
  }
  void TearDown() override { fs::remove_all(dir); }

  struct Result {
    int completions = 0;
    ConfigOrigin origin = ConfigOrigin::Default;
    std::string document;
  };
  // Plays one start of the game: a new HttpRemoteConfig fetches from the path, and the result is
  // read after its completion. Nothing but the kept file in dir carries over from one call to the
  // next.
  Result FetchFrom(const std::string& path) {
    RemoteConfigSource source;
    source.url = server.Url(path);
    source.from = "test";
    source.timeoutMs = 3000;
    source.maxBytes = 4096;
    HttpRemoteConfig config(source, cache());
    Result r;
    config.Subscribe([&](ConfigOrigin o) {
      ++r.completions;
      r.origin = o;
    });
    config.FetchConfigs({}, {});
    // The answer comes over a real socket, so each check sleeps 2 ms to let real time pass between
    // the simulated frames.
    EXPECT_TRUE(world.StepUntil(
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          return r.completions > 0;
        },
        2000));
    // A few more frames give a wrongly repeated completion the chance to show up in the count.
    world.Step(3);
    r.document = config.GetJson("vorizJson", "{}");
    return r;
  }
  fs::path cache() const { return dir / HttpRemoteConfig::kCacheFile; }

  engine::testing::World world;
  engine::testing::LoopbackServer server;
  fs::path dir;
};

TEST_F(HttpRemoteConfigTest, OriginAndDocumentForEachAnswerWithAndWithoutAKeptOne) {
  // The kept value 3 differs from the served 7 and 8, so the document read at the end tells which
  // source it came from.
  const std::string kept = R"({"vorizJson": {"Player_Health": 3}})";
  struct Case {
    const char* path;
    bool good;             // taken as the remote configuration
    const char* document;  // what the game reads when it is
  };
  // An object under vorizJson comes back written compactly, while a text comes back unchanged,
  // which is why the space after the colon survives for /text.json. An answer without vorizJson is
  // still accepted, and GetJson then returns the fallback it was given.
  const Case cases[] = {
      {"/object.json", true, R"({"Player_Health":7})"},
      {"/text.json", true, R"({"Player_Health": 8})"},
      {"/none.json", true, "{}"},
      {"/missing", false, ""},
      {"/broken", false, ""},
      {"/bad.json", false, ""},
      {"/array.json", false, ""},
      {"/badtext.json", false, ""},
      {"/number.json", false, ""},
      {"/big.json", false, ""},
      {"/to-file", false, ""},
  };
  for (bool haveKept : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.path) + (haveKept ? " with a kept configuration" : " with none kept"));
      // A good answer in the previous case left its own file, so each case starts by removing it.
      fs::remove(cache());
      // The stream is a temporary that closes at the end of this statement, so the text is on disk
      // before FetchFrom builds its configuration.
      if (haveKept) std::ofstream(cache()) << kept;
      world.logs().Clear();
      Result r = FetchFrom(c.path);
      EXPECT_EQ(r.completions, 1);
      if (c.good) {
        EXPECT_EQ(r.origin, ConfigOrigin::Remote);
        EXPECT_EQ(r.document, c.document);
        EXPECT_NE(ReadFile(cache()), kept);  // the new answer is kept
        nlohmann::json back;
        // Validate returns an empty message for a document it accepts. Running it on the kept file
        // proves that the next start could use what was written.
        EXPECT_EQ(HttpRemoteConfig::Validate(ReadFile(cache()), back), "");
      } else {
        // One line names the address; a refused answer never replaces the kept one.
        EXPECT_EQ(world.logs().Count(server.Url(c.path)), 1);
        EXPECT_EQ(r.origin, haveKept ? ConfigOrigin::Cached : ConfigOrigin::Default);
        EXPECT_EQ(r.document, haveKept ? R"({"Player_Health":3})" : "{}");
        // With nothing kept before, a refused answer must not leave a file either.
        EXPECT_EQ(fs::exists(cache()), haveKept);
        if (haveKept) {
          EXPECT_EQ(ReadFile(cache()), kept);
        }
      }
    }
  }
}

TEST_F(HttpRemoteConfigTest, TheLastGoodAnswerIsUsedOnceTheServerIsGone) {
  EXPECT_EQ(FetchFrom("/object.json").origin, ConfigOrigin::Remote);
  // Stopping the server does not reset its port, so the second fetch asks the same address and
  // finds nobody listening.
  server.Stop();
  Result r = FetchFrom("/object.json");
  EXPECT_EQ(r.origin, ConfigOrigin::Cached);
  EXPECT_EQ(r.document, R"({"Player_Health":7})");
}

TEST_F(HttpRemoteConfigTest, NoAddressUsesTheKeptOneAndAnUnusableKeptOneIsIgnored) {
  // A source left at its defaults has no address, so the outcome depends on the kept file alone.
  RemoteConfigSource none;
  for (const char* keptText : {"", R"({"vorizJson": {"Dart_Damage": 2}})", "garbage"}) {
    SCOPED_TRACE(keptText);
    fs::remove(cache());
    if (*keptText) std::ofstream(cache()) << keptText;
    HttpRemoteConfig config(none, cache());
    std::vector<ConfigOrigin> origins;
    config.Subscribe([&](ConfigOrigin o) { origins.push_back(o); });
    config.FetchConfigs({}, {});
    EXPECT_TRUE(origins.empty());  // delivered at the next frame start
    world.Step();
    // Stops the test here if nothing was delivered, because origins[0] is read below.
    ASSERT_EQ(origins.size(), 1u);
    bool usable = std::string(keptText).find("Dart_Damage") != std::string::npos;
    EXPECT_EQ(origins[0], usable ? ConfigOrigin::Cached : ConfigOrigin::Default);
    EXPECT_EQ(config.GetJson("vorizJson", "{}"), usable ? R"({"Dart_Damage":2})" : "{}");
  }
  // The log is not cleared between the passes, so this finds the line left by the garbage text.
  EXPECT_TRUE(world.logs().Contains("the kept remote configuration is unusable"));
}

TEST_F(HttpRemoteConfigTest, AddressFromTheCommandLineOrTheServicesFile) {
  // Each call overwrites the same services.json and returns its path, so Resolve reads the text
  // given last.
  auto services = [&](const std::string& text) {
    fs::path f = dir / "services.json";
    std::ofstream(f) << text;
    return f.string();
  };
  // The settings are an empty object here, so the address can come only from the first argument.
  // That is also the case in which a file address is allowed.
  RemoteConfigSource s = RemoteConfigSource::Resolve("file:///tmp/doc.json", services("{}"));
  EXPECT_EQ(s.url, "file:///tmp/doc.json");
  EXPECT_TRUE(s.allowFile);
  EXPECT_EQ(s.from, "--remote-config");

  s = RemoteConfigSource::Resolve(
      "", services(R"({"remoteConfig": {"url": "https://config.invalid/doc.json", "timeoutSeconds": 2.5,
                                         "maxBytes": 5000}})"));
  EXPECT_EQ(s.url, "https://config.invalid/doc.json");
  EXPECT_FALSE(s.allowFile);
  // Seconds in the file become milliseconds: 2.5 * 1000 = 2500.
  EXPECT_EQ(s.timeoutMs, 2500);
  EXPECT_EQ(s.maxBytes, 5000u);

  // A file address, a wrong type or a bad limit in the settings file: one line naming the file
  // and the key; no address, the default limits.
  world.logs().Clear();
  // Three faults in one file show that a bad key does not hide the next: each gets its own line
  // and its own fallback, 10000 ms and 1048576 bytes for the limits.
  s = RemoteConfigSource::Resolve(
      "", services(
              R"({"remoteConfig": {"url": "file:///etc/passwd", "timeoutSeconds": -1, "maxBytes": "big"}})"));
  EXPECT_TRUE(s.url.empty());
  EXPECT_EQ(s.timeoutMs, 10000);
  EXPECT_EQ(s.maxBytes, 1u << 20);
  EXPECT_EQ(world.logs().Count("/remoteConfig/url"), 1);
  EXPECT_EQ(world.logs().Count("/remoteConfig/timeoutSeconds"), 1);
  EXPECT_EQ(world.logs().Count("/remoteConfig/maxBytes"), 1);
  EXPECT_TRUE(world.logs().Contains("services.json"));

  s = RemoteConfigSource::Resolve("", services(R"({"remoteConfig": {"url": 5}})"));
  EXPECT_TRUE(s.url.empty());
  // A settings file that does not exist simply means no address.
  s = RemoteConfigSource::Resolve("", (dir / "absent.json").string());
  EXPECT_TRUE(s.url.empty());
}

}  // namespace
