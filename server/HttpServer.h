#pragma once
// HTTPS on 127.0.0.1: Boost.Beast over Boost.Asio, a few threads each running its
// own io_context and acceptor on the one port, every connection a chain of
// asynchronous reads and writes on the thread that accepted it, so open connections
// cost no thread and no thread waits for another.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qserver {

class Service;

struct HttpOptions {
  uint16_t port = 8443;  // 0: any free port
  int threads = 4;
  std::chrono::milliseconds handshakeTimeout{10000};
  // From the end of one reply (or the handshake) to the last byte of the next
  // request: an idle or slow client is dropped after this.
  std::chrono::milliseconds requestTimeout{15000};
  size_t headerLimit = 8 * 1024;
  size_t bodyLimit = 64 * 1024;
};

class HttpServer {
 public:
  HttpServer(Service& service, HttpOptions options);
  ~HttpServer();

  // Loads the certificate and binds; false with `error` on failure.
  bool listen(const std::string& certFile, const std::string& keyFile, std::string& error);
  uint16_t port() const;
  // Serves until stop() (callable from any thread or a signal handler's strand).
  void run();
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qserver
