/*
 * Drives an httplib server, plain or TLS, through one base pointer, so only the constructors know
 * which kind it is. Paths are registered with Get, then Bind takes the port, then Serve runs the
 * loop on the calling thread or ServeInBackground on an owned one. Stop ends the loop, and the
 * destructor also joins the owned thread.
 */
#include "engine/net/HttpServer.h"

#include <httplib.h>

#include <thread>

namespace engine {

struct HttpServer::Impl {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
};

HttpServer::HttpServer() : mImpl(std::make_unique<Impl>()) {
    mImpl->server = std::make_unique<httplib::Server>();
}

HttpServer::HttpServer(const std::string& certFile, const std::string& keyFile)
    : mImpl(std::make_unique<Impl>()) {
    mImpl->server = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
}

HttpServer::~HttpServer() {
    Stop();
    if (mImpl->thread.joinable()) mImpl->thread.join();
}

bool HttpServer::Valid() const {
    return mImpl->server->is_valid();
}

void HttpServer::Get(const std::string& path, Handler handler) {
    mImpl->server->Get(path,
                       [handler = std::move(handler)](const httplib::Request&, httplib::Response& response) {
                           // The handler runs on a thread of the library's, so data it shares with
                           // the game needs its own synchronisation.
                           response.set_content(handler(), "application/json");
                       });
}

int HttpServer::Bind(const std::string& host, int port) {
    if (!Valid()) return -1;
    if (port == 0) return mImpl->server->bind_to_any_port(host.c_str());
    // bind_to_port reports only success, hence the requested port is returned.
    return mImpl->server->bind_to_port(host.c_str(), port) ? port : -1;
}

void HttpServer::Serve() {
    mImpl->server->listen_after_bind();
}

void HttpServer::ServeInBackground() {
    mImpl->thread = std::thread([this] { Serve(); });
    // A Stop before the loop runs would be lost, and the thread would never end.
    while (!mImpl->server->is_running()) std::this_thread::yield();
}

void HttpServer::Stop() {
    mImpl->server->stop();
}

}  // namespace engine
