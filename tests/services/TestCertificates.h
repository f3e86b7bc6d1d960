#pragma once

#include <filesystem>

namespace rebound::testing {

/// PEM files made for one test: a certificate authority, a server certificate it signed for 127.0.0.1
/// and localhost with its key, the same authority's certificate for another host name (same key), and a
/// second authority of the same name that signed nothing.
struct TestCertificates {
    std::filesystem::path caFile;
    std::filesystem::path serverCertFile;
    std::filesystem::path serverKeyFile;
    std::filesystem::path otherHostCertFile;
    std::filesystem::path otherCaFile;
};

/// Writes a fresh set into dir.
TestCertificates MakeTestCertificates(const std::filesystem::path& dir);

}  // namespace rebound::testing
