/*
 * Makes short-lived P-256 certificates with OpenSSL and runs an httplib HTTPS server that presents
 * one of them. makeCa builds a self-signed root, and makeServerCert signs a leaf with that root's
 * key, so the root comes first. Both start from newCert, which leaves issuer, extensions and
 * signature to them. Server listens on its own thread until it is destroyed.
 */
#include "tests/platform/TestTls.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace testtls {

namespace {

long serial = 1;

KeyCert newCert(const std::string& commonName) {
  KeyCert kc;
  kc.key.reset(EVP_EC_gen("P-256"));
  kc.cert.reset(X509_new());
  if (!kc.key || !kc.cert) throw std::runtime_error("openssl: no key");
  X509* c = kc.cert.get();
  // X.509 counts versions from zero, so 2 means v3, the version that allows extensions.
  X509_set_version(c, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c), serial++);
  X509_gmtime_adj(X509_getm_notBefore(c), -3600);
  X509_gmtime_adj(X509_getm_notAfter(c), 24 * 3600);
  X509_set_pubkey(c, kc.key.get());
  X509_NAME* name = X509_get_subject_name(c);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  return kc;
}

void addExt(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The context carries both certificates because "hash" is worked out from the subject's key and
  // "keyid:always" from the issuer.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (!ext) throw std::runtime_error("openssl: bad extension " + value);
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

}  // namespace

KeyCert makeCa(const std::string& commonName) {
  KeyCert ca = newCert(commonName);
  X509* c = ca.cert.get();
  X509_set_issuer_name(c, X509_get_subject_name(c));
  addExt(c, c, NID_basic_constraints, "critical,CA:TRUE");
  addExt(c, c, NID_key_usage, "critical,keyCertSign,cRLSign");
  addExt(c, c, NID_subject_key_identifier, "hash");
  // Signing comes last: the signature covers the issuer and the extensions.
  if (!X509_sign(c, ca.key.get(), EVP_sha256())) throw std::runtime_error("openssl: sign");
  return ca;
}

KeyCert makeServerCert(const KeyCert& ca, const std::string& altNames) {
  KeyCert kc = newCert("test server");
  X509* c = kc.cert.get();
  X509_set_issuer_name(c, X509_get_subject_name(ca.cert.get()));
  addExt(c, ca.cert.get(), NID_basic_constraints, "critical,CA:FALSE");
  addExt(c, ca.cert.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
  addExt(c, ca.cert.get(), NID_ext_key_usage, "serverAuth");
  addExt(c, ca.cert.get(), NID_subject_alt_name, altNames);
  // Taken from the CA's subject key identifier, which makeCa adds.
  addExt(c, ca.cert.get(), NID_authority_key_identifier, "keyid:always");
  if (!X509_sign(c, ca.key.get(), EVP_sha256())) throw std::runtime_error("openssl: sign");
  return kc;
}

void writePem(const X509* cert, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) throw std::runtime_error("cannot write " + path);
  PEM_write_X509(f, cert);
  std::fclose(f);
}

Server::Server(const KeyCert& identity) : svr_(identity.cert.get(), identity.key.get()) {}

void Server::start() {
  // Binding before the thread starts means url() has its port once start() returns.
  port_ = svr_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("no port");
  thread_ = std::thread([this] { svr_.listen_after_bind(); });
  // Waits at most 500 * 5 ms = 2.5 s.
  for (int i = 0; i < 500 && !svr_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

Server::~Server() {
  svr_.stop();
  // The thread uses svr_, so it must end before the members go; without start() there is nothing
  // to join.
  if (thread_.joinable()) thread_.join();
}

std::string Server::url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace testtls
