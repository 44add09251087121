#pragma once
// Web requests, polled once per frame on the main thread; nothing here starts a thread.
//
//   auto req = http.post(url, {{"Invite-CodPost", code}}, {.ownerShowing = [obj] { return obj.showing(); }});
//   co_await eng::WaitFor(req);          // a request is an eng::AsyncOperation
//   if (!req->inError()) use(req->text());
//
// A request never completes within the call that starts it: replies and callbacks are
// delivered by poll(). A request with an owner is abandoned at the first poll at which its
// owner no longer shows: the transfer is dropped, its callback never runs, and it reads as
// done (abandoned() true, in error), so nothing waits on it forever.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Async.h"
#include "engine/Backend.h"

namespace plat {

enum class HttpMethod { Get, Post };

// Form fields in the order they are sent; names and values are UTF-8.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// "name=value&..." with every name and value percent-encoded (only A-Z a-z 0-9 - . _ ~ kept).
std::string encodeForm(const FormFields& fields);

struct HttpReply {
  bool inError = false;  // transport failure, or an HTTP status of 400 or more
  long status = 0;       // 0 when no HTTP answer came
  std::string body;      // text, or the bytes of a downloaded picture; kept for error statuses
  std::string error;     // what went wrong; empty when not in error

  static HttpReply ok(std::string body, long status = 200);
  static HttpReply withStatus(long status, std::string body = "");  // in error from 400 up
  static HttpReply failure(std::string error);                      // no HTTP answer at all
};

struct HttpRequestSpec {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  FormFields fields;  // POST only
};

// What carries requests: curl for real, a scripted fake in tests.
class HttpTransport {
 public:
  using Id = std::uint64_t;
  virtual ~HttpTransport() = default;
  virtual void start(Id id, const HttpRequestSpec& spec) = 0;
  // Drops a transfer; nothing is reported for it afterwards.
  virtual void cancel(Id id) = 0;
  // Moves transfers along; returns those that finished since the last call.
  virtual std::vector<std::pair<Id, HttpReply>> poll() = 0;
};

class HttpRequest : public eng::AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  bool abandoned() const { return abandoned_; }
  const HttpReply& reply() const { return reply_; }
  bool inError() const { return reply_.inError; }
  long status() const { return reply_.status; }
  const std::string& text() const { return reply_.body; }
  const std::string& error() const { return reply_.error; }
  const HttpRequestSpec& spec() const { return spec_; }

 private:
  friend class HttpClient;
  HttpRequestSpec spec_;
  HttpReply reply_;
  bool done_ = false;
  bool abandoned_ = false;
};

struct RequestOptions {
  // While set, the request lives only as long as this answers true.
  std::function<bool()> ownerShowing = nullptr;
  // Runs in poll() when the reply is complete (never for an abandoned request).
  std::function<void(const HttpRequest&)> onDone = nullptr;
};

class HttpClient {
 public:
  explicit HttpClient(std::shared_ptr<HttpTransport> transport);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  std::shared_ptr<HttpRequest> get(const std::string& url, RequestOptions opts = {});
  std::shared_ptr<HttpRequest> post(const std::string& url, FormFields fields, RequestOptions opts = {});
  // A picture: the reply's body holds its encoded bytes (see textureFromReply).
  std::shared_ptr<HttpRequest> download(const std::string& url, RequestOptions opts = {});

  // Once per frame: abandons requests whose owner stopped showing, then delivers replies.
  void poll();
  std::size_t pending() const { return active_.size(); }

  HttpTransport& transport() { return *transport_; }

 private:
  struct Active {
    std::shared_ptr<HttpRequest> request;
    RequestOptions opts;
  };
  std::shared_ptr<HttpRequest> start(HttpRequestSpec spec, RequestOptions opts);

  std::shared_ptr<HttpTransport> transport_;
  std::unordered_map<HttpTransport::Id, Active> active_;
  HttpTransport::Id nextId_ = 1;
};

// The downloaded picture as a texture; id 0 when the request failed or the bytes do not decode.
eng::TextureInfo textureFromReply(eng::RenderBackend& renderer, const HttpRequest& request);

}  // namespace plat
