// Any bytes as a scene file: loading, waking and unloading it never crash, and
// a scene that loads can be unloaded again.
#include <cstdint>
#include <cstdlib>

#include "FuzzWorld.h"
#include "engine/core/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::World& world = fuzz::TheWorld("scene");
    world.Write("scenes/Fuzz.json", data, size);
    auto rt = world.FreshRuntime();
    eng::Scene scene = eng::SceneManager::LoadScene("Fuzz");
    rt->RunFrames(2, 1.0f / 64.0f);
    if (scene.IsValid()) {
        if (eng::SceneManager::UnloadSceneAsync(scene) == nullptr) std::abort();
        rt->RunFrames(1, 1.0f / 64.0f);
        if (eng::SceneManager::GetSceneByName("Fuzz").IsValid()) std::abort();
    }
    return 0;
}
