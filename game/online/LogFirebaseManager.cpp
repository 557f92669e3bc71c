#include "game/online/LogFirebaseManager.h"

#include "game/entities/Entity.h"
#include "game/player/Player.h"
#include "game/services/GAManager.h"

void LogFirebaseManager::Update() {
    if (playerLevel) return;
    Player* player = Player::localPlayer.Get();
    Level* level = player ? player->level.Get() : nullptr;
    if (level == nullptr) return;
    playerLevel = level;
    eng::Ref<Level> joined(level);
    levelListener = level->onLevelUp.AddListener([joined] {
        // The event comes after the level has grown: the new level is sent.
        if (const Level* l = joined.Get()) LogLevel(std::to_string(l->current));
    });
}

void LogFirebaseManager::OnDestroy() {
    if (Level* level = playerLevel.Get()) level->onLevelUp.RemoveListener(levelListener);
}

void LogFirebaseManager::LogLevel(const std::string& level) {
    Orvik::Firebase::Analytics::GAManager::LogEvent("level_up", "level", level);
}
