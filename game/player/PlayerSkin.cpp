/*
 * Links the worn and unlocked skins to the save: set-up reads the worn skin's name and looks it up
 * in the database, and unlocking writes the unlock and its progress.
 */
#include "game/player/PlayerSkin.h"

#include "game/gameplay/GameDatabase.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"

void PlayerSkin::UnlockSkin(SkinData* skin) {
    if (skin == nullptr) return;
    const std::string& name = skin->skinName;
    const int32_t price = skin->Price();
    // Must run before the two saves below, which would make the skin look already unlocked and
    // paid off.
    if (!FileLoader::LoadSkinUnlock(name) && FileLoader::LoadSkinUnlockProgress(name) < price &&
        skin->unlockType != UnlockType::FREE && FileLoader::LoadEquipingSkin() != name)
        onReceiveNewSkin.Invoke();
    FileSaver::SaveSkinUnlock(name);
    FileSaver::SaveSkinUnlockProgress(name, price);
}

void PlayerSkin::InitComponent(bool active) {
    CharacterSkin::InitComponent(active);
    const std::string name = FileLoader::LoadEquipingSkin();
    GameDatabase* db = GameDatabase::Instance();
    SkinData* saved = db != nullptr ? db->GetSkinByName(name) : nullptr;
    Equip(saved != nullptr ? saved : defaultSkin.Get());
}
