/*
 * The shop panel is looked up through the game manager on each call, so a scene without a manager,
 * panel or UIShop component still gets the plain Npc behaviour, and only the opening or closing of
 * the shop is skipped.
 */
#include "game/world/NpcShop.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/GameManager.h"
#include "game/ui/panels/UIShop.h"

UIShop* NpcShop::Shop() {
    const GameManager* game = GameManager::Instance.Get();
    const eng::GameObject* panel = game != nullptr ? game->shopPanel.Get() : nullptr;
    return panel != nullptr ? panel->GetComponent<UIShop>() : nullptr;
}

void NpcShop::Start() {
    Npc::Start();
    JoinLanguageRedraw();
    RenderTranslatedName();
}

void NpcShop::Interact() {
    Npc::Interact();
    if (UIShop* shop = Shop()) shop->Show(shopData);
}

void NpcShop::SetUnInteractable() {
    Npc::SetUnInteractable();
    // A closed shop is left alone: no click, no closing pop, no close event.
    if (UIShop* shop = Shop(); shop != nullptr && shop->IsOpen()) shop->Close();
    RenderTranslatedName();
}
