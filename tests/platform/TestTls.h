#pragma once
// Test certificates made on the spot, and an HTTPS server on a loopback port.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace testtls {

struct KeyDeleter {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertDeleter {
  void operator()(X509* c) const { X509_free(c); }
};

struct KeyCert {
  std::unique_ptr<EVP_PKEY, KeyDeleter> key;
  std::unique_ptr<X509, CertDeleter> cert;
};

// A self-signed certificate authority.
KeyCert makeCa(const std::string& commonName);
// A server certificate signed by `ca`; altNames as in "IP:127.0.0.1,DNS:localhost".
KeyCert makeServerCert(const KeyCert& ca, const std::string& altNames);
void writePem(const X509* cert, const std::string& path);

// Serves `routes` (set on server() before start()) on 127.0.0.1 at a free port.
class Server {
 public:
  explicit Server(const KeyCert& identity);
  ~Server();
  httplib::SSLServer& server() { return svr_; }
  void start();
  int port() const { return port_; }
  std::string url(const std::string& path) const;

 private:
  httplib::SSLServer svr_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace testtls
