// quorvane-server [--port N] [--control] [--rate PER_SECOND]
// The game's web host on 127.0.0.1: the time file, the daily-puzzle file and the
// pictures over HTTPS, with its data in $XDG_DATA_HOME/quorvane-server/.
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "server/Certificates.h"
#include "server/Files.h"
#include "server/HttpServer.h"
#include "server/Service.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: quorvane-server [--port N] [--control] [--rate PER_SECOND]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing the server makes is for other users: its folder holds players' details.
  ::umask(077);
  qserver::ServiceConfig config;
  qserver::HttpOptions http;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--control") {
      config.control = true;
    } else if (a == "--port" && i + 1 < argc) {
      char* end = nullptr;
      long p = std::strtol(argv[++i], &end, 10);
      if (!*argv[i] || *end || p < 0 || p > 65535) return usage();
      http.port = uint16_t(p);
    } else if (a == "--rate" && i + 1 < argc) {
      char* end = nullptr;
      double r = std::strtod(argv[++i], &end);
      if (!*argv[i] || *end || !(r >= 0) || r > 1e9) return usage();
      config.rateLimit = r;
    } else {
      return usage();
    }
  }
  config.dataFolder = qserver::defaultDataFolder();
  if (config.dataFolder.empty()) {
    std::fprintf(stderr, "quorvane-server: neither XDG_DATA_HOME nor HOME is an absolute path\n");
    return 1;
  }

  // Signals are taken by one waiting thread, not by whichever thread they hit.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  qserver::Service service(config);
  std::string error;
  std::vector<std::string> warnings;
  bool ok = service.start(error, warnings);
  for (const auto& w : warnings) std::fprintf(stderr, "quorvane-server: %s\n", w.c_str());
  if (!ok) {
    std::fprintf(stderr, "quorvane-server: %s\n", error.c_str());
    return 1;
  }
  auto certs = qserver::certificateFiles(config.dataFolder);
  if (!qserver::ensureCertificates(certs, error)) {
    std::fprintf(stderr, "quorvane-server: %s\n", error.c_str());
    return 1;
  }
  qserver::HttpServer server(service, http);
  if (!server.listen(certs.serverCert, certs.serverKey, error)) {
    std::fprintf(stderr, "quorvane-server: %s\n", error.c_str());
    return 1;
  }
  std::printf("listening on 127.0.0.1:%u\n", unsigned(server.port()));
  std::fflush(stdout);

  std::thread waiter([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.stop();
  });
  waiter.detach();
  server.run();
  return 0;
}
