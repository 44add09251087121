/*
 * Keeps two key and certificate pairs as PEM files: a self-signed CA and a server certificate
 * signed by it. ensureCertificates reads both pairs, replaces the CA pair if it fails its checks,
 * then replaces the server pair if that fails its own or the CA has just changed. A file that is
 * missing or does not parse comes back as a null pointer, so both cases end in regeneration. The
 * unique_ptr aliases own the OpenSSL objects and free them on every return path.
 */
#include "server/Certificates.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

#include "server/Files.h"

namespace qserver {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

constexpr long kCaDays = 3650;
constexpr long kServerDays = 397;
// A 397-day server certificate is therefore replaced at the first start after day 367. The CA has
// no such margin and is replaced once it has expired.
constexpr long kRenewDays = 30;

Key newKey() {
  // P-256: quick handshakes, and every TLS client takes it.
  return Key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
}

Key readKey(const std::string& path) {
  auto pem = readFile(path);
  if (!pem) return Key(nullptr, EVP_PKEY_free);
  // The BIO reads the bytes of `pem` in place, so `pem` has to outlive it.
  BIO* bio = BIO_new_mem_buf(pem->data(), int(pem->size()));
  EVP_PKEY* k = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  return Key(k, EVP_PKEY_free);
}

Cert readCert(const std::string& path) {
  auto pem = readFile(path);
  if (!pem) return Cert(nullptr, X509_free);
  BIO* bio = BIO_new_mem_buf(pem->data(), int(pem->size()));
  X509* c = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  return Cert(c, X509_free);
}

// The null cipher leaves the key unencrypted in the PEM text, so the file mode is what keeps other
// users from reading it.
bool writeKey(const std::string& path, EVP_PKEY* key) {
  BIO* bio = BIO_new(BIO_s_mem());
  bool ok = PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  char* data = nullptr;
  // `data` points into the BIO's own buffer; the string copies it before BIO_free releases it.
  long len = BIO_get_mem_data(bio, &data);
  ok = ok && writeFileAtomic(path, std::string(data, size_t(len)), 0600);
  BIO_free(bio);
  return ok;
}

bool writeCert(const std::string& path, X509* cert) {
  BIO* bio = BIO_new(BIO_s_mem());
  bool ok = PEM_write_bio_X509(bio, cert) == 1;
  char* data = nullptr;
  long len = BIO_get_mem_data(bio, &data);
  ok = ok && writeFileAtomic(path, std::string(data, size_t(len)), 0600);
  BIO_free(bio);
  return ok;
}

bool addExt(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // "hash" takes the key from the subject given here and "keyid" the identifier from the issuer,
  // so the public key must be set before extensions are added.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  // X509_add_ext stores a copy, so `ext` is still ours to free.
  bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

// A certificate for `key` named `cn`, signed by `issuerKey` (itself when issuer is null).
Cert makeCert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, long days, bool ca) {
  Cert cert(X509_new(), X509_free);
  if (!cert) return cert;
  X509* c = cert.get();
  // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(c, 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  // With the top bit cleared the serial fits 16 bytes in DER without a leading zero byte: a first
  // byte of 0xF3 becomes 0x73.
  serial[0] &= 0x7F;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(c));
  BN_free(bn);
  // Starting an hour back lets a client whose clock runs slightly behind accept a fresh
  // certificate. The end is counted from now, not from this start.
  X509_gmtime_adj(X509_getm_notBefore(c), -3600);
  X509_gmtime_adj(X509_getm_notAfter(c), days * 86400);
  X509_set_pubkey(c, key);
  X509_NAME* name = X509_get_subject_name(c);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("quorvane-server"), -1,
                             -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
  // The name is copied, so a self-signed certificate needs its subject complete by this point.
  X509_set_issuer_name(c, issuer ? X509_get_subject_name(issuer) : name);
  X509* iss = issuer ? issuer : c;
  bool ok = addExt(c, iss, NID_subject_key_identifier, "hash");
  if (ca) {
    // pathlen:0 lets this CA sign end certificates but no further CA below it.
    ok = ok && addExt(c, iss, NID_basic_constraints, "critical,CA:TRUE,pathlen:0") &&
         addExt(c, iss, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    // The authority key identifier is taken from the issuer's subject key identifier, which is why
    // the CA carries one too. Clients match the host against the alternative names, so both the
    // address and localhost are listed.
    ok = ok && addExt(c, iss, NID_authority_key_identifier, "keyid:always") &&
         addExt(c, iss, NID_basic_constraints, "critical,CA:FALSE") &&
         addExt(c, iss, NID_key_usage, "critical,digitalSignature") &&
         addExt(c, iss, NID_ext_key_usage, "serverAuth") &&
         addExt(c, iss, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  }
  // Signing comes last because the signature covers all the fields above. X509_sign returns the
  // signature's length, hence the test for zero or less.
  if (!ok || X509_sign(c, issuerKey, EVP_sha256()) <= 0) cert.reset();
  return cert;
}

// `ca` and `caKey` must not be null; the caller ensures it by testing caOk first. The signature
// check and the issuer check differ: one proves the CA key signed it, the other compares names and
// key identifiers.
bool serverCertUsable(X509* cert, EVP_PKEY* key, X509* ca, EVP_PKEY* caKey) {
  if (!cert || !key || X509_check_private_key(cert, key) != 1) return false;
  if (X509_verify(cert, caKey) != 1) return false;
  if (X509_check_issued(ca, cert) != X509_V_OK) return false;
  time_t soon = time(nullptr) + kRenewDays * 86400;
  // X509_cmp_time gives 0 for a date it cannot read, which counts as unusable here. With 40 days
  // left the result is true, with 20 false.
  return X509_cmp_time(X509_get0_notAfter(cert), &soon) > 0;
}

}  // namespace

CertificateFiles certificateFiles(const std::string& dir) {
  return {dir + "/ca.pem", dir + "/ca-key.pem", dir + "/server.pem", dir + "/server-key.pem"};
}

bool ensureCertificates(const CertificateFiles& f, std::string& error) {
  Key caKey = readKey(f.caKey);
  Cert ca = readCert(f.caCert);
  time_t now = time(nullptr);
  bool caOk = caKey && ca && X509_check_private_key(ca.get(), caKey.get()) == 1 &&
              X509_cmp_time(X509_get0_notAfter(ca.get()), &now) > 0;
  if (!caOk) {
    caKey = newKey();
    if (!caKey) return error = "cannot make a key", false;
    ca = makeCert(caKey.get(), "quorvane-server local CA", nullptr, caKey.get(), kCaDays, true);
    if (!ca) return error = "cannot make the CA certificate", false;
    // If the process stops between the two writes, key and certificate no longer match, and the
    // next start makes a new pair.
    if (!writeKey(f.caKey, caKey.get()) || !writeCert(f.caCert, ca.get()))
      return error = "cannot write " + f.caCert, false;
  }
  Key key = readKey(f.serverKey);
  Cert cert = readCert(f.serverCert);
  // caOk still holds the result for the CA as found on disk, so a CA made above forces a new
  // server certificate as well.
  if (caOk && serverCertUsable(cert.get(), key.get(), ca.get(), caKey.get())) return true;
  key = newKey();
  if (!key) return error = "cannot make a key", false;
  cert = makeCert(key.get(), "127.0.0.1", ca.get(), caKey.get(), kServerDays, false);
  if (!cert) return error = "cannot make the server certificate", false;
  if (!writeKey(f.serverKey, key.get()) || !writeCert(f.serverCert, cert.get()))
    return error = "cannot write " + f.serverCert, false;
  return true;
}

}  // namespace qserver
