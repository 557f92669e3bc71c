// Any bytes as a definition asset (an item, a skin, a monster, the notices, the
// settings, or the database template that lists them): loading it and running
// the checks made at load never crash.
#include <cstdint>

#include "FuzzWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/data/DefinitionCheck.h"

namespace {
// Kept to the end of the process.
fuzz::SharedAssets& Shared() {
    static auto* shared = new fuzz::SharedAssets("Resources/Fuzz");
    return *shared;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::TheWorld("definitions").LoadShared(Shared());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::World& world = fuzz::TheWorld("definitions");
    world.Write("Resources/Fuzz.json", data, size);
    auto rt = world.RuntimeWith(Shared());
    eng::Object* loaded = eng::Resources::LoadObject("Resources/Fuzz");
    if (auto* item = dynamic_cast<ItemData*>(loaded)) {
        DefinitionCheck::CheckItems({item}, "items");
        item->GetAbilityInfos();
    } else if (auto* skin = dynamic_cast<SkinData*>(loaded)) {
        DefinitionCheck::CheckSkins({skin}, "skins");
    } else if (auto* monster = dynamic_cast<MonsterStat*>(loaded)) {
        DefinitionCheck::CheckMonster(*monster);
    } else if (auto* notices = dynamic_cast<OfflineNotificationData*>(loaded)) {
        DefinitionCheck::CheckNotifications(*notices);
    } else if (auto* database = dynamic_cast<eng::GameObject*>(loaded)) {
        eng::Instantiate(database);
        rt->RunFrames(2, 1.0f / 64.0f);
    }
    return 0;
}
