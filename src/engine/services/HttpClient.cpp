/*
 * Fetches addresses with libcurl on one worker thread and runs the callbacks on whichever thread
 * calls Deliver. Get queues a job, Run takes jobs in order and calls Perform without holding the
 * lock, and the callback joins finished_ together with its response. mutex_ guards both queues and
 * the running count; wake_ tells the worker of new jobs or the stop, and idle_ tells WaitIdle that
 * no work is left.
 */
#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

std::string Scheme(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string s = url.substr(0, colon);
  for (char& ch : s) {
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '+' && ch != '-' && ch != '.') return {};
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return s;
}

void GlobalInit() {
  static std::once_flag once;
  // Get and Perform can get here from different threads; call_once makes the others wait until the
  // library is set up.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  std::string body;
  size_t maxBytes = 0;
  bool oversize = false;
  const std::atomic<bool>* cancel = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Tested before appending, so body never grows past maxBytes: with a limit of 10 and 8 bytes
  // held, 2 more fit and 3 do not.
  if (t->body.size() + n > t->maxBytes) {
    t->oversize = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // A non-zero result makes libcurl abort. Run passes stop_ as the flag, so the destructor does
  // not have to wait for a transfer's full timeout.
  return t->cancel && t->cancel->load() ? 1 : 0;
}

// Delivers the shared client's results at the start of each frame.
class HttpDelivery : public System {
 public:
  explicit HttpDelivery(HttpClient& client) : client_(client) {}
  void BeginFrame() override { client_.Deliver(); }

 private:
  HttpClient& client_;
};

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the worker cannot miss the wake-up between testing its condition and
    // going to sleep. Jobs still queued are dropped without their callbacks.
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  // Built after client and therefore destroyed before it, so its reference stays valid.
  static HttpDelivery delivery(client);
  static bool added = (Runtime::Get().AddSystem(&delivery), true);
  (void)added;
  return client;
}

void HttpClient::Get(HttpRequest request, Callback done) {
  GlobalInit();
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(request), std::move(done)});
    // The thread starts with the first request; the lock keeps two callers from both starting one.
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void HttpClient::Post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  finished_.push_back(std::move(fn));
}

int HttpClient::Deliver() {
  std::deque<std::function<void()>> ready;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole list lets the callbacks run without the lock, so they may call Get or Post
    // themselves. What they post waits for the next Deliver.
    ready.swap(finished_);
  }
  for (auto& fn : ready) fn();
  return static_cast<int>(ready.size());
}

size_t HttpClient::InFlight() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + running_;
}

bool HttpClient::WaitIdle(long timeoutMs) {
  std::unique_lock lock(mutex_);
  // Idle covers queued and running jobs only; their callbacks may still be waiting for Deliver.
  return idle_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                        [this] { return queue_.empty() && running_ == 0; });
}

void HttpClient::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    ++running_;
    lock.unlock();
    HttpResponse response = Perform(job.request, &stop_);
    lock.lock();
    --running_;
    // A client being destroyed delivers nothing more, so this result is discarded.
    if (stop_) return;
    finished_.push_back([done = std::move(job.done), response = std::move(response)] {
      if (done) done(response);
    });
    if (queue_.empty() && running_ == 0) idle_.notify_all();
  }
}

// An empty result means the address is accepted; otherwise it is the reason for the refusal.
std::string HttpClient::CheckAddress(const std::string& url, bool allowFile) {
  std::string scheme = Scheme(url);
  if (scheme == "http" || scheme == "https") return {};
  if (scheme == "file") {
    if (allowFile) return {};
    return "a file: address is taken only from the command line";
  }
  if (scheme.empty()) return "not an address (expected http://, https:// or, on the command line, file:)";
  return "the " + scheme + ": scheme is not fetched (only http and https)";
}

HttpResponse HttpClient::Perform(const HttpRequest& request, const std::atomic<bool>* cancel) {
  HttpResponse r;
  if (std::string why = CheckAddress(request.url, request.allowFile); !why.empty()) {
    r.error = why;
    return r;
  }
  GlobalInit();
  CURL* c = curl_easy_init();
  if (!c) {
    r.error = "the HTTP library could not start a transfer";
    return r;
  }
  // A file transfer has no HTTP status, so the 2xx test below is skipped for it.
  const bool isFile = Scheme(request.url) == "file";
  Transfer t;
  t.maxBytes = request.maxBytes;
  t.cancel = cancel;
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, isFile ? "file" : "http,https");
  // Redirects are held to http and https, so a web server cannot send the transfer on to a local
  // file.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its timeouts, which matters off the main thread.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.timeoutMs);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, request.timeoutMs);
  // Refuses early when the size is announced; WriteBody catches the answers that do not announce
  // it.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Scrollbound");

  CURLcode code = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
  curl_easy_cleanup(c);

  // oversize is tested first because the abort from WriteBody comes back as a general write error.
  if (t.oversize || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    r.error = "no answer within " + std::to_string(request.timeoutMs) + " ms";
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
    r.error = "refused an address that is not http or https (a redirect?)";
  } else if (code != CURLE_OK) {
    r.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
  } else if (!isFile && (r.status < 200 || r.status > 299)) {
    r.error = "the server answered " + std::to_string(r.status);
  } else {
    r.ok = true;
    r.body = std::move(t.body);
  }
  return r;
}

}  // namespace engine
