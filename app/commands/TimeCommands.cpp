/*
 * Reads the game's clock after a server request, or acts as a time server on the local machine.
 * The first command waits for the answer and prints the resulting clock values. The second sets up
 * its signal mask, the server, the handler and the port in that order, then serves in the
 * background while the main thread sleeps until SIGINT or SIGTERM.
 */
#include "app/commands/TimeCommands.h"

#include <pthread.h>
#include <signal.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/net/HttpServer.h"
#include "services/GameConfig.h"
#include "services/ServerTimeResp.h"
#include "services/TimeUtil.h"

namespace rebound {

int TimeCommand::Run(const AppContext&) {
    TimeUtil::RequestServerTime(GameConfig::Instance().GetBool(GameConfig::SHOW_NETWORK_FAIL));
    // Without the wait the values below could be read before the answer arrives.
    TimeUtil::WaitForAnswer();
    nlohmann::ordered_json out;
    out["serverTimeStamp"] = TimeUtil::serverTimeStamp;
    out["source"] = TimeUtil::Source();
    out["now"] = TimeUtil::GetNowTimeStamp();
    std::printf("%s\n", out.dump().c_str());
    return 0;
}

void ServeTimeCommand::DeclareOptions(CommandOptions& options) {
    options.Option("--port", mPort, "Port on 127.0.0.1 (0 takes a free one)");
    options.Option("--cert", mCert, "PEM certificate of the server (serves HTTPS)", OptionCheck::ExistingFile,
                   "FILE");
    options.Option("--key", mKey, "PEM private key of the certificate", OptionCheck::ExistingFile, "FILE");
    // Each option needs the other, so Run can tell HTTPS from HTTP by the certificate alone.
    options.Needs("--cert", "--key");
    options.Needs("--key", "--cert");
}

int ServeTimeCommand::Run(const AppContext&) {
    if (!mPort || *mPort < 0 || *mPort > 65535) {
        std::fprintf(stderr, "rebound: serve-time needs --port between 0 and 65535\n");
        return 2;
    }
    // Interrupts are taken by sigwait below; every thread started from here on inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before the server starts threads: a thread without the mask could take the signal,
    // and its default action would end the process before Stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const bool tls = mCert.has_value();
    auto server = tls ? std::make_unique<engine::HttpServer>(mCert->string(), mKey->string())
                      : std::make_unique<engine::HttpServer>();
    if (!server->Valid()) {
        std::fprintf(stderr, "rebound: cannot use certificate %s with key %s\n", mCert->c_str(),
                     mKey->c_str());
        return 2;
    }
    // Drops a query: /a?b becomes /a. Without a question mark find gives npos and the whole path
    // stays.
    const std::string path =
        std::string(TimeUtil::TIME_PATH).substr(0, std::string(TimeUtil::TIME_PATH).find('?'));
    server->Get(path, [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return ServerTimeResp::Answer(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    });
    const int port = server->Bind("127.0.0.1", *mPort);
    if (port < 0) {
        std::fprintf(stderr, "rebound: cannot listen on 127.0.0.1:%d\n", *mPort);
        return 2;
    }
    std::printf("serving %s://127.0.0.1:%d%s\n", tls ? "https" : "http", port, path.c_str());
    // Output to a pipe is buffered, so without the flush a waiting reader would not see the
    // address while sigwait blocks.
    std::fflush(stdout);
    server->ServeInBackground();
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server->Stop();
    return 0;
}

}  // namespace rebound
