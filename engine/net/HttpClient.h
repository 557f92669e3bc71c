// The HTTP client the game reaches through NetServices::Http(): asynchronous
// GETs, several at once. The engine's client runs them on worker threads; a
// test may put in one that answers by hand.
#pragma once

#include <cstddef>
#include <string>

#include "engine/net/HttpRequest.h"

namespace eng {

struct HttpOptions {
    // Whole-request limit in seconds; 0 leaves only the socket's own limits
    // (5 s without data, 10 s to connect).
    double timeoutSeconds = 0;
    // A longer body ends the request as a data-processing error.
    size_t maxBodyBytes = 8 * 1024 * 1024;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // http:// and https:// addresses; any other address ends the request at
    // once as a connection error.
    virtual HttpRequest Get(const std::string& url, const HttpOptions& options = {}) = 0;
    // Aborts every request in flight and returns once nothing of the client
    // runs on another thread. The application calls it before it ends.
    virtual void AbortAll() {}
};

}  // namespace eng
