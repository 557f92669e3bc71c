/*
 * Writes an island's unlock level, switches its lock and passes travel clicks on to the panel.
 * Start reaches the level through uiManager, its TeleportManager and that manager's TeleportData.
 * The panel then calls LockMap or UnLockMap whenever it reloads.
 */
#include "game/ui/panels/TeleportUIEntry.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/ui/panels/TeleportUIManager.h"
#include "game/ui/popups/TeleportPopupNewIsland.h"
#include "game/world/travel/TeleportData.h"
#include "game/world/travel/TeleportManager.h"

void TeleportUIEntry::Start() {
    if (eng::Button* button = btn.Get()) button->onClick.AddListener([this] { OnClickTeleport(); });
    const TeleportUIManager* panel = uiManager.Get();
    const TeleportManager* manager = panel != nullptr ? panel->teleportManager.Get() : nullptr;
    const TeleportData* data = manager != nullptr ? manager->teleportData.Get() : nullptr;
    eng::Label* label = levelTmp.Get();
    // The range test comes before the cast to size_t, which would turn a negative index into a
    // huge one. On any gap the label keeps its present text.
    if (data == nullptr || label == nullptr || islandIndex < 0 ||
        islandIndex >= static_cast<int32_t>(data->gateData.size()))
        return;
    // A levelUnlock of 10 reads "Lvl 10+".
    label->SetText("Lvl " + std::to_string(data->gateData[static_cast<size_t>(islandIndex)].levelUnlock) +
                   "+");
}

void TeleportUIEntry::LockMap() {
    if (eng::Transform* lock = lockImg.Get()) lock->gameObject()->SetActive(true);
    // The lock image alone would not stop a click, so the button is switched off with it.
    if (eng::Button* button = btn.Get()) button->SetInteractable(false);
}

void TeleportUIEntry::UnLockMap() {
    if (eng::Transform* lock = lockImg.Get()) lock->gameObject()->SetActive(false);
    if (eng::Button* button = btn.Get()) button->SetInteractable(true);
}

void TeleportUIEntry::SetData(const std::string& name) {
    if (eng::Label* label = nameTmp.Get()) label->SetText(name);
}

void TeleportUIEntry::OnClickTeleport() {
    if (sceneIndex == eng::SceneManager::GetActiveScene().buildIndex()) return;
    if (TeleportUIManager* panel = uiManager.Get()) panel->OnClickTeleport(sceneIndex, sceneName);
}
