/*
 * Reads the stored secret, or makes and stores a new one when it is missing or malformed, then
 * returns the hash of salt, colon and secret; the same salt and secret give the same id.
 */
#include "platform/DeviceId.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>

namespace plat {

namespace {

std::string hex(const unsigned char* p, std::size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    // High half first: byte 0x3f gives "3f".
    out += digits[p[i] >> 4];
    out += digits[p[i] & 15];
  }
  return out;
}

constexpr std::size_t kRandomBytes = 32;

bool looksValid(const std::string& s) {
  return s.size() == kRandomBytes * 2 &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

}  // namespace

std::string DeviceId::get(DataFolder& folder, const std::string& salt) {
  std::string secret = folder.read(kFile).value_or("");
  if (!looksValid(secret)) {
    unsigned char raw[kRandomBytes];
    if (RAND_bytes(raw, sizeof raw) != 1) return "";
    secret = hex(raw, sizeof raw);
    // An id whose secret was not stored would differ on the next call, so none is returned.
    if (!folder.write(kFile, secret)) return "";
  }
  const std::string input = salt + ":" + secret;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(input.data(), input.size(), digest, &len, EVP_sha256(), nullptr) != 1) return "";
  return hex(digest, len);
}

}  // namespace plat
