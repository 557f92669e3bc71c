#include "game/online/LogFirebaseManager.h"

#include <algorithm>

#include "game/entities/Entity.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/player/Player.h"
#include "game/services/GAManager.h"
#include "game/services/WorldTimeAPI.h"

void LogFirebaseManager::Awake() {
    if (!Instance) Instance = this;
}

// A record never saved would be made afresh, with a new first day, at every
// launch until some checkpoint saved it; saving it now keeps the first day.
void LogFirebaseManager::Start() {
    const bool saved = FileLoader::HasLogFirebaseData();
    data = FileLoader::LoadLogFirebaseData();
    if (!saved) SaveData();
}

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
    if (Instance.Get() == this) Instance = nullptr;
}

void LogFirebaseManager::LogLevel(const std::string& level) {
    Orvik::Firebase::Analytics::GAManager::LogEvent("level_up", "level", level);
}

// Whole calendar days, so a first start on the 28th is day 6 on the 3rd of
// the next month; a network date before the first start (a device clock set
// ahead at the first launch) counts as day 0.
int32_t LogFirebaseManager::DaysBetween(const eng::DateTime& first, const eng::DateTime& now) {
    const int64_t days = (now.Date() - first.Date()).Ticks() / eng::TimeSpan::kTicksPerDay;
    return static_cast<int32_t>(std::clamp<int64_t>(days, 0, INT32_MAX));
}

int32_t LogFirebaseManager::WhatIsDay() const {
    return DaysBetween(data.loginAppFirstTime, WorldTimeAPI::GetCurrentDateTime());
}

void LogFirebaseManager::SaveData() const {
    FileSaver::SaveLogFirebaseData(&data);
}
