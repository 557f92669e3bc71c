/*
 * Keeps the store's answer about free items in a flag refreshed on a timer, so the badge condition
 * only reads that flag.
 */
#include "game/ui/hud/StoreButton.h"

#include "game/gameplay/GameManager.h"
#include "game/ui/panels/UIStore.h"

void StoreButton::Start() {
    NotifyButton::Start();
    InvokeRepeating("Reload", 0, kReloadSeconds);
}

void StoreButton::Reload() {
    UIStore* store = storePanel.Get();
    hasFreeItem = store != nullptr && store->HasFreeItem();
}

void StoreButton::OnClick() {
    NotifyButton::OnClick();
    GameManager* game = GameManager::Instance.Get();
    eng::GameObject* panelObject = game != nullptr ? game->storePanel.Get() : nullptr;
    // The scene's own reference serves only when the manager offers no panel object.
    UIStore* store = panelObject != nullptr ? panelObject->GetComponent<UIStore>() : storePanel.Get();
    if (store != nullptr) store->Show(0, false);
}
