// Any bytes as a template file: loading it, making a copy of it and running
// the copy a few frames never crash.
#include <cstdint>

#include "FuzzWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace {
// Kept to the end of the process.
fuzz::SharedAssets& Shared() {
    static auto* shared = new fuzz::SharedAssets("templates/Fuzz");
    return *shared;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::TheWorld("template").LoadShared(Shared());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::World& world = fuzz::TheWorld("template");
    world.Write("templates/Fuzz.json", data, size);
    auto rt = world.RuntimeWith(Shared());
    if (auto* original = dynamic_cast<eng::GameObject*>(eng::Resources::LoadObject("templates/Fuzz"))) {
        eng::GameObject* copy = eng::Instantiate(original);
        rt->RunFrames(3, 1.0f / 64.0f);
        if (copy != nullptr) eng::Destroy(copy);
        rt->RunFrames(1, 1.0f / 64.0f);
    }
    return 0;
}
