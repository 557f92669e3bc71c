/*
 * Completes each request before returning it, choosing the answer from the address alone; the
 * options are ignored.
 */
#include "game/play/OfflineHttp.h"

#include <nlohmann/json.hpp>

#include "engine/core/Services.h"

eng::HttpRequest OfflineHttp::Get(const std::string& url, const eng::HttpOptions&) {
    eng::HttpRequest request = eng::HttpRequest::Pending(url);
    eng::HttpResponse response;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        response.result = eng::HttpResult::ConnectionError;
        response.error = "not an http address";
        request.Complete(response);
        return request;
    }
    response.result = eng::HttpResult::Success;
    response.status = 200;
    const std::string path = url.substr(url.find("//") + 2);
    const size_t slash = path.find('/');
    if (slash != std::string::npos && path.substr(slash) == "/api/ip") {
        std::string now = eng::Services::Device().LocalNow().ToString();
        // Overwrites the character after a ten-character date, so the clock's text must be longer
        // than that.
        now[10] = 'T';
        response.body = nlohmann::json{{"datetime", now}}.dump();
    }
    request.Complete(response);
    return request;
}
