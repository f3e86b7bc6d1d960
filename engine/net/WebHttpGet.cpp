// HttpGetTask in the browser build: the page's own fetch does the request, and the browser checks the
// certificate against its trust store (caFile does not apply). A page cannot block on the network, so
// Wait returns a failed result when the answer has not come yet.
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/net/HttpGet.h"

namespace engine {

struct HttpGetTask::Shared {
    std::chrono::steady_clock::time_point deadline;
    std::optional<HttpGetResult> result;
};

namespace {

using Clock = std::chrono::steady_clock;

HttpGetResult ResultOf(const emscripten_fetch_t& fetch) {
    HttpGetResult result;
    result.status = fetch.status;
    result.ok = fetch.status == 200;
    if (result.ok) {
        result.body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
    } else {
        result.error = fetch.status == 0
                           ? "the request failed (network, certificate, cross-origin or time limit)"
                           : "status " + std::to_string(fetch.status);
    }
    result.at = Clock::now();
    return result;
}

}  // namespace

HttpGetTask::HttpGetTask(HttpGetRequest request) : mShared(std::make_shared<Shared>()) {
    mShared->deadline = Clock::now() + request.limit;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(request.limit.count());
    // The fetch owns one reference to the shared state until its callback, so a task destroyed early
    // leaves the answer nowhere rather than in freed memory.
    const auto finish = [](emscripten_fetch_t* fetch) {
        auto* owner = static_cast<std::shared_ptr<Shared>*>(fetch->userData);
        if (!(*owner)->result) (*owner)->result = ResultOf(*fetch);
        delete owner;
        emscripten_fetch_close(fetch);
    };
    attr.onsuccess = finish;
    attr.onerror = finish;
    attr.userData = new std::shared_ptr<Shared>(mShared);
    const std::string url = request.server + request.path;
    emscripten_fetch(&attr, url.c_str());
}

HttpGetTask::~HttpGetTask() = default;

std::optional<HttpGetResult> HttpGetTask::Poll() {
    if (!mShared->result && Clock::now() >= mShared->deadline) {
        HttpGetResult late;
        late.error = "no answer within the time limit";
        late.at = Clock::now();
        mShared->result = std::move(late);
    }
    return mShared->result;
}

HttpGetResult HttpGetTask::Wait() {
    if (auto result = Poll()) return *result;
    HttpGetResult pending;
    pending.error = "a page cannot wait for the network; the answer comes later";
    pending.at = Clock::now();
    return pending;
}

}  // namespace engine
