// The outcome of an HTTP request: what kind of ending it had, the status and
// body the server sent, and a line of text on what went wrong.
#pragma once

#include <string>

#include "engine/core/Enum.h"

namespace eng {

enum class HttpResult {
    InProgress,
    Success,              // the server answered with a status below 400
    ConnectionError,      // no answer: refused, unreachable, timed out, aborted, unreadable reply
    ProtocolError,        // the server answered with an error status
    DataProcessingError,  // the answer came but could not be taken (too large, undecodable)
};
ENG_ENUM(HttpResult, InProgress, Success, ConnectionError, ProtocolError, DataProcessingError)

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    int status = 0;  // 0 when no status line arrived
    std::string body;
    std::string error;  // empty on success
    bool timedOut = false;
};

}  // namespace eng
