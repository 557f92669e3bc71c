#include "game/world/NpcShop.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/GameManager.h"

void NpcShop::Interact() {
    Npc::Interact();
    GameManager* game = GameManager::Instance.Get();
    if (eng::GameObject* shop = game ? game->shopPanel.Get() : nullptr) shop->SetActive(true);
}
