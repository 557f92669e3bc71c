// The network of a scripted play: every GET is answered at once, on the
// calling thread, so a run never waits on a real server or on thread timing.
// The world-time service ("/api/ip") answers with the device clock's time;
// any other http or https address answers with an empty success.
#pragma once

#include "engine/net/HttpClient.h"

class OfflineHttp final : public eng::HttpClient {
public:
    eng::HttpRequest Get(const std::string& url, const eng::HttpOptions& options = {}) override;
};
