// Requests a client should not send: each gets a 4xx or is dropped, and the
// server goes on serving.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "server/Certificates.h"
#include "server/HttpServer.h"
#include "server/Service.h"
#include "tests/support/ServerProcess.h"

using testsupport::ServerProcess;
using Clock = std::chrono::steady_clock;

namespace {

// Most tests drive a separate server process over loopback, while the timeout test runs the HTTP
// server on a thread of its own process to give it short deadlines. Ordinary requests go through
// the support client. Requests that such a client would refuse or tidy up go through a raw
// connection, which sends bytes as given and records whether the peer hung up. A fixture starts a
// server for each of its tests and, at the end, asks it for the time file once more. The last part
// looks at the server from outside: TLS negotiation, the control token and file modes.
const char kTime[] = "/GamesApk/time/QuorvaneData.php";

// One TLS connection that sends exactly the bytes it is given.
class RawTls {
 public:
  // ok() stays false when the connect or the TLS handshake fails, so a test has to check it before
  // it trusts a later reply. With tls false no SSL object is made, caFile is not used, and send()
  // and read() work on the bare socket.
  RawTls(int port, const std::string& caFile, bool tls = true) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
    if (!tls) {
      ok_ = true;
      return;
    }
    ctx_ = SSL_CTX_new(TLS_client_method());
    SSL_CTX_load_verify_locations(ctx_, caFile.c_str(), nullptr);
    // Peer verification makes SSL_connect fail on a certificate that the given CA did not sign.
    // Together with the host name set below, ok() therefore also vouches for the server's
    // certificate, not just for a finished key exchange.
    SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
    ssl_ = SSL_new(ctx_);
    SSL_set_fd(ssl_, fd_);
    SSL_set1_host(ssl_, "127.0.0.1");
    ok_ = SSL_connect(ssl_) == 1;
  }
  ~RawTls() {
    // SSL_set_fd does not hand over the descriptor, so SSL_free leaves it open and it is closed
    // here separately. After closeNow() it is -1 and is not closed a second time.
    if (ssl_) SSL_free(ssl_);
    if (ctx_) SSL_CTX_free(ctx_);
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return ok_; }
  bool send(const std::string& bytes) {
    // A short write counts as a failure, in the plain case as in the TLS one: true means that the
    // whole string was taken.
    if (!ssl_) return ::write(fd_, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    return SSL_write(ssl_, bytes.data(), int(bytes.size())) == int(bytes.size());
  }
  // Everything until the server closes, or until `wait` passes; closed() tells which.
  std::string read(std::chrono::milliseconds wait = std::chrono::milliseconds(5000), const char* until = nullptr) {
    std::string out;
    auto end = Clock::now() + wait;
    // With `until` set, the loop ends as soon as the marker is anywhere in the bytes so far. That
    // matters on keep-alive connections, where the server does not close and the full wait would
    // otherwise pass. The marker may arrive split over two reads, since the whole of `out` is
    // searched again.
    while (Clock::now() < end && !(until && out.find(until) != std::string::npos)) {
      // Bytes that OpenSSL has already decrypted no longer show up in poll(), so a non-zero
      // SSL_pending goes straight to the read. Without this check the rest of a record larger than
      // buf could sit there until the deadline.
      if (!ssl_ || SSL_pending(ssl_) == 0) {
        pollfd p{fd_, POLLIN, 0};
        // Polling in 20 ms slices brings control back to the deadline test while the peer is
        // silent.
        if (::poll(&p, 1, 20) <= 0) continue;
      }
      char buf[4096];
      int n = ssl_ ? SSL_read(ssl_, buf, sizeof buf) : int(::read(fd_, buf, sizeof buf));
      // An orderly close and a connection error both end up here, so closed() means that the
      // connection is over, not how it ended.
      if (n <= 0) {
        closed_ = true;
        break;
      }
      out.append(buf, size_t(n));
    }
    return out;
  }
  bool closed() const { return closed_; }
  // Drops the socket without a TLS close notice, as a client that vanishes would. The connection
  // cannot be used afterwards.
  void closeNow() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  SSL_CTX* ctx_ = nullptr;
  SSL* ssl_ = nullptr;
  bool ok_ = false, closed_ = false;
};

// For "HTTP/1.1 200 OK\r\nDate..." this gives "HTTP/1.1 200 OK". Without a line end the whole
// reply comes back, and an empty reply gives an empty string, which then fails the comparison.
std::string statusLine(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

// GoogleTest builds a new fixture object for each test, so each one gets its own server, and a
// setting or clock changed in one test is not seen in the next.
class BadRequests : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so the bodies can take a started
  // server for granted.
  void SetUp() override { ASSERT_TRUE(server.ok()); }
  void TearDown() override {
    // Whatever came before, the server still answers.
    EXPECT_EQ(server.get(kTime).status, 200);
    EXPECT_TRUE(server.running());
  }
  ServerProcess server;
};

}  // namespace

// The token goes along with each request, so that a refusal comes from the path, method or body
// under test and not from the 403 for a missing token.
TEST_F(BadRequests, WrongPathsMethodsAndControlBodies) {
  struct Case {
    const char* method;
    const char* path;
    const char* body;  // null: none
    long status;
  } cases[] = {
      {"GET", "/", nullptr, 404},
      {"GET", "/GamesApk/time/QuorvaneData.phpx", nullptr, 404},
      {"GET", "/GamesApk/quorvane/GameRozaneh%20New.php/..", nullptr, 404},
      {"GET", "/GamesApk/quorvane/GameRozaneh New.php", nullptr, 400},  // a bare blank breaks the request line
      {"GET", "/GamesApk/quorvane/%zz", nullptr, 400},
      {"GET", "/GamesApk/quorvane/a%00b", nullptr, 400},
      {"POST", kTime, "x=1", 405},
      {"DELETE", "/GamesApk/quorvane/GameRozaneh%20New.php", nullptr, 405},
      {"PUT", "/GamesApk/quorvane/InviteFriends/Quorvane.png", "x", 405},
      {"POST", "/GamesApk/quorvane/BannerSoravind/Banner1.png", "x", 405},
      {"DELETE", "/control/clock", nullptr, 405},
      {"POST", "/control/clock", "", 400},
      {"POST", "/control/clock", "pin=2025-02-30T12:00:00", 400},
      {"POST", "/control/clock", "pin=yesterday", 400},
      {"POST", "/control/clock", "shift=soon", 400},
      {"POST", "/control/clock", "shift=+1&clear", 400},
      {"POST", "/control/clock", "clear=1", 400},
      {"POST", "/control/clock", "pin=%zz", 400},
      {"POST", "/control/settings", "", 400},
      {"POST", "/control/settings", "noSuchSetting=1", 400},
      {"POST", "/control/settings", "admobCount=", 400},
      {"POST", "/control/settings", "timeZone=../../../etc/passwd", 400},
      {"GET", "/control/other", nullptr, 404},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    testsupport::HttpResult r;
    const std::string token = "X-Control-Token: " + server.controlToken();
    // An empty body is not the same as none: "" is a non-null pointer and goes out as a POST with
    // no content, while nullptr takes the raw connection below.
    if (c.body) {
      r = server.post(c.path, c.body, {{token}, {}});
      // For PUT the POST just sent is only a forerunner: the custom request overwrites r.status,
      // and that second status is the one compared.
      if (std::string(c.method) != "POST") {
        // Same body, other method.
        CURL* h = curl_easy_init();
        std::string url = server.url(c.path), ca = server.caFile();
        curl_easy_setopt(h, CURLOPT_URL, url.c_str());
        curl_easy_setopt(h, CURLOPT_CAINFO, ca.c_str());
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, c.method);
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, c.body);
        curl_slist* headers = curl_slist_append(nullptr, token.c_str());
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
        // Returning the full size tells libcurl that the data was consumed. Any other count would
        // abort the transfer with a write error, and without a callback the body would land on
        // standard output.
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, +[](char*, size_t s, size_t n, void*) { return s * n; });
        r.code = curl_easy_perform(h);
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &r.status);
        curl_easy_cleanup(h);
        curl_slist_free_all(headers);
      }
    } else {
      // The raw connection keeps the path as written. libcurl would fold away the "/.." by
      // default, and the bare blank has to reach the server unescaped.
      RawTls t(server.port(), server.caFile());
      ASSERT_TRUE(t.ok());
      t.send(std::string(c.method) + " " + c.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + token +
             "\r\nConnection: close\r\n\r\n");
      std::string reply = t.read();
      // In "HTTP/1.1 404 Not Found" the code starts at index 9 and is three characters long, which
      // gives 404.
      r.status = std::atol(statusLine(reply).substr(9, 3).c_str());
      if (c.status == 405) {
        // HTTP requires a 405 to name the allowed methods. The leading line break in the search
        // makes sure that Allow starts a header line.
        EXPECT_NE(reply.find("\r\nAllow: "), std::string::npos);
      }
    }
    EXPECT_EQ(r.status, c.status);
  }
  // The rejected bodies changed nothing.
  auto clock = server.controlGet("clock");
  // "mode=real\n" is exactly ten characters, so a pinned or shifted clock fails here. The count of
  // 4 below likewise shows that the refused settings left that value alone.
  EXPECT_EQ(clock.body.substr(0, 10), "mode=real\n");
  EXPECT_NE(server.get(kTime).body.find("\nadmobCount=4\n"), std::string::npos);
}

// Uses its own server, because the fixture's has the control endpoint switched on. Without it the
// control paths answer 404 like an unknown path, not the 403 of a missing token.
TEST(BadRequestsNoControl, ControlEndpointExistsOnlyWithTheFlag) {
  ServerProcess::Options o;
  o.control = false;
  ServerProcess server(o);
  ASSERT_TRUE(server.ok());
  EXPECT_EQ(server.control("clock", "pin=2025-03-20T12:00:00").status, 404);
  EXPECT_EQ(server.control("settings", "admobCount=1").status, 404);
  EXPECT_EQ(server.get("/control/clock").status, 404);
  EXPECT_NE(server.get(kTime).body.find("\nadmobCount=4\n"), std::string::npos);
}

TEST_F(BadRequests, OversizedHeadersAndBodies) {
  {
    RawTls t(server.port(), server.caFile());
    ASSERT_TRUE(t.ok());
    t.send(std::string("GET ") + kTime + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Big: " + std::string(9000, 'a') + "\r\n\r\n");
    std::string reply = t.read();
    EXPECT_EQ(statusLine(reply), "HTTP/1.1 431 Request Header Fields Too Large");
    EXPECT_TRUE(t.closed());
  }
  {
    // Told up front by Content-Length.
    RawTls t(server.port(), server.caFile());
    ASSERT_TRUE(t.ok());
    // Only 1000 of the 70000 announced bytes are sent. The 413 therefore has to come from the
    // header alone; a server waiting for the rest would leave read() to run out.
    t.send("POST /control/settings HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 70000\r\n\r\n" + std::string(1000, 'a'));
    EXPECT_EQ(statusLine(t.read()), "HTTP/1.1 413 Payload Too Large");
    EXPECT_TRUE(t.closed());
  }
  {
    // Found out on the way, in chunks.
    RawTls t(server.port(), server.caFile());
    ASSERT_TRUE(t.ok());
    std::string req = "POST /control/settings HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Chunk sizes are hexadecimal: 1000 is 4096 bytes, so twenty chunks carry 81920. No closing
    // zero chunk follows, so the refusal has to come from the running total and not from the end
    // of the body.
    for (int i = 0; i < 20; ++i) req += "1000\r\n" + std::string(0x1000, 'b') + "\r\n";
    t.send(req);
    EXPECT_EQ(statusLine(t.read()), "HTTP/1.1 413 Payload Too Large");
  }
  // Just under the limits is served.
  auto r = server.control("settings", "dateUploadBaners=x&" + std::string(60000, 'a'));
  // The body is 60019 bytes long. A 400 and not a 413 shows that it passed the size check and got
  // as far as the form parser.
  EXPECT_EQ(r.status, 400);  // a key of 60000 a's is no setting, but it was read
}

TEST_F(BadRequests, MalformedRequests) {
  const char* cases[] = {
      "GARBAGE\r\n\r\n",
      "GET /GamesApk/time/QuorvaneData.php HTTP/9.9\r\n\r\n",
      "GET /GamesApk/time/QuorvaneData.php HTTP/1.1\r\nBad Header\r\n\r\n",
      "POST /control/clock HTTP/1.1\r\nContent-Length: -5\r\n\r\n",
      "POST /control/clock HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nclear",
      "POST /control/clock HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
      // A coding that is not read: its body would be taken for the next request.
      "GET /GamesApk/time/QuorvaneData.php HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n",
      "GET /GamesApk/time/QuorvaneData.php HTTP/1.1\r\nTransfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n",
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    RawTls t(server.port(), server.caFile());
    ASSERT_TRUE(t.ok());
    t.send(c);
    std::string reply = t.read();
    EXPECT_EQ(statusLine(reply), "HTTP/1.1 400 Bad Request");
    // After a request whose end cannot be told, such as one with lengths 5 and 6, the next one has
    // no known start, so the connection must not be kept.
    EXPECT_TRUE(t.closed());
  }
}

TEST_F(BadRequests, CutOffHalfwayAndNotTls) {
  // Half a request line, half a header block, half a body: then the client is gone.
  for (std::string half : {std::string("GET /GamesApk/ti"), std::string("GET ") + kTime + " HTTP/1.1\r\nHost: 1",
                           std::string("POST /control/clock HTTP/1.1\r\nContent-Length: 30\r\n\r\npin=20")}) {
    RawTls t(server.port(), server.caFile());
    ASSERT_TRUE(t.ok());
    t.send(half);
    // Closing inside the loop, before the check below, means the server is asked for the time file
    // right after each kind of cut.
    t.closeNow();
    EXPECT_EQ(server.get(kTime).status, 200);
  }
  // Plain HTTP, and a TLS handshake that stops after the first bytes.
  {
    RawTls plain(server.port(), "", false);
    ASSERT_TRUE(plain.ok());
    plain.send(std::string("GET ") + kTime + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    plain.read(std::chrono::milliseconds(3000));
    // The request is well formed but arrives where a TLS handshake is expected. Only the close is
    // checked, not what may come back before it.
    EXPECT_TRUE(plain.closed());
  }
  {
    RawTls partial(server.port(), "", false);
    // The explicit length is needed because the fifth byte is zero: built from the bare literal,
    // the string would end after four bytes.
    partial.send(std::string("\x16\x03\x01\x02\x00\x01", 6));
    partial.closeNow();
  }
  // A keep-alive connection whose second request stops halfway still got its first reply.
  RawTls t(server.port(), server.caFile());
  ASSERT_TRUE(t.ok());
  t.send(std::string("GET ") + kTime + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\nGET " + kTime + " HT");
  // The server may rightly go on waiting for the rest of the second request, so the read stops at
  // a marker in the first reply's body instead of at a close.
  std::string reply = t.read(std::chrono::milliseconds(2000), "dateUploadBaners=");
  EXPECT_EQ(statusLine(reply), "HTTP/1.1 200 OK");
  EXPECT_NE(reply.find("\r\n\r\ndate="), std::string::npos);
}

TEST_F(BadRequests, HoldsHundredsOfOpenConnections) {
  // 300 open, idle TLS connections; then every one of them is served, and so is a new one.
  std::vector<std::unique_ptr<RawTls>> conns;
  for (int i = 0; i < 300; ++i) {
    conns.push_back(std::make_unique<RawTls>(server.port(), server.caFile()));
    ASSERT_TRUE(conns.back()->ok()) << i;
  }
  EXPECT_EQ(server.get(kTime).status, 200);
  // All 300 requests are sent before the first reply is read, so the server has them open together
  // and cannot be helped along by a client that takes turns.
  for (auto& c : conns) c->send(std::string("GET ") + kTime + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  int served = 0;
  for (auto& c : conns) {
    std::string r = c->read(std::chrono::seconds(5), "dateUploadBaners=");
    // The comparison adds 1 or 0. A connection that was dropped while idle gives an empty status
    // line and leaves the sum below 300.
    served += statusLine(r) == "HTTP/1.1 200 OK";
  }
  EXPECT_EQ(served, 300);
}

// The timeouts, on a server in this process with short ones.
TEST(ServerTimeouts, IdleAndSlowClientsAreDropped) {
  // mkdtemp writes the final name into this array, so it has to be writable, and tmpl names the
  // real folder from then on.
  char tmpl[] = "/tmp/quorvane-server-timeouts-XXXXXX";
  ASSERT_TRUE(::mkdtemp(tmpl));
  qserver::ServiceConfig config;
  config.dataFolder = std::string(tmpl) + "/quorvane-server";
  qserver::Service service(config);
  std::string error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(service.start(error, warnings)) << error;
  auto certs = qserver::certificateFiles(config.dataFolder);
  ASSERT_TRUE(qserver::ensureCertificates(certs, error)) << error;
  qserver::HttpOptions options;
  // Port 0 lets the system choose a free port, which http.port() reports after listen(). A fixed
  // number could collide with another process.
  options.port = 0;
  options.threads = 2;
  // Unequal, so that each deadline is seen to be its own.
  options.handshakeTimeout = std::chrono::milliseconds(1500);
  options.requestTimeout = std::chrono::milliseconds(300);
  qserver::HttpServer http(service, options);
  ASSERT_TRUE(http.listen(certs.serverCert, certs.serverKey, error)) << error;
  // The lambda holds http by reference, so the thread has to be joined before http goes out of
  // scope.
  std::thread runner([&] { http.run(); });

  {
    // Connected and silent, before and after the handshake.
    RawTls noHandshake(http.port(), "", false);
    auto start = Clock::now();
    noHandshake.read(std::chrono::milliseconds(4000));
    EXPECT_TRUE(noHandshake.closed());
    // The window from 1200 to 3500 ms fits the 1500 ms handshake deadline. Had the 300 ms request
    // deadline been applied, the close would come too early and fail here.
    EXPECT_GT(Clock::now() - start, std::chrono::milliseconds(1200));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(3500));

    RawTls idle(http.port(), certs.caCert);
    ASSERT_TRUE(idle.ok());
    start = Clock::now();
    idle.read(std::chrono::milliseconds(3000));
    EXPECT_TRUE(idle.closed());
    // Timed from after the handshake, the close must come before 1200 ms. That fits the 300 ms
    // request deadline and rules out the 1500 ms one.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1200));
  }
  {
    // A request trickled out a byte at a time is cut off although bytes keep coming.
    RawTls slow(http.port(), certs.caCert);
    ASSERT_TRUE(slow.ok());
    std::string req = std::string("GET ") + kTime + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    auto start = Clock::now();
    for (char ch : req) {
      if (!slow.send(std::string(1, ch))) break;
      // The request is 65 bytes long, so at the full 40 ms a byte it would take about 2.6 s. A
      // deadline that restarted with each byte would never fire; one that runs for the whole
      // request cuts it off.
      std::string got = slow.read(std::chrono::milliseconds(40));
      EXPECT_EQ(got.find("200 OK"), std::string::npos);
      if (slow.closed()) break;
    }
    EXPECT_TRUE(slow.closed());
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1200));
  }
  {
    // A quick client on a keep-alive connection is not cut off between requests.
    RawTls quick(http.port(), certs.caCert);
    ASSERT_TRUE(quick.ok());
    for (int i = 0; i < 3; ++i) {
      quick.send(std::string("GET ") + kTime + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
      std::string r = quick.read(std::chrono::milliseconds(300), "dateUploadBaners=");
      EXPECT_EQ(statusLine(r), "HTTP/1.1 200 OK") << i;
    }
  }
  // stop() has to come before join(), which waits until run() has returned.
  http.stop();
  runner.join();
  std::filesystem::remove_all(tmpl);
}

namespace {

// After a failed handshake the group stays 0, so it has meaning only when ok is true.
struct Handshake {
  bool ok = false;
  int group = 0;  // NID of the key exchange's group
};

// A TLS handshake of a client that offers only `ciphers` (TLS 1.2) and `groups`.
Handshake handshake(int port, const std::string& ca, int maxVersion, const char* ciphers, const char* groups) {
  Handshake h;
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The comma expression closes the socket and then returns h, still with ok false.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return ::close(fd), h;
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  SSL_CTX_load_verify_locations(ctx, ca.c_str(), nullptr);
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
  // The cap makes the cipher rows count: the cipher list does not govern TLS 1.3 suites, so
  // without it a client refused on TLS 1.2 could still connect through 1.3.
  SSL_CTX_set_max_proto_version(ctx, maxVersion);
  // A null list leaves the library's defaults in place, so a row narrows only what it is about.
  if (ciphers) SSL_CTX_set_cipher_list(ctx, ciphers);
  if (groups) SSL_CTX_set1_groups_list(ctx, groups);
  SSL* ssl = SSL_new(ctx);
  SSL_set_fd(ssl, fd);
  h.ok = SSL_connect(ssl) == 1;
  if (h.ok) h.group = SSL_get_negotiated_group(ssl);
  SSL_free(ssl);
  SSL_CTX_free(ctx);
  ::close(fd);
  return h;
}

// lstat looks at the entry itself, so a symbolic link does not pass with its target's mode. The
// mask drops the file type and keeps the permission and special bits. A missing file gives 0,
// which matches neither 0600 nor 0700.
mode_t modeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

}  // namespace

TEST_F(BadRequests, TlsOffersOnlyAeadSuitesAndItsOwnGroups) {
  struct Case {
    int version;
    const char* ciphers;
    const char* groups;
    bool ok;
    int group;
  } cases[] = {
      {TLS1_2_VERSION, "ECDHE-ECDSA-AES128-GCM-SHA256", nullptr, true, NID_X25519},
      {TLS1_2_VERSION, "ECDHE-ECDSA-CHACHA20-POLY1305", nullptr, true, NID_X25519},
      {TLS1_2_VERSION, "ECDHE-ECDSA-AES128-SHA", nullptr, false, 0},     // CBC with SHA-1
      {TLS1_2_VERSION, "ECDHE-ECDSA-AES128-SHA256", nullptr, false, 0},  // CBC
      {TLS1_2_VERSION, "ECDHE-ECDSA-AES256-SHA384", nullptr, false, 0},
      {TLS1_2_VERSION, nullptr, "P-384:P-256", true, NID_X9_62_prime256v1},
      {TLS1_3_VERSION, nullptr, "P-384:X25519:P-256", true, NID_X25519},  // ours first, not the client's
      {TLS1_3_VERSION, nullptr, "P-384", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ciphers ? c.ciphers : "") + " " + (c.groups ? c.groups : ""));
    Handshake h = handshake(server.port(), server.caFile(), c.version, c.ciphers, c.groups);
    // The rows support each other: P-384 alone fails, so "P-384:P-256" has to land on P-256
    // although the client names P-384 first.
    EXPECT_EQ(h.ok, c.ok);
    if (c.ok) {
      EXPECT_EQ(h.group, c.group);
    }
  }
}

TEST_F(BadRequests, ControlRequestsNeedTheTokenAndNoOrigin) {
  const std::string token = server.controlToken();
  // Written as hexadecimal, 32 bytes make 64 characters.
  EXPECT_GE(token.size(), 64u);  // 32 random bytes or more
  EXPECT_EQ(modeOf(server.dataFolder() + "/control-token"), 0600);
  using Send = ServerProcess::Send;
  struct Case {
    Send how;
    long status;
  } cases[] = {
      {{{}, {}}, 403},
      {{{"X-Control-Token: " + std::string(token.size(), '0')}, {}}, 403},
      {{{"X-Control-Token: " + token.substr(0, token.size() - 1)}, {}}, 403},
      {{{"X-Control-Token: " + token, "Origin: https://127.0.0.1:" + std::to_string(server.port())}, {}}, 403},
      // A page's cross-site form: text/plain, a foreign Origin, no token.
      {{{"Content-Type: text/plain", "Origin: http://example.com"}, {}}, 403},
      {{{}, "127.0.0.5"}, 403},
  };
  // A right token is not enough when an Origin header comes with it, even the server's own. A
  // token of the right length but with other characters, or one character short, is refused as
  // well. Both a clock change and a new gift code are tried with each row.
  for (const auto& c : cases) {
    EXPECT_EQ(server.post("/control/clock", "pin=2030-01-01T00:00:00", c.how).status, c.status);
    EXPECT_EQ(server.post("/control/giftcode", "coins=999999999&uses=9", c.how).status, c.status);
  }
  EXPECT_EQ(server.get("/control/clock").status, 403);
  // Nothing moved: the real clock, no gift code.
  EXPECT_EQ(server.controlGet("clock").body.substr(0, 10), "mode=real\n");
  auto device = server.post("/GamesApk/quorvane/InviteFriends/CreateInviteCod.php", "Mobile-CodPost=d");
  std::string code = device.body.substr(0, device.body.find(','));
  // "false" stands for no gift code on offer, followed by no invitees, no suggestions and an empty
  // message. A gift code that had slipped through would appear at the end instead, after "0,0,,".
  EXPECT_EQ(server.post("/GamesApk/quorvane/InviteFriends/CheckAllNeeded.php", "Invite-CodPost=" + code).body,
            "false0,0,,");
  // The same kind of clock change goes through with the right token, so the refusals above were
  // not due to the form itself.
  EXPECT_EQ(server.control("clock", "pin=2030-01-01T00:00:00").status, 200);
}

TEST(ServerFolder, PrivateOnEveryStartWhoeverMadeIt) {
  char tmpl[] = "/tmp/quorvane-modes-XXXXXX";
  ASSERT_TRUE(::mkdtemp(tmpl));
  const std::string xdg = tmpl, dir = xdg + "/quorvane-server";
  ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
  // mkdir's mode is cut by the umask: under 077 the folder would already be 0700 and the test
  // would prove nothing. chmod sets 0755 whatever the umask, and the files below get 0644 the same
  // way.
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  // Made before with the default umask, as a script or an older build left them; the
  // store is made by the server (and SQLite's own files take its mode).
  for (const char* f : {"settings.txt", "server.log"}) {
    std::ofstream(dir + "/" + f) << "";
    ASSERT_EQ(::chmod((dir + "/" + f).c_str(), 0644), 0);
  }
  std::string token;
  // The first start meets a folder and two files made by someone else; the second meets the
  // server's own files in a folder opened up again.
  for (int start = 0; start < 2; ++start) {
    ServerProcess::Options o;
    o.xdgDataHome = xdg;
    ServerProcess server(o);
    ASSERT_TRUE(server.ok());
    // A write, so that SQLite's own files are there as well.
    ASSERT_EQ(server.post("/GamesApk/quorvane/InviteFriends/CreateInviteCod.php", "Mobile-CodPost=d").status, 200);
    EXPECT_EQ(modeOf(dir), 0700);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      ++files;
      EXPECT_EQ(modeOf(e.path().string()), 0600) << e.path();
    }
    // Without a lower bound the loop above would also pass on an empty folder.
    EXPECT_GE(files, 9);  // ca, ca-key, server, server-key, settings, token, db, wal, shm, log
    if (start == 0) {
      token = server.controlToken();
      ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);  // opened up again between runs
    } else {
      // A token made anew on each start would fail here, and whoever had read the earlier one
      // would be locked out.
      EXPECT_EQ(server.controlToken(), token);  // the same token on a later start
    }
  }
  std::filesystem::remove_all(xdg);
}
