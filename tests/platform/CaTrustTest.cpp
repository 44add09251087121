// The game's CA bundle is its only trust: a server signed by an authority of the system's CA
// folder is refused when the bundle names another one. The system folder is replaced, for one
// child process only, by a folder holding that outside authority (a private mount namespace).
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/CurlTransport.h"
#include "platform/Http.h"
#include "tests/platform/TestTls.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The CA folder libcurl trusts when it is told nothing.
std::string DefaultCaFolder() {
  std::string out;
  if (CURL* e = curl_easy_init()) {
    char* path = nullptr;
    if (curl_easy_getinfo(e, CURLINFO_CAPATH, &path) == CURLE_OK && path) out = path;
    curl_easy_cleanup(e);
  }
  return out;
}

// 1: reached, 0: refused.
int Fetch(const std::string& caBundle, const std::string& url) {
  plat::CurlTransport::Options o;
  o.caBundle = caBundle;
  o.connectTimeoutMs = 5000;
  o.totalTimeoutMs = 10000;
  plat::HttpClient client(std::make_shared<plat::CurlTransport>(o));
  auto req = client.get(url);
  const auto end = std::chrono::steady_clock::now() + 15s;
  while (!req->isDone() && std::chrono::steady_clock::now() < end) {
    client.poll();
    std::this_thread::sleep_for(2ms);
  }
  return req->isDone() && !req->inError() && req->text() == "ok" ? 1 : 0;
}

enum ChildResult { kNoNamespace = 10, kNoServer = 11 };

// Runs in the child: the outside CA becomes the system's folder, then two fetches. The exit
// code holds (no bundle reached) + 2 × (own bundle reached).
int Child(const std::string& folder) {
  const std::string system = DefaultCaFolder();
  if (system.empty() || !fs::is_directory(system)) return kNoNamespace;
  if (::unshare(CLONE_NEWNS) != 0) return kNoNamespace;
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kNoNamespace;

  testtls::KeyCert outside = testtls::makeCa("Some authority of the system");
  testtls::KeyCert own = testtls::makeCa("The game's own CA");
  const fs::path certs = fs::path(folder) / "certs";
  fs::create_directories(certs);
  char hashed[32];
  std::snprintf(hashed, sizeof hashed, "%08lx.0", X509_subject_name_hash(outside.cert.get()));
  testtls::writePem(outside.cert.get(), (certs / hashed).string());
  const std::string bundle = (fs::path(folder) / "own.pem").string();
  testtls::writePem(own.cert.get(), bundle);
  // The system's bundle file lives in that folder too: here it holds only the game's CA, so a
  // fetch without a bundle reaches the server through the folder alone.
  testtls::writePem(own.cert.get(), (certs / "ca-certificates.crt").string());
  if (::mount(certs.c_str(), system.c_str(), nullptr, MS_BIND, nullptr) != 0) return kNoNamespace;

  testtls::KeyCert id = testtls::makeServerCert(outside, "IP:127.0.0.1,DNS:localhost");
  testtls::Server srv(id);
  srv.server().Get("/time", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  srv.start();
  if (srv.port() <= 0) return kNoServer;
  const std::string url = srv.url("/time");
  return Fetch("", url) + 2 * Fetch(bundle, url);
}

}  // namespace

TEST(CaTrust, TheBundleIsTheOnlyTrust) {
  char t[] = "/tmp/quorvane-catrust-XXXXXX";
  ASSERT_TRUE(::mkdtemp(t));
  const std::string folder = t;
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) ::_exit(Child(folder));
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::error_code ec;
  fs::remove_all(folder, ec);
  ASSERT_TRUE(WIFEXITED(status));
  const int code = WEXITSTATUS(status);
  if (code == kNoNamespace) GTEST_SKIP() << "no private mount namespace here";
  ASSERT_NE(code, kNoServer);
  EXPECT_EQ(code & 1, 1) << "without a bundle the system's folder is trusted: the set-up is not what it seems";
  EXPECT_EQ(code & 2, 0) << "a server signed by an authority outside the bundle was trusted";
}
