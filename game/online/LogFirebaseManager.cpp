#include "game/online/LogFirebaseManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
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

void LogFirebaseManager::LogCheckPoint(int32_t number, int32_t index, float delaySeconds) {
    eng::Ref<LogFirebaseManager> self(this);
    eng::Tweens::DelayedCall(delaySeconds, [self, number, index] {
        LogFirebaseManager* logger = self.Get();
        if (logger == nullptr) return;
        if (index == 0) {
            auto& sent = logger->data.checkpointData;
            if (std::find(sent.begin(), sent.end(), number) != sent.end()) return;
            sent.push_back(number);
        }
        Orvik::Firebase::Analytics::GAManager::Checkpoint(index, number);
        eng::Log::Info(eng::Format("checkpoint_{0}_{1}", index, number));
        if (index == 0) logger->SaveData();
    }).SetOwner(this);
}

int32_t LogFirebaseManager::IslandCheckPoint(const std::string& sceneName) {
    static const char* const kIslands[] = {"Island2", "Island3", "Island4", "Island5", "Island6"};
    for (int32_t i = 0; i < 5; ++i)
        if (sceneName == kIslands[i]) return 30 + i;
    return 0;
}

void LogFirebaseManager::LogCheckPointIsland(const std::string& sceneName) {
    if (const int32_t number = IslandCheckPoint(sceneName); number != 0) LogCheckPoint(number, 0, 0);
}
