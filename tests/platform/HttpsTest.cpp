// The HTTPS client against a real TLS server on a loopback port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/CurlTransport.h"
#include "platform/Http.h"
#include "tests/platform/TestTls.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A folder of its own for each instance, removed with everything in it at the end, so tests that
// run side by side do not share files.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string t = (fs::temp_directory_path() / "quorvane-https-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the writable buffer of the string
    // and not a constant.
    path = mkdtemp(t.data());
  }
  ~TempDir() { fs::remove_all(path); }
};

// Polls like the frame loop until the request is done or the time is up.
void pollUntil(plat::HttpClient& client, const plat::HttpRequest& req, std::chrono::seconds limit = 10s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // Running out of time ends the loop without a failure, so the caller has to check isDone()
  // itself. Polling moves all requests of the client, not only the one waited for.
  while (!req.isDone() && std::chrono::steady_clock::now() < end) {
    client.poll();
    std::this_thread::sleep_for(2ms);
  }
}

// A TCP port that takes connections into its backlog and never says a word.
struct SilentPort {
  // The kernel completes the TCP handshake for a listening socket even if nobody calls accept. A
  // client therefore connects at once and then waits for a TLS answer that does not come.
  int fd = -1;
  int port = 0;
  SilentPort() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind lets the system choose a free one; getsockname then tells
    // which.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 4);
    // Has to hold the size of the buffer on entry, as getsockname reads it before it writes the
    // real length back.
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~SilentPort() { ::close(fd); }
  std::string url() const { return "https://127.0.0.1:" + std::to_string(port) + "/time"; }
};

class HttpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Written anew for each test, since the test framework builds a fresh fixture, and with it a
    // fresh authority, every time.
    caFile_ = (tmp_.path / "ca.pem").string();
    testtls::writePem(ca_.cert.get(), caFile_);
  }

  // Builds a client that checks servers against the test authority's file. The limits are in
  // milliseconds; a test shortens them when the time-out itself matters.
  std::unique_ptr<plat::HttpClient> client(long totalMs = 30000, long connectMs = 10000) {
    plat::CurlTransport::Options o;
    o.caBundle = caFile_;
    o.connectTimeoutMs = connectMs;
    o.totalTimeoutMs = totalMs;
    return std::make_unique<plat::HttpClient>(std::make_shared<plat::CurlTransport>(o));
  }

  TempDir tmp_;
  testtls::KeyCert ca_ = testtls::makeCa("Quorvane test CA");
  std::string caFile_;
};

TEST_F(HttpsTest, GetTextAndBinaryAndErrorStatus) {
  testtls::KeyCert id = testtls::makeServerCert(ca_, "IP:127.0.0.1,DNS:localhost");
  testtls::Server srv(id);
  // The length is given because the data holds zero bytes; without it the string would stop at the
  // first one. 8 + 4 + 4 + 2 makes 18.
  const std::string picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\x00", 18);
  srv.server().Get("/time", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("date=1403-01-05\nrozHafteh=سه شنبه\n", "text/plain; charset=utf-8");
  });
  srv.server().Get("/Banner1.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(picture, "image/png");
  });
  srv.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("not here", "text/plain");
  });
  srv.start();
  auto http = client();

  int calls = 0;
  // All three requests are started before the first poll, so they are under way together on one
  // client.
  auto text = http->get(srv.url("/time"), {.onDone = [&](const plat::HttpRequest&) { ++calls; }});
  auto pic = http->download(srv.url("/Banner1.png"));
  auto missing = http->get(srv.url("/missing"));
  EXPECT_FALSE(text->isDone());
  EXPECT_EQ(calls, 0);  // never within the call that starts it
  pollUntil(*http, *text);
  pollUntil(*http, *pic);
  pollUntil(*http, *missing);

  ASSERT_TRUE(text->isDone());
  EXPECT_FALSE(text->inError()) << text->error();
  EXPECT_EQ(text->status(), 200);
  EXPECT_EQ(text->text(), "date=1403-01-05\nrozHafteh=سه شنبه\n");
  EXPECT_EQ(calls, 1);

  EXPECT_FALSE(pic->inError()) << pic->error();
  EXPECT_EQ(pic->text(), picture);

  EXPECT_TRUE(missing->inError());
  // An error status counts as a failure, yet the status and the body stay readable, unlike a
  // connection that failed, where the status is 0.
  EXPECT_EQ(missing->status(), 404);
  EXPECT_EQ(missing->text(), "not here");
  EXPECT_FALSE(missing->error().empty());
  EXPECT_EQ(http->pending(), 0u);
}

TEST_F(HttpsTest, FormPostArrivesIntactAndInOrder) {
  testtls::KeyCert id = testtls::makeServerCert(ca_, "IP:127.0.0.1,DNS:localhost");
  testtls::Server srv(id);
  // The handler runs on a thread of the server, so what it notes down is shared with the test and
  // needs the lock on both sides.
  std::mutex m;
  std::string body, contentType;
  std::multimap<std::string, std::string> params;
  srv.server().Post("/SaveSuggestedWords.php", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(m);
    body = req.body;
    contentType = req.get_header_value("Content-Type");
    // A multimap keeps repeated names, so a field sent twice would show as a count of 2 below.
    params = {req.params.begin(), req.params.end()};
    res.set_content("اطلاعات با موفقیت ذخیره شد", "text/plain; charset=utf-8");
  });
  srv.start();
  auto http = client();

  const plat::FormFields fields = {
      {"Words-Post", "کوروان، سلام"},
      {"Level-Post", "a&b=c+d%20e 100%"},
      {"نام", "ی"},
  };
  auto req = http->post(srv.url("/SaveSuggestedWords.php"), fields);
  pollUntil(*http, *req);
  ASSERT_FALSE(req->inError()) << req->error();
  EXPECT_EQ(req->text(), "اطلاعات با موفقیت ذخیره شد");

  std::lock_guard lock(m);
  EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
  for (const auto& [name, value] : fields) {
    // Stops the test when the name is missing, because the next line reads through the iterator
    // that find returns.
    ASSERT_EQ(params.count(name), 1u) << name;
    EXPECT_EQ(params.find(name)->second, value) << name;
  }
  // Only the two separators are bare; the fields go in the order given.
  EXPECT_EQ(std::count(body.begin(), body.end(), '&'), 2);
  // Position 0 shows that the first field has no separator before it. The name in the next check
  // is the third field's, percent-encoded from its UTF-8 bytes.
  EXPECT_EQ(body.find("Words-Post="), 0u);
  EXPECT_LT(body.find("&Level-Post="), body.find("&%D9%86%D8%A7%D9%85="));
}

TEST_F(HttpsTest, RefusesCertificatesItShouldNotTrust) {
  testtls::KeyCert otherCa = testtls::makeCa("Someone else");
  struct Case {
    const char* what;
    // Only a reference, so the authorities have to outlive the table; one is a local above it, the
    // other a member of the fixture.
    const testtls::KeyCert& signer;
    const char* altNames;
  } cases[] = {
      {"signed by an authority we do not trust", otherCa, "IP:127.0.0.1,DNS:localhost"},
      {"trusted authority, other host", ca_, "DNS:other.example"},
  };
  // Each case is wrong in one way only: the first has the right names and a strange signer, the
  // second the right signer and a strange name. A client that left out either check would let one
  // of them through.
  for (const Case& c : cases) {
    testtls::KeyCert id = testtls::makeServerCert(c.signer, c.altNames);
    testtls::Server srv(id);
    // Set on the server's thread and read on this one.
    std::atomic<bool> served = false;
    srv.server().Get("/time", [&](const httplib::Request&, httplib::Response& res) {
      served = true;
      res.set_content("date=1403-01-05", "text/plain");
    });
    srv.start();
    auto http = client();
    auto req = http->get(srv.url("/time"));
    pollUntil(*http, *req);
    ASSERT_TRUE(req->isDone()) << c.what;
    EXPECT_TRUE(req->inError()) << c.what;
    EXPECT_EQ(req->status(), 0) << c.what;
    EXPECT_TRUE(req->text().empty()) << c.what;
    // The handler must not have run at all: the refusal comes during the handshake, before the
    // request is sent.
    EXPECT_FALSE(served) << c.what;
  }
}

TEST_F(HttpsTest, ServerThatNeverAnswersTimesOut) {
  SilentPort silent;
  // The connect limit is set far above the total one, so the time taken tells which of the two
  // ended the request: about 1 second or about 8.
  auto http = client(/*totalMs=*/1000, /*connectMs=*/8000);
  const auto began = std::chrono::steady_clock::now();
  auto req = http->get(silent.url());
  pollUntil(*http, *req, 8s);
  ASSERT_TRUE(req->isDone());
  EXPECT_TRUE(req->inError());
  EXPECT_NE(req->error().find("timed out"), std::string::npos) << req->error();
  // 6 seconds leaves a slow machine plenty of room above the 1 second limit and still lies below
  // the 8 of the connect limit.
  EXPECT_LT(std::chrono::steady_clock::now() - began, 6s);  // the total limit, not the connect one
}

TEST_F(HttpsTest, OwnedRequestIsDroppedWhenItsOwnerHides) {
  SilentPort silent;
  auto http = client(/*totalMs=*/1000);
  bool showing = true;
  int calls = 0;
  auto req = http->get(silent.url(), {.ownerShowing = [&] { return showing; },
                                      .onDone = [&](const plat::HttpRequest&) { ++calls; }});
  // About 100 ms of polling, enough to get the connection going and well short of the 1000 ms
  // limit, so the request is still open when its owner hides.
  for (int i = 0; i < 20; ++i) {
    http->poll();
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_FALSE(req->isDone());

  showing = false;
  // The owner is asked during a poll, so hiding takes effect at the next one and not at the moment
  // the flag changes.
  http->poll();
  EXPECT_TRUE(req->isDone());
  EXPECT_TRUE(req->abandoned());
  EXPECT_EQ(http->pending(), 0u);

  // The connection itself is closed: the peer reads the client's hello, then end of file.
  int conn = ::accept(silent.fd, nullptr, nullptr);
  ASSERT_GE(conn, 0);
  // With this limit a connection that was left open makes recv return -1 after 3 seconds, which
  // fails the check below instead of hanging the test.
  timeval tv{3, 0};
  ::setsockopt(conn, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  char buf[4096];
  ssize_t n;
  // Reads away whatever the client sent before it closed; only then does recv return 0 for the end
  // of the stream.
  while ((n = ::recv(conn, buf, sizeof buf, 0)) > 0) {
  }
  EXPECT_EQ(n, 0) << "connection still open";
  ::close(conn);

  // Past the time-out: still no callback.
  const auto end = std::chrono::steady_clock::now() + 1500ms;
  // 1500 ms more carries the clock past the request's 1000 ms limit, when a request that was still
  // alive would have failed and called back.
  while (std::chrono::steady_clock::now() < end) {
    http->poll();
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(calls, 0);
}

}  // namespace
