#pragma once

// A throw-away self-signed certificate for 127.0.0.1, made in memory at
// test time (P-256 key, valid for one day).

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>

namespace fakecloud
{

struct TestCertificate
{
    TestCertificate();
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    std::string pem() const;

    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
};

} // namespace fakecloud
