#pragma once
// A small HTTP server on 127.0.0.1 at a port the system picks, for the tests of the game's HTTP
// client and remote configuration. Routes are added before Start. A route can be held: its
// answer waits until Release (or the server stops).
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine::testing {

class LoopbackServer {
 public:
  LoopbackServer() {
    // A held route answers once released; a stopping server releases it.
    server.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
      ++heldRequests;
      std::unique_lock lock(mutex_);
      released_cv_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
      res.set_content(R"({"vorizJson": {}})", "application/json");
    });
  }
  ~LoopbackServer() { Stop(); }

  void Start() {
    port = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    // A stop before the accept loop runs would be missed, so wait for it.
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    Release();
    if (thread_.joinable()) {
      server.stop();
      thread_.join();
    }
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    released_cv_.notify_all();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  httplib::Server server;
  int port = 0;
  std::atomic<int> heldRequests{0};

 private:
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_cv_;
  bool released_ = false;
};

}  // namespace engine::testing
