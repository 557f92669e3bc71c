// A GET in flight, as the caller holds it: poll Done() or wait for it in a
// routine (`co_await request.Wait();`), then read Response(). Copies share the
// one request; it is released when the last copy and the client's worker are
// done with it. Clients, and test fakes standing in for them, make one with
// Pending and end it with Complete.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/net/HttpResponse.h"

namespace eng {

class HttpRequest {
public:
    HttpRequest() = default;
    static HttpRequest Pending(std::string url);

    bool Valid() const { return state != nullptr; }
    const std::string& Url() const;
    // True once answered, failed or aborted. Safe from any thread.
    bool Done() const;
    // Ends on the first frame the request is done (at once if it already is).
    Until Wait() const;
    // The outcome once Done; before that a response whose result is InProgress.
    const HttpResponse& Response() const;
    HttpResult Result() const { return Response().result; }

    // Gives the request up: unless already done it ends as a connection error.
    void Abort() const;

    // The first completion wins; later ones (a worker after an abort) are dropped.
    void Complete(HttpResponse response) const;
    // Run once on Abort, from the aborting thread, to stop the transfer.
    void SetAbortHandler(std::function<void()> handler) const;

private:
    struct State;
    explicit HttpRequest(std::shared_ptr<State> s) : state(std::move(s)) {}
    std::shared_ptr<State> state;
};

}  // namespace eng
