/*
 * Makes a small set of certificates and keys with OpenSSL and writes them as PEM files, so that
 * TLS checks can be tried against good and bad peers. One authority signs two server certificates
 * that share a key, and a second, self-signed authority copies the first one's name. OpenSSL
 * objects are passed as raw pointers, and the function that builds the set frees them once the
 * files are written.
 */
#include "tests/services/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace rebound::testing {
namespace {

// The caller owns the returned key and has to free it.
EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) throw std::runtime_error("cannot make a test key");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context tells OpenSSL which certificates the value refers to. The "hash" value, for one,
    // is computed from the subject's public key, so the key must be set on cert before that
    // extension is added.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("cannot make a test certificate extension");
    // X509_add_ext stores a copy at the end of the list, so the local extension is still ours to
    // free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate for key, valid from an hour ago for a day, signed by issuerKey (itself when issuer is none).
X509* NewCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool isCa,
                     long serial, const char* altNames = "IP:127.0.0.1,DNS:localhost") {
    X509* cert = X509_new();
    // Versions are counted from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Both offsets count from now, so the window reaches from one hour back to 24 hours ahead. The
    // hour allows for a clock that runs a little slow.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    // A self-signed certificate is its own issuer, both in its name and in the extension context.
    X509* signer = issuer ? issuer : cert;
    if (isCa) {
        // An authority needs the right to sign certificates. A server certificate gets the
        // opposite, plus the host names that clients compare with the address they called.
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert, signer, NID_basic_constraints, "CA:FALSE");
        AddExtension(cert, signer, NID_subject_alt_name, altNames);
        AddExtension(cert, signer, NID_ext_key_usage, "serverAuth");
    }
    AddExtension(cert, signer, NID_subject_key_identifier, "hash");
    // Signing comes last, because the signature covers all the fields and extensions set above.
    if (!X509_sign(cert, issuerKey, EVP_sha256())) throw std::runtime_error("cannot sign a test certificate");
    return cert;
}

void WriteCertificate(const std::filesystem::path& file, X509* cert) {
    FILE* out = std::fopen(file.c_str(), "w");
    if (!out || !PEM_write_X509(out, cert)) throw std::runtime_error("cannot write " + file.string());
    std::fclose(out);
}

void WriteKey(const std::filesystem::path& file, EVP_PKEY* key) {
    FILE* out = std::fopen(file.c_str(), "w");
    // No cipher and no passphrase are given, so the key is written as plain PEM that a test server
    // can load without a prompt.
    if (!out || !PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr)) {
        throw std::runtime_error("cannot write " + file.string());
    }
    std::fclose(out);
}

}  // namespace

TestCertificates MakeTestCertificates(const std::filesystem::path& dir) {
    // The values follow the order of the struct's members; reordering those would swap the paths
    // silently.
    TestCertificates files{dir / "ca.pem", dir / "server.pem", dir / "server-key.pem", dir / "other-host.pem",
                           dir / "other-ca.pem"};
    EVP_PKEY* caKey = NewKey();
    EVP_PKEY* serverKey = NewKey();
    EVP_PKEY* otherKey = NewKey();
    X509* ca = NewCertificate(caKey, "Rebound Test CA", nullptr, caKey, true, 1);
    X509* server = NewCertificate(serverKey, "127.0.0.1", ca, caKey, false, 2);
    X509* otherHost =
        NewCertificate(serverKey, "time.example.org", ca, caKey, false, 3, "DNS:time.example.org");
    // The same name with a different key: a lookup by issuer name finds this authority, but the
    // server's signature does not verify against it.
    X509* other = NewCertificate(otherKey, "Rebound Test CA", nullptr, otherKey, true, 4);
    WriteCertificate(files.caFile, ca);
    WriteCertificate(files.serverCertFile, server);
    WriteKey(files.serverKeyFile, serverKey);
    WriteCertificate(files.otherHostCertFile, otherHost);
    WriteCertificate(files.otherCaFile, other);
    X509_free(ca);
    X509_free(server);
    X509_free(otherHost);
    X509_free(other);
    EVP_PKEY_free(caKey);
    EVP_PKEY_free(serverKey);
    EVP_PKEY_free(otherKey);
    return files;
}

}  // namespace rebound::testing
