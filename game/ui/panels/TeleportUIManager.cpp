/*
 * Refreshes the map from the gate list and the local player's level, and passes a chosen island to
 * TeleportManager. OnLoadUI walks the gates in list order, finds each entry by scene name, locks
 * or unlocks it and places the two markers. OnShowUI asks the manager for LoadUI before it
 * switches the panel.
 */
#include "game/ui/panels/TeleportUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/entities/Level.h"
#include "game/player/Player.h"
#include "game/ui/panels/TeleportUIEntry.h"
#include "game/ui/popups/TeleportPopupNewIsland.h"
#include "game/world/travel/TeleportData.h"
#include "game/world/travel/TeleportManager.h"

namespace {

void ShowTeleportPart(eng::Transform* part, bool show) {
    if (part != nullptr) part->gameObject()->SetActive(show);
}

// Copies the point's position once; the marker does not follow it afterwards. With either missing,
// the marker stays where it was.
void PlaceTeleportMarker(eng::Transform* marker, eng::Transform* point) {
    if (marker != nullptr && point != nullptr) marker->SetPosition(point->position());
}

}  // namespace

void TeleportUIManager::OnLoadUI(const TeleportData& data) {
    // OnLoadUI can run many times, and without this flag each run would add another listener to
    // both buttons.
    if (!buttonsBound) {
        buttonsBound = true;
        if (eng::Button* open = btnOpenUI.Get()) open->onClick.AddListener([this] { OnShowUI(true); });
        if (eng::Button* close = btnCloseUI.Get()) close->onClick.AddListener([this] { OnShowUI(false); });
    }
    const Player* player = Player::localPlayer.Get();
    const Level* level = player != nullptr ? player->level.Get() : nullptr;
    // With no player or level yet, the map is drawn as for level 1.
    const int32_t current = level != nullptr ? level->current : 1;
    const std::string active = eng::SceneManager::GetActiveScene().name();
    bool anyLocked = false;
    TeleportUIEntry* previous = nullptr;
    for (size_t i = 0; i < data.gateData.size(); ++i) {
        const GateData& gate = data.gateData[i];
        const auto found = entries.find(gate.sceneName);
        TeleportUIEntry* entry = found != entries.end() ? found->second.Get() : nullptr;
        // A gate without an entry ends the walk, so the entries after it keep their earlier state.
        if (entry == nullptr) {
            eng::Log::Error("TeleportUIManager: the map has no entry for " + gate.sceneName);
            return;
        }
        if (current < gate.levelUnlock) {
            entry->LockMap();
            // Only the first locked gate moves the hint, back to the island before it. With unlock
            // levels 1, 10 and 20 and a player at level 12, the third gate locks and the hint
            // lands on the second. If the very first gate is locked there is no previous entry and
            // the hint stays put.
            if (!anyLocked && previous != nullptr)
                PlaceTeleportMarker(uiHint.Get(), previous->hintPoint.Get());
            anyLocked = true;
        } else {
            entry->UnLockMap();
        }
        // With nothing locked, no gate has placed the hint, so it goes on the last island.
        if (i + 1 == data.gateData.size() && !anyLocked)
            PlaceTeleportMarker(uiHint.Get(), entry->hintPoint.Get());
        if (gate.sceneName == active) PlaceTeleportMarker(uiShip.Get(), entry->shipPoint.Get());
        previous = entry;
    }
}

void TeleportUIManager::OnShowUI(bool show) {
    if (TeleportManager* manager = teleportManager.Get()) manager->LoadUI();
    ShowTeleportPart(uiPanel.Get(), show);
}

void TeleportUIManager::OnBlockUI() {
    ShowTeleportPart(uiBlock.Get(), true);
}

void TeleportUIManager::OnUnBlockUI() {
    ShowTeleportPart(uiBlock.Get(), false);
}

void TeleportUIManager::OnStateBtn(bool show) {
    if (eng::Button* open = btnOpenUI.Get()) open->gameObject()->SetActive(show);
}

void TeleportUIManager::OnClickTeleport(int32_t sceneIndex, const std::string& sceneName) {
    if (TeleportManager* manager = teleportManager.Get()) manager->OnStartTeleport(sceneIndex, sceneName);
    ShowTeleportPart(uiPanel.Get(), false);
}
