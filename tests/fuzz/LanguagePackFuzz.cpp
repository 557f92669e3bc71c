// Any bytes as the language pack: the build's check, the resource load and the
// language manager's start and look-ups never crash.
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/data/LanguageDataCheck.h"
#include "game/services/LanguageManager.h"

namespace {
// Kept to the end of the process.
fuzz::SharedAssets& Shared() {
    static auto* shared = new fuzz::SharedAssets("Resources/LanguageData");
    return *shared;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::TheWorld("language").LoadShared(Shared());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::World& world = fuzz::TheWorld("language");
    world.Write("Resources/LanguageData.json", data, size);
    LanguageDataCheck::CheckFile((world.assets / "Resources/LanguageData.json").string(),
                                 world.assets.string());
    auto rt = world.RuntimeWith(Shared());
    auto* manager = eng::GameObject::Create("Language")->AddComponent<LanguageManager>();
    rt->RunFrames(1, 1.0f / 64.0f);
    for (int id : {0, 1, 2, 100, 1000}) manager->GetTranslateString(static_cast<LanguageantIndex>(id));
    manager->GetTranslateFont();
    for (const std::string& code : LanguageManager::LanguageCodes()) {
        manager->currentLanguage = code;
        manager->LoadLanguageDropdown();
    }
    return 0;
}
