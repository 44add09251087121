/*
 * Runs HTTPS requests on one libcurl multi handle without blocking the caller. start() gives a
 * request an easy handle and a Transfer, which stays in transfers_ until poll() finds it finished
 * or cancel() drops it. A request that cannot be set up waits in failedToStart_ and comes out of
 * the next poll(). Data moves only while poll() runs, so replies and timeouts depend on it being
 * called regularly.
 */
#include "platform/CurlTransport.h"

#include <curl/curl.h>

#include <mutex>

namespace plat {

namespace {

// A reply bigger than this is a fault on the other side, not a picture of ours.
constexpr std::size_t kMaxBody = 16u << 20;

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// libcurl holds raw pointers to this object and its error buffer, so it must keep one address
// while the easy handle lives; the map therefore owns it through a unique_ptr. Its destructor does
// not free the easy handle: code that erases a Transfer cleans the handle up first.
struct CurlTransport::Transfer {
  CURL* easy = nullptr;
  std::string body;
  bool tooBig = false;
  char error[CURL_ERROR_SIZE] = {};
  Id id = 0;
};

CurlTransport::CurlTransport(Options options) : options_(std::move(options)) {
  globalInit();
  multi_ = curl_multi_init();
}

CurlTransport::~CurlTransport() {
  for (auto& [id, t] : transfers_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    curl_easy_cleanup(t->easy);
  }
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlTransport::start(Id id, const HttpRequestSpec& spec) {
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->easy = curl_easy_init();
  if (!t->easy || !multi_) {
    if (t->easy) curl_easy_cleanup(t->easy);
    failedToStart_.emplace_back(id, HttpReply::failure("could not set up the request"));
    return;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, spec.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Our server's groups first, so a new connection needs no second hello; P-384 after them
  // for a host that takes only that.
  curl_easy_setopt(e, CURLOPT_SSL_EC_CURVES, "X25519:P-256:P-384");
  if (!options_.caBundle.empty()) {
    // The bundle is the only trust: libcurl's default CA folder would let any authority of the
    // system vouch for our server.
    curl_easy_setopt(e, CURLOPT_CAINFO, options_.caBundle.c_str());
    curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_write_callback onData = [](char* data, std::size_t size, std::size_t n, void* user) -> std::size_t {
    auto* tr = static_cast<Transfer*>(user);
    const std::size_t len = size * n;
    // Checked before appending, so body never passes 16,777,216 bytes: with 16,777,000 held, a
    // chunk of 216 still fits and one of 300 ends the transfer.
    if (tr->body.size() + len > kMaxBody) {
      tr->tooBig = true;
      return 0;  // aborts the transfer
    }
    tr->body.append(data, len);
    return len;
  };
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (spec.method == HttpMethod::Post) {
    const std::string body = encodeForm(spec.fields);
    // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once. A copy is
    // needed because body dies with this block, before the transfer runs.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
  }
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
    curl_easy_cleanup(e);
    failedToStart_.emplace_back(id, HttpReply::failure("could not start the request"));
    return;
  }
  transfers_.emplace(id, std::move(t));
}

void CurlTransport::cancel(Id id) {
  auto it = transfers_.find(id);
  if (it != transfers_.end()) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    curl_easy_cleanup(it->second->easy);
    transfers_.erase(it);
  }
  // A failed start still waiting for poll() is dropped too, so a cancelled id is not reported.
  std::erase_if(failedToStart_, [id](const auto& f) { return f.first == id; });
}

std::vector<std::pair<HttpTransport::Id, HttpReply>> CurlTransport::poll() {
  std::vector<std::pair<Id, HttpReply>> done = std::move(failedToStart_);
  failedToStart_.clear();
  if (!multi_ || transfers_.empty()) return done;

  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);

  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* e = msg->easy_handle;
    Transfer* t = nullptr;
    curl_easy_getinfo(e, CURLINFO_PRIVATE, &t);
    if (!t) continue;
    HttpReply reply;
    // CURLE_OK means an HTTP answer came, whatever its status: a 404 takes this branch, keeps its
    // body and is marked in error by withStatus().
    if (msg->data.result == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
      reply = HttpReply::withStatus(status, std::move(t->body));
    } else {
      std::string why = t->tooBig ? "reply too large" : (t->error[0] ? t->error : curl_easy_strerror(msg->data.result));
      reply = HttpReply::failure(why);
    }
    // Copied because erase() destroys t. Removing the handle also invalidates msg, so what is
    // needed from either is read before this point.
    const Id id = t->id;
    curl_multi_remove_handle(multi, e);
    curl_easy_cleanup(e);
    transfers_.erase(id);
    done.emplace_back(id, std::move(reply));
  }
  return done;
}

}  // namespace plat
