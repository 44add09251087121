#pragma once
// HTTPS over libcurl's multi interface: poll() does whatever work is ready and returns at once.
// The peer's certificate and host name are always verified; only https:// is spoken.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Http.h"

namespace plat {

class CurlTransport : public HttpTransport {
 public:
  struct Options {
    std::string caBundle;  // PEM file of the only trusted authorities; empty: the system's
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
  };
  explicit CurlTransport(Options options);
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  void start(Id id, const HttpRequestSpec& spec) override;
  void cancel(Id id) override;
  std::vector<std::pair<Id, HttpReply>> poll() override;

 private:
  struct Transfer;
  Options options_;
  void* multi_ = nullptr;  // CURLM*
  std::unordered_map<Id, std::unique_ptr<Transfer>> transfers_;
  std::vector<std::pair<Id, HttpReply>> failedToStart_;
};

}  // namespace plat
