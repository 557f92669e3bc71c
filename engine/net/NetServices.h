// The network part of the service hub: the HTTP client and the reachability
// flag, each behind a swappable pointer so a test can put in its own.
#pragma once

#include <memory>

#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReachability.h"

namespace eng {

class NetServices {
public:
    static HttpClient& Http();
    // Null puts back the engine's client.
    static void SetHttp(std::shared_ptr<HttpClient> client);
    // Aborts what the client has in flight and waits for its threads.
    static void AbortRequests();
    static NetworkReachability& Reachability();
    // Null puts back the desktop's interface test.
    static void SetReachability(std::shared_ptr<NetworkReachability> source);
};

}  // namespace eng
