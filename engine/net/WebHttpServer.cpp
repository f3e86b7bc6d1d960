// HttpServer in the browser build: a page cannot listen for connections, so binding always fails and
// there is nothing to serve.
#include "engine/net/HttpServer.h"

namespace engine {

struct HttpServer::Impl {};

HttpServer::HttpServer() = default;
HttpServer::HttpServer(const std::string&, const std::string&) {}
HttpServer::~HttpServer() = default;

bool HttpServer::Valid() const {
    return true;
}

void HttpServer::Get(const std::string&, Handler) {}

int HttpServer::Bind(const std::string&, int) {
    return -1;
}

void HttpServer::Serve() {}
void HttpServer::ServeInBackground() {}
void HttpServer::Stop() {}

}  // namespace engine
