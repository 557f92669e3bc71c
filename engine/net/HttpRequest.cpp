/*
 * Copies of a request share one State, which goes from pending to done once. Complete and Abort
 * compete for that step under the mutex; the winner writes the response before storing `done` with
 * release order, so readers that see the flag need no lock.
 */
#include "engine/net/HttpRequest.h"

#include <atomic>
#include <mutex>

namespace eng {

struct HttpRequest::State {
    std::string url;
    std::atomic<bool> done{false};
    std::mutex mutex;
    HttpResponse response;  // written once, before `done`
    std::function<void()> onAbort;
};

namespace {

const HttpResponse& InProgressResponse() {
    static const HttpResponse response;
    return response;
}

const std::string& NoUrl() {
    static const std::string none;
    return none;
}

}  // namespace

HttpRequest HttpRequest::Pending(std::string url) {
    auto s = std::make_shared<State>();
    s->url = std::move(url);
    return HttpRequest(std::move(s));
}

const std::string& HttpRequest::Url() const {
    return state ? state->url : NoUrl();
}

bool HttpRequest::Done() const {
    return state && state->done.load(std::memory_order_acquire);
}

Until HttpRequest::Wait() const {
    // The copied pointer keeps the state alive while a routine waits. An empty request ends the
    // wait at once, although Done() stays false for it.
    auto done = [s = state] { return !s || s->done.load(std::memory_order_acquire); };
    return Until(done);
}

const HttpResponse& HttpRequest::Response() const {
    return Done() ? state->response : InProgressResponse();
}

void HttpRequest::Complete(HttpResponse response) const {
    if (!state) return;
    std::lock_guard lock(state->mutex);
    if (state->done.load(std::memory_order_relaxed)) return;
    state->response = std::move(response);
    state->onAbort = nullptr;
    state->done.store(true, std::memory_order_release);
}

void HttpRequest::SetAbortHandler(std::function<void()> handler) const {
    if (!state) return;
    std::lock_guard lock(state->mutex);
    // Set the handler before sharing the request: one that arrives after the end is dropped, not
    // run.
    if (!state->done.load(std::memory_order_relaxed)) state->onAbort = std::move(handler);
}

void HttpRequest::Abort() const {
    if (!state) return;
    std::function<void()> stop;
    {
        std::lock_guard lock(state->mutex);
        if (state->done.load(std::memory_order_relaxed)) return;
        stop = std::move(state->onAbort);
        state->response.result = HttpResult::ConnectionError;
        state->response.error = "Request aborted";
        state->done.store(true, std::memory_order_release);
    }
    // Called after the lock is released, so a handler that calls back into this request cannot
    // deadlock on the mutex.
    if (stop) stop();
}

}  // namespace eng
