#include "server/HttpServer.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "server/Service.h"

namespace qserver {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

namespace {

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket&& socket, ssl::context& ctx, Service& service, const HttpOptions& options)
      : stream_(std::move(socket), ctx), service_(service), options_(options) {
    beast::error_code ec;
    auto remote = beast::get_lowest_layer(stream_).socket().remote_endpoint(ec);
    loopback_ = !ec && remote.address().is_loopback();
    // Any local user can send from any of 127.0.0.0/8: on loopback the address names no one.
    if (!ec) remote_ = loopback_ ? "loopback" : remote.address().to_string();
  }

  void start() { handshake(); }

 private:
  void handshake() {
    beast::get_lowest_layer(stream_).expires_after(options_.handshakeTimeout);
    stream_.async_handshake(ssl::stream_base::server, [self = shared_from_this()](beast::error_code ec) {
      if (!ec) self->read();
    });
  }

  void read() {
    // A parser serves a single message, so each request gets a new one. buffer_ is kept, because
    // it may already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(std::uint32_t(options_.headerLimit));
    parser_->body_limit(options_.bodyLimit);
    beast::get_lowest_layer(stream_).expires_after(options_.requestTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
  }

  void onRead(beast::error_code ec) {
    if (ec) {
      // Limits and malformed requests get a reply; a peer that went away, timed
      // out or stopped halfway is simply dropped.
      if (ec == http::error::header_limit) return fail(431, "request header too large\n");
      if (ec == http::error::body_limit) return fail(413, "request body too large\n");
      if (ec.category() == http::make_error_code(http::error::header_limit).category() && ec != http::error::end_of_stream &&
          ec != http::error::partial_message && ec != http::error::short_read)
        return fail(400, "bad request\n");
      return close();
    }
    auto& msg = parser_->get();
    // A coding we do not read would leave its body to be taken for the next request.
    auto coding = msg.find(http::field::transfer_encoding);
    if (coding != msg.end() && !beast::iequals(coding->value(), "chunked"))
      return fail(400, "only the chunked transfer coding is read\n");
    Request req;
    req.method = std::string(msg.method_string());
    req.target = std::string(msg.target());
    req.body = std::move(msg.body());
    req.fromLoopback = loopback_;
    req.remote = remote_;
    if (auto t = msg.find("X-Control-Token"); t != msg.end()) req.controlToken = std::string(t->value());
    req.hasOrigin = msg.find(http::field::origin) != msg.end();
    Reply reply = service_.handle(req);
    bool head = msg.method() == http::verb::head;
    send(reply, msg.version(), msg.keep_alive(), head);
  }

  void fail(int status, const char* body) {
    Reply r;
    r.status = status;
    r.body = body;
    // 11 is Beast's way of writing HTTP/1.1. The connection is not kept, since after a parse error
    // the start of the next request is unknown.
    send(r, 11, false, false);
  }

  void send(const Reply& reply, unsigned version, bool keepAlive, bool head) {
    // The reply in one buffer, head and body, so that it goes out in as few TLS
    // records and writes as it can.
    const std::string& body = reply.shared ? *reply.shared : reply.body;
    out_.clear();
    out_ += version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
    out_ += std::to_string(reply.status);
    out_ += ' ';
    out_ += http::obsolete_reason(http::int_to_status(unsigned(reply.status)));
    out_ += "\r\nServer: quorvane-server\r\nContent-Type: ";
    out_ += reply.contentType;
    for (const auto& [k, v] : reply.headers) {
      out_ += "\r\n";
      out_ += k;
      out_ += ": ";
      out_ += v;
    }
    out_ += "\r\nContent-Length: ";
    out_ += std::to_string(body.size());
    if (keepAlive != (version >= 11)) out_ += keepAlive ? "\r\nConnection: keep-alive" : "\r\nConnection: close";
    out_ += "\r\n\r\n";
    if (!head) out_ += body;
    keepAlive_ = keepAlive;
    // A reply of more than one TLS record leaves in several writes: corked, the kernel
    // sends it on as one, and the client wakes once for it.
    corked_ = out_.size() > 16 * 1024;
    if (corked_) cork(true);
    beast::get_lowest_layer(stream_).expires_after(options_.requestTimeout);
    net::async_write(stream_, net::buffer(out_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (self->corked_) self->cork(false);
      if (ec) return;
      if (self->keepAlive_)
        self->read();
      else
        self->close();
    });
  }

  void cork(bool on) {
    int v = on ? 1 : 0;
    ::setsockopt(beast::get_lowest_layer(stream_).socket().native_handle(), IPPROTO_TCP, TCP_CORK, &v, sizeof v);
  }

  void close() {
    // The TLS goodbye waits for the peer's answer, so it gets a short limit of its own. The TCP
    // shutdown follows whether or not the peer answered.
    beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(2));
    stream_.async_shutdown([self = shared_from_this()](beast::error_code) {
      beast::error_code ignored;
      beast::get_lowest_layer(self->stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    });
  }

  beast::ssl_stream<beast::tcp_stream> stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::string out_;
  Service& service_;
  const HttpOptions& options_;
  bool loopback_ = false;
  std::string remote_;
  bool keepAlive_ = false;
  bool corked_ = false;
};

// One io_context per thread, each with its own acceptor on the same port
// (SO_REUSEPORT: the kernel spreads the connections): a connection lives on one
// thread from accept to close, so no handler wakes or waits for another thread.
struct Loop {
  explicit Loop(Service& s, ssl::context& c, const HttpOptions& o)
      : service(s), ssl(c), options(o), ioc(1), acceptor(ioc), retry(ioc) {}

  void accept() {
    acceptor.async_accept(ioc, [this](beast::error_code ec, tcp::socket socket) {
      if (ec == net::error::operation_aborted) return;
      if (ec) {
        // Out of descriptors or the like: try again shortly instead of spinning.
        retry.expires_after(std::chrono::milliseconds(50));
        retry.async_wait([this](beast::error_code e) {
          if (!e) accept();
        });
        return;
      }
      // A reply goes out as several TLS records; without this, Nagle's rule holds
      // the last one back until the client's delayed ACK (tens of milliseconds).
      beast::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      std::make_shared<Session>(std::move(socket), ssl, service, options)->start();
      accept();
    });
  }

  Service& service;
  ssl::context& ssl;
  const HttpOptions& options;
  net::io_context ioc;
  tcp::acceptor acceptor;
  net::steady_timer retry;
};

}  // namespace

struct HttpServer::Impl {
  Impl(Service& s, HttpOptions o) : service(s), options(o), ssl(ssl::context::tls_server) {
    for (int i = 0; i < std::max(1, options.threads); ++i)
      loops.push_back(std::make_unique<Loop>(service, ssl, options));
  }
  ~Impl() {
    // Sessions left in the loops hold the TLS context: the loops go first.
    loops.clear();
  }

  Service& service;
  HttpOptions options;
  ssl::context ssl;
  std::vector<std::unique_ptr<Loop>> loops;
};

HttpServer::HttpServer(Service& service, HttpOptions options) : impl_(std::make_unique<Impl>(service, options)) {}

HttpServer::~HttpServer() = default;

bool HttpServer::listen(const std::string& certFile, const std::string& keyFile, std::string& error) {
  beast::error_code ec;
  impl_->ssl.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                             ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use |
                             SSL_OP_CIPHER_SERVER_PREFERENCE,
                         ec);
  // TLS 1.2 with AEAD suites only (no CBC, no SHA-1); TLS 1.3's are all AEAD. Our
  // own groups, not the machine's, in our order: X25519 first, then P-256.
  SSL_CTX* raw = impl_->ssl.native_handle();
  if (SSL_CTX_set_cipher_list(raw, "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES256-GCM-SHA384:"
                                   "ECDHE-ECDSA-CHACHA20-POLY1305") != 1 ||
      SSL_CTX_set1_groups_list(raw, "X25519:P-256") != 1)
    return error = "TLS suites or groups refused by OpenSSL", false;
  impl_->ssl.use_certificate_chain_file(certFile, ec);
  if (ec) return error = "certificate " + certFile + ": " + ec.message(), false;
  impl_->ssl.use_private_key_file(keyFile, ssl::context::pem, ec);
  if (ec) return error = "key " + keyFile + ": " + ec.message(), false;

  tcp::endpoint ep(net::ip::make_address_v4("127.0.0.1"), impl_->options.port);
  for (auto& loop : impl_->loops) {
    auto& a = loop->acceptor;
    a.open(ep.protocol(), ec);
    if (!ec) a.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) {
      // Only sockets of the same user can share the port.
      int one = 1;
      if (::setsockopt(a.native_handle(), SOL_SOCKET, SO_REUSEPORT, &one, sizeof one) != 0)
        ec = beast::error_code(errno, boost::system::system_category());
    }
    if (!ec) a.bind(ep, ec);
    if (!ec) a.listen(net::socket_base::max_listen_connections, ec);
    if (ec) return error = "cannot listen on 127.0.0.1:" + std::to_string(ep.port()) + ": " + ec.message(), false;
    // With --port 0 the first acceptor takes a free port; the others join it there.
    ep.port(a.local_endpoint().port());
  }
  for (auto& loop : impl_->loops) loop->accept();
  return true;
}

uint16_t HttpServer::port() const {
  beast::error_code ec;
  auto ep = impl_->loops.front()->acceptor.local_endpoint(ec);
  return ec ? 0 : ep.port();
}

void HttpServer::run() {
  std::vector<std::thread> threads;
  for (size_t i = 1; i < impl_->loops.size(); ++i) threads.emplace_back([this, i] { impl_->loops[i]->ioc.run(); });
  impl_->loops.front()->ioc.run();
  for (auto& t : threads) t.join();
}

void HttpServer::stop() {
  for (auto& loop : impl_->loops) loop->ioc.stop();
}

}  // namespace qserver
