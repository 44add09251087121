#pragma once
// A scripted stand-in for the network, for tests of code that makes web requests.
//
//   auto fake = std::make_shared<plat::FakeTransport>();
//   plat::HttpClient http(fake);
//   fake->queue(url, plat::HttpReply::ok("date=1403-01-01\n"));   // next request to url
//   fake->queue(url, plat::HttpReply::failure("no route"), 3);    // the one after, 3 polls late
//   fake->always(other, plat::HttpReply::ok("false"));            // every request once the queue is empty
//   fake->queueNever(slow);                                         // never answers
//
// A reply with delay d is delivered at the (d+1)-th poll after its request started. A URL
// with nothing scripted fails at the next poll, so a forgotten script shows up as an error.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Http.h"

namespace plat {

class FakeTransport : public HttpTransport {
 public:
  struct Sent {
    HttpMethod method;
    std::string url;
    FormFields fields;
    bool cancelled = false;  // abandoned before its reply was delivered
  };

  void queue(const std::string& url, HttpReply reply, int delayPolls = 0);
  void queueNever(const std::string& url);
  void always(const std::string& url, HttpReply reply, int delayPolls = 0);

  // Every request in the order it was started.
  const std::vector<Sent>& sent() const { return sent_; }
  std::vector<Sent> sentTo(const std::string& url) const;
  std::size_t inFlight() const { return flight_.size(); }

  void start(Id id, const HttpRequestSpec& spec) override;
  void cancel(Id id) override;
  std::vector<std::pair<Id, HttpReply>> poll() override;

 private:
  struct Script {
    HttpReply reply;
    int delayPolls = 0;
    bool never = false;
  };
  struct Flight {
    Id id;
    std::size_t sentIndex;
    Script script;
    int pollsLeft;
  };
  std::map<std::string, std::deque<Script>> queued_;
  std::map<std::string, Script> always_;
  std::vector<Flight> flight_;
  std::vector<Sent> sent_;
};

}  // namespace plat
