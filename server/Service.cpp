/*
 * Turns a request path into a reply: the time text, the daily puzzles, a picture, a backend page
 * or a control answer. start() must succeed before handle() is used, since it fills the token,
 * store, pictures and settings the replies draw on. After that settings_ and override_ change only
 * through the control endpoint, under mu_, and each change moves version_. Time and daily replies
 * are reused per thread while service, version and real second stay the same.
 */
#include "server/Service.h"

#include <dirent.h>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "server/Files.h"

namespace qserver {

namespace {

const char kTimePath[] = "/GamesApk/time/QuorvaneData.php";
// Compared with the decoded path, so the blank stands here as itself: a request for
// GameRozaneh%20New.php matches.
const char kDailyPath[] = "/GamesApk/quorvane/GameRozaneh New.php";
const char kInvitePath[] = "/GamesApk/quorvane/InviteFriends/Quorvane.png";
const char kBannerPrefix[] = "/GamesApk/quorvane/BannerSoravind/Banner";

Reply text(int status, std::string body) {
  Reply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

Reply notAllowed(const char* allow) {
  Reply r = text(405, "method not allowed\n");
  r.headers.emplace_back("Allow", allow);
  return r;
}

Reply png(const std::string& bytes) {
  Reply r;
  r.contentType = "image/png";
  r.body = bytes;
  return r;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// "a=1&b=2" (or a bare "clear") into pairs, percent-decoded. In the control endpoint's
// bodies a '+' stays a '+' (so "shift=+86400" means what it says) and a blank is sent
// as %20; in the backend's HTML forms a '+' is a blank.
std::optional<Form> Service::parseForm(const std::string& body, bool plusIsBlank) {
  std::vector<std::pair<std::string, std::string>> out;
  auto decode = [plusIsBlank](const std::string& s) -> std::optional<std::string> {
    std::string o;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '%') {
        // An escape needs two characters after the '%', so "%2" is refused. "%2B" gives 2 * 16 +
        // 11 = 43, a '+', and stays one even with plusIsBlank.
        if (i + 2 >= s.size()) return std::nullopt;
        int h = hexValue(s[i + 1]), l = hexValue(s[i + 2]);
        if (h < 0 || l < 0) return std::nullopt;
        o += char(h * 16 + l);
        i += 2;
      } else {
        o += plusIsBlank && s[i] == '+' ? ' ' : s[i];
      }
    }
    return o;
  };
  std::string b = body;
  while (!b.empty() && (b.back() == '\n' || b.back() == '\r')) b.pop_back();
  size_t pos = 0;
  while (pos <= b.size() && !b.empty()) {
    // Split before decoding, so that an encoded %26 or %3D stays inside its key or value.
    // "a=1&&b=x=y" gives (a, 1) and (b, x=y): empty items are skipped and only the first '='
    // divides.
    size_t amp = b.find('&', pos);
    std::string item = b.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
    if (!item.empty()) {
      size_t eq = item.find('=');
      auto k = decode(item.substr(0, eq));
      auto v = decode(eq == std::string::npos ? std::string() : item.substr(eq + 1));
      if (!k || !v) return std::nullopt;
      out.emplace_back(*k, *v);
    }
    if (amp == std::string::npos) break;
    pos = amp + 1;
  }
  return out;
}

namespace {

// At most 13 characters, so n stays far inside int64_t. "-3600" starts at i = 1, gathers 3600 and
// is negated; a lone sign is refused. `out` is written only on success.
bool parseShift(const std::string& v, int64_t& out) {
  if (v.empty() || v.size() > 13) return false;
  size_t i = (v[0] == '+' || v[0] == '-') ? 1 : 0;
  if (i == v.size()) return false;
  int64_t n = 0;
  for (; i < v.size(); ++i) {
    if (v[i] < '0' || v[i] > '9') return false;
    n = n * 10 + (v[i] - '0');
  }
  out = v[0] == '-' ? -n : n;
  return true;
}

}  // namespace

namespace {

// Ids start at 1, so the owner 0 of a fresh ThreadFiles matches no service. The thread's copies
// can outlive a Service, and an id, unlike an address, is not used again.
std::atomic<uint64_t> gServices{0};

// This thread's copies of the files of the second it last served.
struct ThreadFiles {
  uint64_t owner = 0, version = 0;
  int64_t second = 0;
  std::string time;
  uint64_t dailyVersion = 0;
  int64_t dailySecond = 0;
  std::shared_ptr<const std::string> daily;
};
thread_local ThreadFiles tFiles;

}  // namespace

Service::Service(ServiceConfig config) : config_(std::move(config)), id_(++gServices) {}

std::optional<std::string> Service::decodePath(const std::string& target) {
  // The query goes before decoding, so an encoded %3F remains part of the path.
  std::string path = target.substr(0, target.find('?'));
  std::string out;
  for (size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (c == '%') {
      if (i + 2 >= path.size()) return std::nullopt;
      int h = hexValue(path[i + 1]), l = hexValue(path[i + 2]);
      if (h < 0 || l < 0) return std::nullopt;
      c = char(h * 16 + l);
      i += 2;
    }
    if (c == '\0') return std::nullopt;
    out += c;
  }
  if (out.empty() || out[0] != '/') return std::nullopt;
  return out;
}

// The folder holds players' names, numbers and addresses and the CA's key: 0700 and
// its files 0600 on every start, whoever made them and with whatever umask.
bool Service::secureFolder(std::string& error) {
  const std::string& dir = config_.dataFolder;
  struct stat st {};
  // lstat, not stat: a link to a folder is refused even if the folder behind it would pass.
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
    error = "the data folder " + dir + " is not a folder of this user";
    return false;
  }
  if ((st.st_mode & 07777) != 0700 && ::chmod(dir.c_str(), 0700) != 0) {
    error = "cannot make the data folder " + dir + " private (mode 0700)";
    return false;
  }
  DIR* d = ::opendir(dir.c_str());
  if (!d) {
    error = "cannot read the data folder " + dir;
    return false;
  }
  bool ok = true;
  while (dirent* e = ::readdir(d)) {
    // Opened without following a link: a link planted here changes nothing elsewhere.
    int fd = ::openat(::dirfd(d), e->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    // A link ends here, as O_NOFOLLOW makes its opening fail. O_NONBLOCK keeps a named pipe from
    // holding up the start until a writer comes.
    if (fd < 0) continue;
    struct stat f {};
    // Check and change go through the open fd, so both concern the same file even if its name is
    // replaced meanwhile. After a failure the loop goes on with the other files.
    if (::fstat(fd, &f) == 0 && S_ISREG(f.st_mode) && (f.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0) {
      error = "cannot make " + dir + "/" + e->d_name + " private (mode 0600)";
      ok = false;
    }
    ::close(fd);
  }
  ::closedir(d);
  return ok;
}

bool Service::loadOrMakeToken(std::string& error) {
  const std::string path = config_.dataFolder + "/" + kTokenFile;
  // A usable token is kept, so clients holding it still work after a restart. A missing, short or
  // non-hex one is replaced below.
  if (auto held = readFile(path)) {
    std::string t = *held;
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    bool hex = t.size() >= 64 && t.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (hex) {
      token_ = t;
      return true;
    }
  }
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    error = "no random bytes for the control token";
    return false;
  }
  static const char kHex[] = "0123456789abcdef";
  std::string t;
  // High half first: 0xAF becomes "af". The 32 bytes make 64 characters, the least length the
  // check above accepts.
  for (unsigned char b : bytes) {
    t += kHex[b >> 4];
    t += kHex[b & 15];
  }
  if (!writeFileAtomic(path, t + "\n", 0600)) {
    error = "cannot write " + path;
    return false;
  }
  token_ = t;
  return true;
}

// The backend is handed the codes and does not look into settings_, so this must follow each
// replacement of settings_.
void Service::passCodes() {
  backend_.setCodes(settings_.get("staffDeviceCode"), {settings_.get("partnerCode1"), settings_.get("partnerCode2")});
}

bool Service::start(std::string& error, std::vector<std::string>& warnings) {
  if (!makeFolder(config_.dataFolder)) {
    error = "cannot make the data folder " + config_.dataFolder;
    return false;
  }
  // The folder is made private before the token, store and settings go into it.
  if (!secureFolder(error) || !loadOrMakeToken(error)) return false;
  if (!store_.open(config_.dataFolder + "/server.db")) {
    error = "store: " + store_.error();
    return false;
  }
  override_ = store_.clockOverride();
  if (!backend_.open(error)) {
    error = "store: " + error;
    return false;
  }
  backend_.setRateLimit(config_.rateLimit);

  // Stops at the first gap: with Banner1, Banner2 and Banner4 present, two are loaded. handle()
  // relies on banners_[0] being Banner1.png.
  for (int i = 1;; ++i) {
    auto bytes = readFile(config_.picturesFolder + "/Banner" + std::to_string(i) + ".png");
    if (!bytes) break;
    banners_.push_back(std::move(*bytes));
  }
  if (auto bytes = readFile(config_.picturesFolder + "/Quorvane.png"))
    invitePicture_ = std::move(*bytes);
  else
    warnings.push_back("no invitation picture in " + config_.picturesFolder);

  // Comes after the pictures, as bannerCount() goes into the defaults, and before the daily
  // puzzles, as zone() reads the settings.
  settings_ = Settings::loadOrCreate(settingsPath(), bannerCount(), warnings);
  passCodes();

  std::string sourcesPath = config_.gameDataFolder + "/daily_sources.txt";
  auto sources = readFile(sourcesPath);
  std::string why;
  if (!sources)
    warnings.push_back("cannot read " + sourcesPath + "; no daily puzzles");
  else if (!daily_.load(*sources, why))
    warnings.push_back(sourcesPath + ": " + why + "; no daily puzzles");
  else if (auto t = toLocal(now(), zone()))
    daily_.yearFile(solarFromCivil(t->date).year);  // built once here rather than on the first request
  changed();
  return true;
}

// Locks mu_, which is not recursive, so neither this nor now() may be called with it held.
std::string Service::zone() {
  std::lock_guard<std::mutex> lock(mu_);
  return settings_.get("timeZone");
}

int64_t Service::now() {
  std::optional<ClockOverride> o;
  {
    std::lock_guard<std::mutex> lock(mu_);
    o = override_;
  }
  if (!o) return realUnixTime();
  // A pin stands still; a shift runs on with the real clock. With shift 86400 a real 1700000000
  // gives 1700086400.
  return o->mode == ClockOverride::Mode::Pin ? o->seconds : realUnixTime() + o->seconds;
}

std::string Service::timeFile() {
  // The real second serves as key even under an override: a shifted clock ticks with it, and a
  // pinned one moves only when version_ does.
  const int64_t second = realUnixTime();
  // Read before the build: if a change lands during it, the copy carries the old version and the
  // next request builds again. Read afterwards, it could mark old text as current.
  const uint64_t version = version_.load(std::memory_order_acquire);
  ThreadFiles& c = tFiles;
  if (c.owner == id_ && c.version == version && c.second == second && !c.time.empty()) return c.time;
  std::string file = buildTimeFile();
  // Another service's copies are dropped whole, or its daily file would pass for this one's.
  if (c.owner != id_) c = ThreadFiles{};
  c.owner = id_;
  c.version = version;
  c.second = second;
  c.time = file;
  return file;
}

std::string Service::buildTimeFile() {
  std::string z = zone();
  auto t = toLocal(now(), z);
  if (!t) return {};
  SolarDate d = solarFromCivil(t->date);
  char date[32], time[16];
  // The date line is padded, the single fields are not: day 5 of month 7 in 1403 gives
  // date=1403-07-05, but rozJari=5 and mahJari=7.
  std::snprintf(date, sizeof date, "%d-%02d-%02d", d.year, d.month, d.day);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", t->hour, t->minute, t->second);
  std::string out;
  out.reserve(512);
  out += "date=";
  out += date;
  out += "\ntime=";
  out += time;
  out += "\nkabise=";
  out += d.leapYear ? "1" : "0";
  out += "\nrozJari=" + std::to_string(d.day);
  out += "\nmahJari=" + std::to_string(d.month);
  out += "\nrozHafteh=";
  out += weekdayName(d.weekday);
  out += "\n";
  // Locked only from here on, because zone() and now() above lock mu_ themselves.
  std::lock_guard<std::mutex> lock(mu_);
  for (const auto& k : Settings::servedKeys()) out += k + "=" + settings_.get(k) + "\n";
  return out;
}

std::shared_ptr<const std::string> Service::dailyFile() {
  if (!daily_.loaded()) return nullptr;
  const int64_t second = realUnixTime();
  const uint64_t version = version_.load(std::memory_order_acquire);
  ThreadFiles& c = tFiles;
  // The pointer is shared, so a reply still holding the file keeps it alive when this thread
  // replaces its copy.
  if (c.owner == id_ && c.dailyVersion == version && c.dailySecond == second && c.daily) return c.daily;
  auto t = toLocal(now(), zone());
  if (!t) return nullptr;
  auto file = std::make_shared<const std::string>(daily_.yearFile(solarFromCivil(t->date).year));
  if (c.owner != id_) c = ThreadFiles{};
  c.owner = id_;
  c.dailyVersion = version;
  c.dailySecond = second;
  c.daily = file;
  return file;
}

Reply Service::handle(const Request& req) {
  auto path = decodePath(req.target);
  if (!path) return text(400, "bad request target\n");
  bool read = req.method == "GET" || req.method == "HEAD";
  const std::string& p = *path;

  if (p == kTimePath) {
    if (!read) return notAllowed("GET, HEAD");
    Reply r = text(200, timeFile());
    if (r.body.empty()) return text(500, "the clock cannot be read in this time zone\n");
    r.headers.emplace_back("Cache-Control", "no-store");
    return r;
  }
  if (p == kDailyPath) {
    if (!read) return notAllowed("GET, HEAD");
    auto file = dailyFile();
    if (!file) return text(503, "no daily puzzles\n");
    Reply r;
    r.shared = std::move(file);
    return r;
  }
  if (p == kInvitePath) {
    if (!read) return notAllowed("GET, HEAD");
    if (invitePicture_.empty()) return text(404, "not found\n");
    return png(invitePicture_);
  }
  // sizeof counts the closing NUL, hence the - 1. For "Banner12.png" the rest is "12.png", two
  // digits, and banners_[11] is sent. The limit of four digits keeps stoi from overflowing.
  if (p.compare(0, sizeof kBannerPrefix - 1, kBannerPrefix) == 0) {
    std::string rest = p.substr(sizeof kBannerPrefix - 1);
    size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    if (digits > 0 && digits <= 4 && rest[0] != '0' && rest.substr(digits) == ".png") {
      int i = std::stoi(rest.substr(0, digits));
      if (i >= 1 && i <= bannerCount()) {
        if (!read) return notAllowed("GET, HEAD");
        return png(banners_[size_t(i - 1)]);
      }
    }
    return text(404, "not found\n");
  }
  if (p.compare(0, std::string(Backend::kPrefix).size(), Backend::kPrefix) == 0) {
    auto form = parseForm(req.body, true);
    // Only a POST needs a readable form; with other methods a bad body counts as an empty one.
    // When the backend returns nullopt, the path falls through to the checks below.
    if (!form && req.method == "POST") return text(400, "malformed form\n");
    if (auto r = backend_.handle(p.substr(std::string(Backend::kPrefix).size()), req.method,
                                 form ? *form : Form{}, req.remote))
      return text(r->status, r->body);
  }
  // With control off, or from another machine, the answer is the same 404 as for an unknown path.
  if (config_.control && req.fromLoopback && p.compare(0, 9, "/control/") == 0) {
    // Another user of the machine has no token; a page in a browser sends an Origin.
    if (req.hasOrigin) return text(403, "control requests come from no web page (Origin)\n");
    // Lengths are compared first because CRYPTO_memcmp reads token_.size() bytes from both sides;
    // its time does not depend on where they differ. An empty token_ is refused, or a request
    // without the header would match it.
    if (token_.empty() || req.controlToken.size() != token_.size() ||
        CRYPTO_memcmp(req.controlToken.data(), token_.data(), token_.size()) != 0)
      return text(403, std::string("send the token of ") + kTokenFile + " in the data folder as " + kTokenHeader +
                           "\n");
    if (p == "/control/clock" || p == "/control/settings") return control(req, p);
    std::string what = p.substr(9);
    // Other names end in the 404 below, so a new backend command must be added here too.
    if (what == "invitees" || what == "suggestions" || what == "message" || what == "giftcode") {
      if (req.method != "POST") return notAllowed("POST");
      auto form = parseForm(req.body);
      if (!form) return text(400, "send key=value pairs joined by &\n");
      auto r = backend_.control(what, *form);
      Reply out = text(r.status, r.body);
      out.headers.emplace_back("Cache-Control", "no-store");
      return out;
    }
  }
  return text(404, "not found\n");
}

Reply Service::control(const Request& req, const std::string& path) {
  if (req.method != "GET" && req.method != "POST") return notAllowed("GET, POST");
  Reply r = path == "/control/clock" ? controlClock(req) : controlSettings(req);
  r.headers.emplace_back("Cache-Control", "no-store");
  return r;
}

std::string Service::clockState() {
  std::optional<ClockOverride> o;
  {
    std::lock_guard<std::mutex> lock(mu_);
    o = override_;
  }
  std::string s = "mode=";
  if (!o)
    s += "real";
  else if (o->mode == ClockOverride::Mode::Pin)
    s += "pin";
  else
    s += "shift\nshift=" + std::to_string(o->seconds);
  auto t = toLocal(now(), zone());
  s += "\nnow=" + (t ? formatLocal(*t) : std::string("?")) + "\nzone=" + zone() + "\n";
  return s;
}

Reply Service::controlClock(const Request& req) {
  if (req.method == "GET") return text(200, clockState());
  auto form = parseForm(req.body);
  // Exactly one pair: pin and shift sent together are refused rather than one winning by order.
  if (!form || form->size() != 1)
    return text(400, "send one of pin=YYYY-MM-DDTHH:MM:SS, shift=+SECONDS, clear\n");
  const auto& [key, value] = form->front();
  // Stays empty for clear, and assigning it to override_ below then returns the clock to real
  // time.
  std::optional<ClockOverride> next;
  if (key == "clear" && value.empty()) {
    if (!store_.clearClockOverride()) return text(500, store_.error() + "\n");
  } else if (key == "pin") {
    auto lt = parseLocal(value);
    // Read in the zone set now but kept as a Unix time, so a later change of zone shows the same
    // moment at another wall time.
    auto t = lt ? fromLocal(*lt, zone()) : std::nullopt;
    if (!t) return text(400, "pin: a wall time YYYY-MM-DDTHH:MM:SS in the server's zone\n");
    next = ClockOverride{ClockOverride::Mode::Pin, *t};
  } else if (key == "shift") {
    int64_t s = 0;
    if (!parseShift(value, s)) return text(400, "shift: seconds, e.g. +86400 or -3600\n");
    next = ClockOverride{ClockOverride::Mode::Shift, s};
  } else {
    return text(400, "send one of pin=YYYY-MM-DDTHH:MM:SS, shift=+SECONDS, clear\n");
  }
  // Stored before it takes effect, so a failed write leaves the running clock as it was.
  if (next && !store_.setClockOverride(*next)) return text(500, store_.error() + "\n");
  {
    std::lock_guard<std::mutex> lock(mu_);
    override_ = next;
    changed();
  }
  return text(200, clockState());
}

Reply Service::controlSettings(const Request& req) {
  // Held from the copy to the assignment, so that of two changes sent at once neither undoes the
  // other's keys.
  std::lock_guard<std::mutex> lock(mu_);
  if (req.method == "GET") return text(200, settings_.text());
  auto form = parseForm(req.body);
  if (!form || form->empty()) return text(400, "send key=value pairs joined by &\n");
  // All or nothing: a bad pair changes no setting.
  Settings next = settings_;
  for (const auto& [k, v] : *form) {
    std::string why = next.set(k, v);
    if (!why.empty()) return text(400, why + "\n");
  }
  // Saved before settings_ is replaced, so a failed write leaves the running settings as they
  // were.
  if (!next.save(settingsPath())) return text(500, "cannot write " + settingsPath() + "\n");
  settings_ = std::move(next);
  passCodes();
  changed();
  return text(200, settings_.text());
}

}  // namespace qserver
