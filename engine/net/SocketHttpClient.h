// The engine's HTTP client: each GET runs on a worker thread of its own with
// cpp-httplib, plain or over TLS, and ends its request when the answer (or
// the failure) is in. The client owns its workers: AbortAll and destroying
// the client abort what is still in flight and join every worker.
#pragma once

#include <memory>

#include "engine/net/HttpClient.h"

namespace eng {

class SocketHttpClient final : public HttpClient {
public:
    SocketHttpClient();
    ~SocketHttpClient() override;

    HttpRequest Get(const std::string& url, const HttpOptions& options = {}) override;
    void AbortAll() override;

    // Worker threads of every client that have not ended yet.
    static int LiveWorkers();

private:
    struct Workers;
    std::shared_ptr<Workers> workers;
};

}  // namespace eng
