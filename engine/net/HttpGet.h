#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace engine {

/// A GET of one path from a server given as "https://host[:port]" or "http://host[:port]".
struct HttpGetRequest {
    std::string server;
    /// Path with its query, e.g. "/a/b?x=&y=".
    std::string path;
    /// PEM file of the certificate authorities to trust; empty trusts the system's.
    std::string caFile;
    /// The whole exchange, connection included, ends after this long.
    std::chrono::milliseconds limit{3000};
};

struct HttpGetResult {
    bool ok = false;
    int status = 0;
    std::string body;
    /// Why it failed, for the log; empty when ok.
    std::string error;
    /// When the answer (or the failure) came, on the steady clock.
    std::chrono::steady_clock::time_point at;
};

/// One GET running on its own thread, so the caller's frame never waits for the network. Over HTTPS
/// the server's certificate chain and host name are checked; any failure, a status other than 200 or
/// the limit passing is a failed result. Destroying the task cuts the connection and waits for the
/// thread to end.
class HttpGetTask {
public:
    explicit HttpGetTask(HttpGetRequest request);
    ~HttpGetTask();
    HttpGetTask(const HttpGetTask&) = delete;
    HttpGetTask& operator=(const HttpGetTask&) = delete;

    /// The result once there is one; after the limit a failed result whatever the thread is doing.
    std::optional<HttpGetResult> Poll();
    /// Blocks until Poll has a result (at most about the limit).
    HttpGetResult Wait();

private:
    struct Shared;
    std::shared_ptr<Shared> mShared;
};

}  // namespace engine
