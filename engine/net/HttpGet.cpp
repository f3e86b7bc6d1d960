/*
 * Runs one blocking GET on a worker thread and hands its result over through a mutex-guarded
 * Shared block. The worker, the deadline check in Poll and Wait, and the destructor can each
 * finish the task; whichever gets the lock first sets the result and later ones are ignored. The
 * client lives on the worker's stack, and its address is in Shared only around the exchange, so
 * that the other side can stop it.
 */
#include "engine/net/HttpGet.h"

#include <httplib.h>
#include <openssl/x509.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {

struct HttpGetTask::Shared {
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<HttpGetResult> result;
    httplib::Client* client = nullptr;  // while the thread talks to the server
    std::chrono::steady_clock::time_point deadline;
    std::thread thread;

    // Under the lock: the first result stays.
    void Finish(HttpGetResult r) {
        if (result) return;
        r.at = std::chrono::steady_clock::now();
        result = std::move(r);
        answered.notify_all();
    }
    // Under the lock.
    void GiveUpIfLate() {
        if (result || std::chrono::steady_clock::now() < deadline) return;
        HttpGetResult late;
        late.error = "no answer within the time limit";
        Finish(std::move(late));
        // Cuts the worker's exchange short; whatever it then brings back is dropped by Finish,
        // because the late result is already in place.
        if (client) client->stop();
    }
};

namespace {

HttpGetResult Exchange(httplib::Client& client, const HttpGetRequest& request) {
    HttpGetResult r;
    auto response = client.Get(request.path);
    if (!response) {
        if (response.error() != httplib::Error::SSLServerVerification) {
            r.error = httplib::to_string(response.error());
        } else if (const long verify = client.get_openssl_verify_result(); verify != X509_V_OK) {
            r.error = std::string("server certificate refused: ") + X509_verify_cert_error_string(verify);
        } else {
            // The chain was good; the library's own check of the name is what failed.
            r.error = "server certificate refused: it is not for host " + request.server;
        }
        return r;
    }
    r.status = response->status;
    r.body = std::move(response->body);
    // A redirect that comes back as 301 gives ok false and the error "status 301", with its body
    // still kept.
    r.ok = r.status == 200;
    if (!r.ok) r.error = "status " + std::to_string(r.status);
    return r;
}

}  // namespace

HttpGetTask::HttpGetTask(HttpGetRequest request) : mShared(std::make_shared<Shared>()) {
    // Computed here because the next statement moves the request into the worker.
    mShared->deadline = std::chrono::steady_clock::now() + request.limit;
    mShared->thread = std::thread([shared = mShared, request = std::move(request)] {
        httplib::Client client(request.server);
        if (!client.is_valid()) {
            std::lock_guard lock(shared->mutex);
            HttpGetResult r;
            r.error = "cannot use server address " + request.server;
            shared->Finish(std::move(r));
            return;
        }
        client.enable_server_certificate_verification(true);
        if (!request.caFile.empty()) client.set_ca_cert_path(request.caFile.c_str());
        const auto limit = std::chrono::duration_cast<std::chrono::microseconds>(request.limit);
        // Each of these bounds a single phase or socket operation, so their sum can pass the
        // limit; the deadline is what caps the whole exchange.
        client.set_connection_timeout(limit);
        client.set_read_timeout(limit);
        client.set_write_timeout(limit);
        {
            std::lock_guard lock(shared->mutex);
            if (shared->result) return;  // given up before it began
            shared->client = &client;
        }
        HttpGetResult r = Exchange(client, request);
        std::lock_guard lock(shared->mutex);
        // Cleared under the lock while the client still exists, so no other thread can call stop
        // on a destroyed one.
        shared->client = nullptr;
        shared->Finish(std::move(r));
    });
}

HttpGetTask::~HttpGetTask() {
    {
        std::lock_guard lock(mShared->mutex);
        if (mShared->client) mShared->client->stop();
        if (!mShared->result) mShared->Finish({false, 0, {}, "cancelled", {}});
    }
    // Joined after the lock is released, since the worker needs that lock to finish.
    mShared->thread.join();
}

std::optional<HttpGetResult> HttpGetTask::Poll() {
    std::lock_guard lock(mShared->mutex);
    mShared->GiveUpIfLate();
    return mShared->result;
}

HttpGetResult HttpGetTask::Wait() {
    std::unique_lock lock(mShared->mutex);
    // The predicate covers an answer that came before the wait began; after a timeout the next
    // call stores the failure that is then returned.
    mShared->answered.wait_until(lock, mShared->deadline, [this] { return mShared->result.has_value(); });
    mShared->GiveUpIfLate();
    return *mShared->result;
}

}  // namespace engine
