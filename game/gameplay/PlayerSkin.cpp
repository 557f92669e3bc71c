/*
 * Unlocks a skin in the save, raising the new-skin event first when the save shows it as newly
 * won.
 */
#include "game/gameplay/PlayerSkin.h"

#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"

void PlayerSkin::UnlockSkin(SkinData* skin) {
    if (skin == nullptr) return;
    const std::string& name = skin->skinName;
    const int32_t price = skin->Price();
    // These checks read the saved state, so they must come before the two writes below. At a price
    // of 300, a saved progress of 300 raises no event.
    if (!FileLoader::LoadSkinUnlock(name) && FileLoader::LoadSkinUnlockProgress(name) < price &&
        skin->unlockType != UnlockType::FREE && FileLoader::LoadEquipingSkin() != name)
        onReceiveNewSkin.Invoke();
    FileSaver::SaveSkinUnlock(name);
    FileSaver::SaveSkinUnlockProgress(name, price);
}
