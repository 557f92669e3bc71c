/*
 * Keeps the current client and reachability source in function-local statics, each built with the
 * engine's default on first use and replaced through its setter.
 */
#include "engine/net/NetServices.h"

#include "engine/net/InterfaceReachability.h"
#include "engine/net/SocketHttpClient.h"

namespace eng {

namespace {

std::shared_ptr<HttpClient>& HttpSlot() {
    static std::shared_ptr<HttpClient> client = std::make_shared<SocketHttpClient>();
    return client;
}

std::shared_ptr<NetworkReachability>& ReachabilitySlot() {
    static std::shared_ptr<NetworkReachability> source = std::make_shared<InterfaceReachability>();
    return source;
}

}  // namespace

HttpClient& NetServices::Http() {
    return *HttpSlot();
}

void NetServices::SetHttp(std::shared_ptr<HttpClient> client) {
    // Unless someone else shares it, the old client is destroyed here. A SocketHttpClient then
    // joins its workers, so this can block, and references from Http() must not outlive it.
    HttpSlot() = client ? std::move(client) : std::make_shared<SocketHttpClient>();
}

void NetServices::AbortRequests() {
    HttpSlot()->AbortAll();
}

NetworkReachability& NetServices::Reachability() {
    return *ReachabilitySlot();
}

void NetServices::SetReachability(std::shared_ptr<NetworkReachability> source) {
    ReachabilitySlot() = source ? std::move(source) : std::make_shared<InterfaceReachability>();
}

}  // namespace eng
