/*
 * Puts the shown inventory entry on the local player when equip is pressed, unless the player is
 * casting or the entry has left the inventory. The player's equipment is looked up through the
 * game manager and kept in a member that enabling the card tries to fill first.
 */
#include "game/ui/panels/UIItemInfo.h"

#include <algorithm>

#include "game/entities/Entity.h"
#include "game/gameplay/GameManager.h"
#include "game/items/Inventory.h"
#include "game/player/Player.h"
#include "game/services/LanguageManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/popups/UIPopupNotification.h"

namespace {

constexpr float kWarningSeconds = 1;

}  // namespace

void UIItemInfo::OnEnable() {
    PlayerGear();
}

Equipment* UIItemInfo::PlayerGear() {
    // Looked up whenever the reference is empty, so a card enabled before the player existed can
    // still find the equipment at a later press. The result stays null without a game or player.
    if (!playerEquipment)
        if (GameManager* game = GameManager::Instance.Get())
            if (Player* player = game->player.Get()) playerEquipment = player->equipment.Get();
    return playerEquipment.Get();
}

void UIItemInfo::Equip() {
    Equipment* gear = PlayerGear();
    if (gear == nullptr || slot == nullptr) return;
    if (gear->castingSkill) {
        if (GameManager* game = GameManager::Instance.Get())
            if (UIPopupNotification* popup = game->popupNotification.Get())
                popup->PushNotification("<color=white>" +
                                            LanguageManager::Translate(LanguageantIndex::cant_equip_item) +
                                            "</color>",
                                        kWarningSeconds);
        return;
    }
    // An entry sold or merged away since it was shown is left alone.
    Entity* owner = gear->entity.Get();
    Inventory* inventory = owner != nullptr ? owner->inventory.Get() : nullptr;
    // The search compares shared pointers, so only the very same entry counts, not an equal item.
    // The card's own pointer keeps an entry alive after it leaves the inventory, so a non-null
    // slot alone proves nothing.
    if (inventory == nullptr ||
        std::find(inventory->slots.begin(), inventory->slots.end(), slot) == inventory->slots.end())
        return;
    // The click sounds only once the checks have passed; a refused press stays silent here.
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayClickButtonSound();
    gear->Equip(slot, false);
}
