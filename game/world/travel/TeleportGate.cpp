/*
 * Connects an island's harbour to the TeleportManager and picks the boat moored there. Update
 * waits until the manager and the local player's level exist, then calls OnLoadShip once. The
 * trigger methods tell the manager when the player enters or leaves, and the manager shows or
 * hides the map.
 */
#include "game/world/travel/TeleportGate.h"

#include "engine/core/GameObject.h"
#include "game/entities/Level.h"
#include "game/player/Player.h"
#include "game/ui/panels/TeleportUIEntry.h"
#include "game/ui/panels/TeleportUIManager.h"
#include "game/ui/popups/TeleportPopupNewIsland.h"
#include "game/world/travel/TeleportManager.h"

namespace {

// The collider may sit on a child of the player, so the parents are searched; whatever belongs to
// no Player is ignored by both triggers.
bool IsPlayersCollider(const eng::Collider* other) {
    return other != nullptr && other->GetComponentInParent<Player>(true) != nullptr;
}

}  // namespace

void TeleportGate::Start() {
    teleportManager = TeleportManager::Instance.Get();
    Update();
}

// At the first start of play the island starts before the player and the
// manager are made: the boat is chosen once both exist, with the saved level.
void TeleportGate::Update() {
    if (shipLoaded) return;
    if (!teleportManager) teleportManager = TeleportManager::Instance.Get();
    const Player* player = Player::localPlayer.Get();
    const Level* level = player != nullptr ? player->level.Get() : nullptr;
    if (level == nullptr || !teleportManager) return;
    // Set before the boat is chosen, so OnLoadShip gets a single call from here even if it returns
    // early. Levels gained afterwards do not change the boat.
    shipLoaded = true;
    OnLoadShip(level->current);
}

void TeleportGate::OnTriggerEnter(eng::Collider* other) {
    if (!IsPlayersCollider(other)) return;
    if (TeleportManager* manager = teleportManager.Get()) manager->PlayerCome();
}

void TeleportGate::OnTriggerExit(eng::Collider* other) {
    if (!IsPlayersCollider(other)) return;
    if (TeleportManager* manager = teleportManager.Get()) manager->PlayerLeave();
}

// A level equal to a threshold already takes the larger boat: with thresholds 10 and 30, level 9
// gives 0, levels 10 to 29 give 1 and level 30 gives 2.
int TeleportGate::ShipFor(int32_t level, int32_t secondIslandLevel, int32_t fourthIslandLevel) {
    if (level < secondIslandLevel) return 0;
    if (level < fourthIslandLevel) return 1;
    return 2;
}

void TeleportGate::OnLoadShip(int32_t level) {
    // All models are hidden first so that only the chosen one shows. If the data is missing or too
    // short, none is shown.
    for (const eng::Ref<ShipInfo>& ship : shipInfo)
        if (ShipInfo* s = ship.Get()) s->gameObject()->SetActive(false);
    const TeleportManager* manager = teleportManager.Get();
    const TeleportData* data = manager != nullptr ? manager->teleportData.Get() : nullptr;
    // Entries 1 and 3 are read below, so the list needs at least four.
    if (data == nullptr || data->gateData.size() < 4) return;
    const int chosen = ShipFor(level, data->gateData[1].levelUnlock, data->gateData[3].levelUnlock);
    ShipInfo* ship = shipInfo[static_cast<size_t>(chosen)].Get();
    if (ship == nullptr) return;
    ship->gameObject()->SetActive(true);
    // The other two boats leave onBoardPoint as the scene set it.
    if (chosen == 0) onBoardPoint = ship->comeBoardPoint;
    eng::Transform* camera = teleportCamera.Get();
    const eng::Transform* view = ship->camPos.Get();
    if (camera != nullptr && view != nullptr) {
        camera->SetPosition(view->position());
        camera->SetRotation(view->rotation());
    }
}
