#pragma once
// The server's own certificate authority and its TLS certificate for
// 127.0.0.1 and localhost, made on first start and reused afterwards.
#include <string>

namespace qserver {

struct CertificateFiles {
  std::string caCert, caKey, serverCert, serverKey;  // PEM paths in the data folder
};

CertificateFiles certificateFiles(const std::string& dataFolder);

// Makes what is missing: a new CA (and with it a new server certificate) when the
// CA's files are missing or unreadable, a new server certificate when its files
// are missing, do not match, were not issued by the CA or end within 30 days.
// Keys are written with mode 0600. False, with `error`, when that fails.
bool ensureCertificates(const CertificateFiles& files, std::string& error);

}  // namespace qserver
