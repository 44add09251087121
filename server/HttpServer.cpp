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

  void start() { net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->handshake(); }); }

 private:
  void handshake() {
    beast::get_lowest_layer(stream_).expires_after(options_.handshakeTimeout);
    stream_.async_handshake(ssl::stream_base::server, [self = shared_from_this()](beast::error_code ec) {
      if (!ec) self->read();
    });
  }

  void read() {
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
    send(r, 11, false, false);
  }

  void send(const Reply& reply, unsigned version, bool keepAlive, bool head) {
    res_ = {};
    res_.result(http::int_to_status(unsigned(reply.status)));
    res_.version(version);
    res_.set(http::field::server, "quorvane-server");
    res_.set(http::field::content_type, reply.contentType);
    for (const auto& [k, v] : reply.headers) res_.set(k, v);
    res_.keep_alive(keepAlive);
    res_.content_length(reply.body.size());
    if (!head) res_.body() = reply.body;
    keepAlive_ = keepAlive;
    beast::get_lowest_layer(stream_).expires_after(options_.requestTimeout);
    http::async_write(stream_, res_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return;
      if (self->keepAlive_)
        self->read();
      else
        self->close();
    });
  }

  void close() {
    beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(2));
    stream_.async_shutdown([self = shared_from_this()](beast::error_code) {
      beast::error_code ignored;
      beast::get_lowest_layer(self->stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    });
  }

  beast::ssl_stream<beast::tcp_stream> stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> res_;
  Service& service_;
  const HttpOptions& options_;
  bool loopback_ = false;
  std::string remote_;
  bool keepAlive_ = false;
};

}  // namespace

struct HttpServer::Impl {
  Impl(Service& s, HttpOptions o)
      : service(s), options(o), ssl(ssl::context::tls_server), ioc(o.threads), acceptor(net::make_strand(ioc)),
        retry(acceptor.get_executor()) {}

  void accept() {
    acceptor.async_accept(net::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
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
  HttpOptions options;
  // Sessions left in the io_context when it goes hold the TLS context: it goes after.
  ssl::context ssl;
  net::io_context ioc;
  tcp::acceptor acceptor;
  net::steady_timer retry;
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
  auto& a = impl_->acceptor;
  a.open(ep.protocol(), ec);
  if (!ec) a.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) a.bind(ep, ec);
  if (!ec) a.listen(net::socket_base::max_listen_connections, ec);
  if (ec) return error = "cannot listen on 127.0.0.1:" + std::to_string(ep.port()) + ": " + ec.message(), false;
  impl_->accept();
  return true;
}

uint16_t HttpServer::port() const {
  beast::error_code ec;
  auto ep = impl_->acceptor.local_endpoint(ec);
  return ec ? 0 : ep.port();
}

void HttpServer::run() {
  std::vector<std::thread> threads;
  for (int i = 1; i < impl_->options.threads; ++i) threads.emplace_back([this] { impl_->ioc.run(); });
  impl_->ioc.run();
  for (auto& t : threads) t.join();
}

void HttpServer::stop() { impl_->ioc.stop(); }

}  // namespace qserver
