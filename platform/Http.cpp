/*
 * Turns get and post calls into numbered requests handed to a transport, and brings the replies
 * back. HttpClient keeps each unfinished request in active_ under its id; poll() drops those whose
 * owner has gone, then matches the transport's replies by id, fills in the HttpRequest and runs
 * callbacks. The caller and the client share the request object, so the caller can still read it
 * once active_ lets go.
 */
#include "platform/Http.h"

#include <curl/curl.h>


namespace plat {

// The field {"a b", "1&2"} becomes a%20b=1%262, so a separator inside a value cannot split the
// field.
std::string encodeForm(const FormFields& fields) {
  auto escape = [](const std::string& s) {
    // A null handle is allowed here; the result is malloc'd by curl.
    char* e = curl_easy_escape(nullptr, s.data(), static_cast<int>(s.size()));
    std::string out = e ? e : "";
    curl_free(e);
    return out;
  };
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += escape(name);
    body += '=';
    body += escape(value);
  }
  return body;
}

HttpReply HttpReply::ok(std::string body, long status) { return withStatus(status, std::move(body)); }

HttpReply HttpReply::withStatus(long status, std::string body) {
  HttpReply r;
  r.status = status;
  r.body = std::move(body);
  // 404 gives inError and "HTTP 404" with the body kept; 399 is not in error.
  if (status >= 400) {
    r.inError = true;
    r.error = "HTTP " + std::to_string(status);
  }
  return r;
}

HttpReply HttpReply::failure(std::string error) {
  HttpReply r;
  r.inError = true;
  r.error = error.empty() ? "request failed" : std::move(error);
  return r;
}

HttpClient::HttpClient(std::shared_ptr<HttpTransport> transport) : transport_(std::move(transport)) {}

// Requests still unfinished are cancelled without being marked done, and their callbacks do not
// run.
HttpClient::~HttpClient() {
  for (auto& [id, a] : active_) transport_->cancel(id);
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, RequestOptions opts) {
  return start({HttpMethod::Get, url, {}}, std::move(opts));
}

std::shared_ptr<HttpRequest> HttpClient::post(const std::string& url, FormFields fields, RequestOptions opts) {
  return start({HttpMethod::Post, url, std::move(fields)}, std::move(opts));
}

std::shared_ptr<HttpRequest> HttpClient::download(const std::string& url, RequestOptions opts) {
  return get(url, std::move(opts));
}

std::shared_ptr<HttpRequest> HttpClient::start(HttpRequestSpec spec, RequestOptions opts) {
  auto req = std::make_shared<HttpRequest>();
  req->spec_ = std::move(spec);
  const HttpTransport::Id id = nextId_++;
  active_.emplace(id, Active{req, std::move(opts)});
  transport_->start(id, req->spec_);
  return req;
}

void HttpClient::poll() {
  // Owners first: a reply that arrives in the same frame as its owner hides is not delivered.
  std::vector<HttpTransport::Id> gone;
  for (auto& [id, a] : active_)
    if (a.opts.ownerShowing && !a.opts.ownerShowing()) gone.push_back(id);
  // The ids were collected first because erasing an entry inside the loop over active_ would
  // invalidate its iterator.
  for (HttpTransport::Id id : gone) {
    transport_->cancel(id);
    auto& req = *active_.at(id).request;
    req.abandoned_ = true;
    req.done_ = true;
    req.reply_ = HttpReply::failure("abandoned: its owner is no longer showing");
    // Erased last, because req refers to the entry's request, which this may destroy.
    active_.erase(id);
  }

  // Callbacks run after the bookkeeping, so they may start new requests.
  std::vector<Active> finished;
  for (auto& [id, reply] : transport_->poll()) {
    auto it = active_.find(id);
    if (it == active_.end()) continue;
    it->second.request->reply_ = std::move(reply);
    it->second.request->done_ = true;
    finished.push_back(std::move(it->second));
    active_.erase(it);
  }
  // finished holds its own requests and options, so a callback that adds to active_ cannot disturb
  // this loop.
  for (auto& a : finished)
    if (a.opts.onDone) a.opts.onDone(*a.request);
}

eng::TextureInfo textureFromReply(eng::RenderBackend& renderer, const HttpRequest& request) {
  if (!request.isDone() || request.inError() || request.text().empty()) return {};
  return renderer.textureFromEncoded(request.text());
}

}  // namespace plat
