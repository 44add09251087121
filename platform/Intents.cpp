/*
 * Records each intent in memory and in the log file, then starts xdg-open for a web link when
 * launching is on. The browser runs as a child process that nobody blocks on. Its pid goes into
 * children_, which reap sweeps before the next launch and in the destructor.
 */
#include "platform/Intents.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "engine/Log.h"

extern char** environ;

namespace plat {

namespace {

// One record per line: line breaks and tabs in a field must not start another.
std::string field(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return out;
}

}  // namespace

Intents::~Intents() { reap(); }

bool Intents::isWebLink(const std::string& uri) {
  const auto colon = uri.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = uri.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https";
}

void Intents::startActivity(const Intent& intent) {
  const bool web = isWebLink(intent.data);
  // Recorded before the launch, so a browser that fails to start still leaves its record.
  started_.push_back({intent, web});
  folder_.append(kLog, field(intent.action) + "\t" + field(intent.data) + "\t" + field(intent.package) + "\n");
  if (web && launch_) launchBrowser(intent.data);
}

void Intents::openUrl(const std::string& url) { startActivity({Intent::ACTION_VIEW, url, ""}); }

void Intents::launchBrowser(const std::string& url) {
  reap();
  std::string prog = "xdg-open";
  std::string arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (err != 0) {
    eng::logLine("intents: could not start xdg-open (error " + std::to_string(err) + ")");
    return;
  }
  children_.push_back(pid);
}

void Intents::reap() {
  // With WNOHANG, waitpid gives 0 while the child still runs, so only those pids stay; a collected
  // child or an error drops out. Uncollected children would remain as zombies.
  std::erase_if(children_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace plat
