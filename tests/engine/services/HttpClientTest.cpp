// The game's HTTP client against a loopback server: answers, errors, limits and the addresses it
// refuses; results arrive at a frame start and a silent server never holds up a frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LoopbackServer.h"
#include "engine/services/HttpClient.h"
#include "engine/testing/World.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // All routes are registered before Start(), so no request can meet a half-built server.
    auto& s = server.server;
    s.Get("/doc.json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"vorizJson": {"Player_Health": 7}})", "application/json");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // 4096 bytes lie between the two caps used below: too large for Fetch's default of 2048, but
      // within 8192.
      res.set_content(std::string(4096, 'x'), "text/plain");
    });
    // No length announced: the cap must hold while the body streams in.
    s.Get("/big-stream", [](const httplib::Request&, httplib::Response& res) {
      // Sends up to 8 x 1024 bytes without a Content-Length, so the client can only notice the
      // excess while reading: the third chunk passes 2048. A failed write means the client has
      // hung up, and the provider stops.
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        std::string chunk(1024, 'y');
        for (int i = 0; i < 8; ++i)
          if (!sink.write(chunk.data(), chunk.size())) return false;
        sink.done();
        return true;
      });
    });
    s.Get("/to-file",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
    // The target is built when the request comes in, by which time the server is running and its
    // address is known.
    s.Get("/to-doc", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(server.Url("/doc.json"));
    });
    server.Start();
  }

  // Runs the request on the calling thread and returns the finished answer, so these tests need no
  // frames.
  HttpResponse Fetch(const std::string& path, size_t maxBytes = 2048) {
    HttpRequest r;
    r.url = server.Url(path);
    r.timeoutMs = 5000;
    r.maxBytes = maxBytes;
    return HttpClient::Perform(r);
  }

  engine::testing::LoopbackServer server;
};

TEST_F(HttpClientTest, AnswersErrorsLimitsAndRedirects) {
  struct Case {
    const char* path;
    bool ok;
    long status;
    const char* errorHas;  // part of the error text when not ok
  };
  // `ok` and `status` are separate: an oversized body fails although the server answered 200, and
  // the refused redirect keeps its own 302.
  const Case cases[] = {
      {"/doc.json", true, 200, ""},
      {"/to-doc", true, 200, ""},  // an http redirect is followed
      {"/missing", false, 404, "answered 404"},
      {"/broken", false, 500, "answered 500"},
      {"/big", false, 200, "larger than 2048 bytes"},
      {"/big-stream", false, 200, "larger than 2048 bytes"},
      {"/to-file", false, 302, "not http or https"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpResponse r = Fetch(c.path);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_EQ(r.status, c.status);
    if (c.ok) {
      EXPECT_EQ(r.body, R"({"vorizJson": {"Player_Health": 7}})");
      EXPECT_TRUE(r.error.empty());
    } else {
      // Holds even where bytes did arrive, such as "oops" from /broken or the start of
      // /big-stream: a failed request hands out no partial body.
      EXPECT_TRUE(r.body.empty());
      EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << r.error;
    }
  }
  // The same body fits under a larger cap.
  EXPECT_TRUE(Fetch("/big", 8192).ok);
}

TEST_F(HttpClientTest, NoServerAtTheAddressIsAnErrorNotAWait) {
  HttpRequest r;
  // Stopped before the request, so nothing listens at the address any more. Status 0 then means
  // that no HTTP answer came at all.
  server.Stop();
  r.url = server.Url("/doc.json");
  r.timeoutMs = 5000;
  HttpResponse res = HttpClient::Perform(r);
  EXPECT_FALSE(res.ok);
  EXPECT_EQ(res.status, 0);
  EXPECT_FALSE(res.error.empty());
}

TEST(HttpAddress, OnlyHttpHttpsAndCommandLineFiles) {
  struct Case {
    const char* url;
    bool allowFile;
    bool accepted;
  };
  const Case cases[] = {
      {"http://127.0.0.1/doc.json", false, true},
      {"https://config.invalid/doc.json", false, true},
      {"HTTPS://config.invalid/doc.json", false, true},
      {"file:///tmp/doc.json", false, false},
      {"file:///tmp/doc.json", true, true},
      {"ftp://config.invalid/doc.json", true, false},
      {"gopher://config.invalid/", false, false},
      {"/tmp/doc.json", true, false},
      {"", true, false},
      {"javascript:alert(1)", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // CheckAddress returns the reason for a refusal, so an empty string means accepted.
    EXPECT_EQ(HttpClient::CheckAddress(c.url, c.allowFile).empty(), c.accepted);
    // Only refused addresses go on to Perform, which must turn them down by itself; accepted ones
    // would cause real traffic.
    if (!c.accepted) {
      HttpRequest r;
      r.url = c.url;
      r.allowFile = c.allowFile;
      HttpResponse res = HttpClient::Perform(r);
      EXPECT_FALSE(res.ok);
      EXPECT_FALSE(res.error.empty());
    }
  }
}

TEST(HttpFile, ACommandLineFileIsReadWithinTheCap) {
  auto dir = std::filesystem::temp_directory_path() / "sb_http_file_test";
  std::filesystem::create_directories(dir);
  auto file = dir / "doc.json";
  std::ofstream(file) << R"({"vorizJson": {}})";
  HttpRequest r;
  // The path is absolute and begins with a slash, which gives the three slashes of a file address
  // with no host.
  r.url = "file://" + file.string();
  r.allowFile = true;
  HttpResponse res = HttpClient::Perform(r);
  EXPECT_TRUE(res.ok) << res.error;
  EXPECT_EQ(res.body, R"({"vorizJson": {}})");
  // The same request with a cap below the document's length must fail: the limit covers files as
  // well as network answers.
  r.maxBytes = 4;
  EXPECT_FALSE(HttpClient::Perform(r).ok);
  std::filesystem::remove_all(dir);
}

TEST_F(HttpClientTest, ResultsArriveAtAFrameStartAndASilentServerHoldsUpNoFrame) {
  engine::testing::World world;
  HttpClient& client = HttpClient::Shared();
  std::vector<std::string> arrived;
  HttpRequest held;
  held.url = server.Url("/held");
  // Short, so the test ends soon, yet many times the 5 ms pause between frames.
  held.timeoutMs = 400;
  client.Get(held, [&](const HttpResponse& r) { arrived.push_back("held:" + r.error); });
  HttpRequest doc;
  doc.url = server.Url("/doc.json");
  client.Get(doc, [&](const HttpResponse& r) { arrived.push_back(r.ok ? "doc" : "doc failed"); });
  EXPECT_TRUE(arrived.empty());  // never inside the call

  // Frames go on while the server keeps the first request waiting; the second waits its turn.
  int frames = 0;
  // Callbacks run inside Step(), so the loop has to keep stepping for results to arrive. The limit
  // of 2000 frames, at least 10 s, turns a lost callback into a failure instead of a hang.
  while (arrived.size() < 2) {
    world.Step();
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_LT(frames, 2000) << "the requests never ended";
  }
  EXPECT_EQ(server.heldRequests, 1);
  // If a step waited for the silent server, the 400 ms would pass within one or two frames and
  // this count would stay low.
  EXPECT_GT(frames, 3);
  ASSERT_EQ(arrived.size(), 2u);
  // The held request is reported first although /doc.json could be answered at once: requests run
  // one at a time, in the order given.
  EXPECT_NE(arrived[0].find("no answer within 400 ms"), std::string::npos) << arrived[0];
  EXPECT_EQ(arrived[1], "doc");
  // Comes last, so that the server stays silent until both results have been checked.
  server.Release();
}

}  // namespace
