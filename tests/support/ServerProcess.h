#pragma once
// Runs the built quorvane-server as a child process for a test: a temporary
// XDG_DATA_HOME, "--port 0 --control", the port read from its first line, and
// HTTPS calls that trust its own CA (control calls carry the token of its data
// folder). The destructor stops it and removes the
// temporary folder. Header-only, so that any tests/<dir> can include it; the
// binary's path comes from QUORVANE_SERVER_BIN, which CMake sets on every test.
#include <curl/curl.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpResult {
  CURLcode code = CURLE_OK;  // transport result; status is 0 unless CURLE_OK
  long status = 0;
  std::string body;
  std::string contentType;
};

class ServerProcess {
 public:
  struct Options {
    std::string xdgDataHome;  // empty: a fresh temporary folder, removed afterwards
    bool control = true;
    std::vector<std::string> extraArgs;
  };

  ServerProcess() : ServerProcess(Options{}) {}
  explicit ServerProcess(Options o) : options_(std::move(o)) {
    if (options_.xdgDataHome.empty()) {
      char tmpl[] = "/tmp/quorvane-server-test-XXXXXX";
      if (!::mkdtemp(tmpl)) return;
      xdg_ = tmpl;
      ownsXdg_ = true;
    } else {
      xdg_ = options_.xdgDataHome;
    }
    start();
  }
  ~ServerProcess() {
    stop();
    if (ownsXdg_) {
      std::error_code ec;
      std::filesystem::remove_all(xdg_, ec);
    }
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // True once the server printed its port.
  bool ok() const { return port_ > 0; }
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::string& xdgDataHome() const { return xdg_; }
  std::string dataFolder() const { return xdg_ + "/quorvane-server"; }
  std::string caFile() const { return dataFolder() + "/ca.pem"; }
  std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

  // How a request goes out beyond its method, path and body.
  struct Send {
    std::vector<std::string> headers;  // "Name: value"
    std::string from;                  // a local address to send from ("127.0.0.7"); empty: the default
  };

  HttpResult get(const std::string& path) const { return request("GET", path, nullptr); }
  HttpResult post(const std::string& path, const std::string& body) const { return request("POST", path, &body); }
  HttpResult post(const std::string& path, const std::string& body, const Send& how) const {
    return request("POST", path, &body, how);
  }
  // The control endpoint's token, as the server wrote it in its data folder.
  std::string controlToken() const {
    std::FILE* f = std::fopen((dataFolder() + "/control-token").c_str(), "rb");
    if (!f) return {};
    char buf[256];
    size_t n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    std::string t(buf, n);
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    return t;
  }
  // POST /control/<what> (for example control("clock", "pin=2025-03-20T12:00:00")), with the token.
  HttpResult control(const std::string& what, const std::string& body) const {
    return post("/control/" + what, body, Send{{"X-Control-Token: " + controlToken()}, {}});
  }
  HttpResult controlGet(const std::string& what) const {
    return request("GET", "/control/" + what, nullptr, Send{{"X-Control-Token: " + controlToken()}, {}});
  }

  // SIGTERM, then SIGKILL when it has not ended within two seconds.
  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 200; ++i) {
      if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status_, 0);
    pid_ = -1;
  }
  // True while the child has not ended.
  bool running() {
    if (pid_ <= 0) return false;
    if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    return true;
  }
  // The wait status once it has ended.
  int exitStatus() const { return status_; }

 private:
  void start() {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    std::vector<std::string> args = {QUORVANE_SERVER_BIN, "--port", "0"};
    if (options_.control) args.push_back("--control");
    args.insert(args.end(), options_.extraArgs.begin(), options_.extraArgs.end());
    // Everything the child needs is made before fork(): it may only exec.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("XDG_DATA_HOME=", 0) != 0) env.emplace_back(*e);
    env.push_back("XDG_DATA_HOME=" + xdg_);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(out[1]);
    if (pid_ < 0) {
      ::close(out[0]);
      return;
    }
    // "listening on 127.0.0.1:PORT\n"; a sanitizer build takes longer to start.
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{out[0], POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char buf[256];
      ssize_t n = ::read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      line.append(buf, size_t(n));
    }
    ::close(out[0]);
    const std::string prefix = "listening on 127.0.0.1:";
    if (line.compare(0, prefix.size(), prefix) == 0) port_ = std::atoi(line.c_str() + prefix.size());
  }

  HttpResult request(const char* method, const std::string& path, const std::string* body,
                     const Send& how = {}) const {
    HttpResult r;
    CURL* c = curl_easy_init();
    curl_slist* headers = nullptr;
    for (const auto& h : how.headers) headers = curl_slist_append(headers, h.c_str());
    if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    if (!how.from.empty()) curl_easy_setopt(c, CURLOPT_INTERFACE, ("host!" + how.from).c_str());
    std::string u = url(path);
    std::string ca = caFile();
    curl_easy_setopt(c, CURLOPT_URL, u.c_str());
    curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method);
    if (body) {
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, body->data());
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(body->size()));
    }
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, +[](char* p, size_t s, size_t n, void* ud) {
      static_cast<std::string*>(ud)->append(p, s * n);
      return s * n;
    });
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
    r.code = curl_easy_perform(c);
    if (r.code == CURLE_OK) {
      curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
      char* ct = nullptr;
      curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &ct);
      if (ct) r.contentType = ct;
    }
    curl_easy_cleanup(c);
    curl_slist_free_all(headers);
    return r;
  }

  Options options_;
  std::string xdg_;
  bool ownsXdg_ = false;
  pid_t pid_ = -1;
  int port_ = 0;
  int status_ = 0;
};

}  // namespace testsupport
