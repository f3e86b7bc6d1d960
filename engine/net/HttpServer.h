#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// A small HTTP(S) server answering GETs of fixed paths, for local play and tests. With a certificate
/// and key (PEM files) it speaks TLS only.
class HttpServer {
public:
    /// Answers one GET: the body, sent as application/json.
    using Handler = std::function<std::string()>;

    /// Plain HTTP.
    HttpServer();
    /// HTTPS; Valid() is false when the files cannot be used.
    HttpServer(const std::string& certFile, const std::string& keyFile);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    bool Valid() const;
    void Get(const std::string& path, Handler handler);
    /// Binds host:port (port 0 picks a free one) and returns the port, or -1 when it cannot.
    int Bind(const std::string& host, int port);
    /// Serves until Stop, on the calling thread.
    void Serve();
    /// Serves on a thread of its own until Stop or destruction.
    void ServeInBackground();
    /// Safe from any thread.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace engine
