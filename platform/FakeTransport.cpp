/*
 * Answers requests from scripts kept per URL. start() records the request and picks its script,
 * the queued one first, then the standing one, then a failure; poll() counts the delay down and
 * releases what is due.
 */
#include "platform/FakeTransport.h"

#include <algorithm>

namespace plat {

void FakeTransport::queue(const std::string& url, HttpReply reply, int delayPolls) {
  queued_[url].push_back({std::move(reply), delayPolls, false});
}

void FakeTransport::queueNever(const std::string& url) { queued_[url].push_back({{}, 0, true}); }

void FakeTransport::always(const std::string& url, HttpReply reply, int delayPolls) {
  always_[url] = {std::move(reply), delayPolls, false};
}

std::vector<FakeTransport::Sent> FakeTransport::sentTo(const std::string& url) const {
  std::vector<Sent> out;
  for (const auto& s : sent_)
    if (s.url == url) out.push_back(s);
  return out;
}

void FakeTransport::start(Id id, const HttpRequestSpec& spec) {
  sent_.push_back({spec.method, spec.url, spec.fields, false});
  Script script{HttpReply::failure("nothing scripted for " + spec.url), 0, false};
  if (auto q = queued_.find(spec.url); q != queued_.end() && !q->second.empty()) {
    script = std::move(q->second.front());
    q->second.pop_front();
  } else if (auto a = always_.find(spec.url); a != always_.end()) {
    // Copied, not moved, so the standing reply serves later requests too.
    script = a->second;
  }
  // sent_ only grows, so the index stays valid for cancel(); a negative delay counts as 0.
  flight_.push_back({id, sent_.size() - 1, script, std::max(0, script.delayPolls)});
}

void FakeTransport::cancel(Id id) {
  auto it = std::find_if(flight_.begin(), flight_.end(), [id](const Flight& f) { return f.id == id; });
  if (it == flight_.end()) return;
  sent_[it->sentIndex].cancelled = true;
  flight_.erase(it);
}

std::vector<std::pair<HttpTransport::Id, HttpReply>> FakeTransport::poll() {
  std::vector<std::pair<Id, HttpReply>> done;
  std::vector<Flight> still;
  for (auto& f : flight_) {
    // With delay 2, pollsLeft reads 2, 1, then 0, so the third poll delivers. A never script stays
    // in flight until cancelled.
    if (f.script.never || f.pollsLeft-- > 0) {
      still.push_back(std::move(f));
      continue;
    }
    done.emplace_back(f.id, std::move(f.script.reply));
  }
  flight_ = std::move(still);
  return done;
}

}  // namespace plat
