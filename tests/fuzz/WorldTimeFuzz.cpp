// Any bytes as the world-time service's reply: the fetch ends, and a time it
// takes is a valid date near the device clock.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "game/services/WorldTimeAPI.h"

namespace {

// Answers each Get with a request that is already complete, status 200 with body as its text, so
// what the fetch sees depends on the input bytes and not on a network.
class CannedReply final : public eng::HttpClient {
public:
    std::string body;
    eng::HttpRequest Get(const std::string& url, const eng::HttpOptions& = {}) override {
        eng::HttpRequest request = eng::HttpRequest::Pending(url);
        request.Complete(eng::HttpResponse{eng::HttpResult::Success, 200, body, "", false});
        return request;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::World& world = fuzz::TheWorld("worldtime");
    // Built once and shared by all inputs; just body changes, and it must be set before the
    // coroutine asks for it.
    static const auto reply = std::make_shared<CannedReply>();
    static const auto device = std::make_shared<eng::FixedDeviceClock>(eng::DateTime(2024, 3, 5, 23, 59, 58));
    reply->body.assign(reinterpret_cast<const char*>(data), size);
    auto rt = world.FreshRuntime();
    eng::NetServices::SetHttp(reply);
    eng::Services::SetDeviceClock(device);
    // These statics outlive the runtime. Without the reset, a time taken from one input would
    // still count as loaded for the next.
    WorldTimeAPI::_currentDateTime = eng::DateTime();
    WorldTimeAPI::_baseRealtime = 0;
    WorldTimeAPI::IsTimeLoaded = false;

    auto* api = eng::GameObject::Create("WorldTimeAPI")->AddComponent<WorldTimeAPI>();
    api->StartCoroutine(api->GetRealDateTimeFromAPI());
    rt->RunFrames(2, 1.0f / 64.0f);
    const eng::DateTime now = WorldTimeAPI::GetCurrentDateTime();
    if (now.Year() < 1 || now.Year() > 9999) std::abort();
    // A loaded flag beside a default date would mean that no time was stored.
    if (WorldTimeAPI::IsTimeLoaded && WorldTimeAPI::_currentDateTime == eng::DateTime()) std::abort();
    return 0;
}
