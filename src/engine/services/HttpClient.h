#pragma once
// The game's one HTTP client (libcurl). Requests run one after another on a worker thread, so a
// slow or silent server never holds up a frame; each finished request's callback runs on the main
// thread at the start of a frame (Deliver, called by the frame loop for the shared client).
//
// Only http and https are fetched, on redirects too; https certificates and host names are always
// verified. A file: address is read only when the request allows it (an address the player typed
// on the command line). Every request has a time limit and a cap on the body's size.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

struct HttpRequest {
  std::string url;
  bool allowFile = false;  // a file: address may be read (only for the player's own command line)
  long timeoutMs = 10000;  // the whole transfer, redirects included
  size_t maxBytes = 1u << 20;
};

struct HttpResponse {
  bool ok = false;    // a 2xx answer (or a read file) whose whole body is within the cap
  long status = 0;    // the last HTTP status (0: no answer, or a file)
  std::string body;   // empty unless ok
  std::string error;  // why it failed, for one log line
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client the game uses; its results are delivered at the start of every frame.
  static HttpClient& Shared();

  // Queues a GET; `done` runs in a later Deliver, never inside this call.
  void Get(HttpRequest request, Callback done);
  // Queues work for the next Deliver, in order with finished requests (results that need no
  // network still arrive the way fetched ones do).
  void Post(std::function<void()> fn);
  // Runs the callbacks of every request finished so far, on the calling thread. Returns how many.
  int Deliver();
  // Requests queued or running (not yet finished on the worker).
  size_t InFlight() const;
  // Blocks until nothing is queued or running, at most `timeoutMs`; true when idle. For tests and
  // tools; the game never waits.
  bool WaitIdle(long timeoutMs);

  // Empty when the client would fetch `url`; else why not ("unsupported address ...").
  static std::string CheckAddress(const std::string& url, bool allowFile);
  // The transfer itself, blocking (the worker's body). `cancel` aborts it when set.
  static HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

 private:
  struct Job {
    HttpRequest request;
    Callback done;
  };
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  std::deque<std::function<void()>> finished_;
  size_t running_ = 0;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace engine
