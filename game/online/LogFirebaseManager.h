// The game's event logger over analytics. It sends "level_up" with the new
// level on every level-up of the local player (joining the player's level
// once both exist) and gives the retention day that the reward panels attach
// to their rewarded-ad events; its saved record keeps the first launch.
// Callers reach it through `Instance`; the checkpoints join it with the
// online services.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Serialize.h"
#include "game/data/LogFirebaseData.h"

class Level;

class LogFirebaseManager : public eng::Behaviour {
    ENG_TYPE(LogFirebaseManager, eng::Behaviour)
public:
    // The first logger created; later ones leave it.
    static inline eng::Ref<LogFirebaseManager> Instance;
    // The saved record, loaded when the logger starts.
    LogFirebaseData data;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void LogLevel(const std::string& level);
    // After `delaySeconds` of real time (0: the next update) sends the
    // checkpoint; index 0 only once per installation (remembered in `data`,
    // saved), any other index every time.
    void LogCheckPoint(int32_t number, int32_t index, float delaySeconds);
    // Arriving on "Island2" to "Island6" is checkpoint 30 to 34, once; other names send nothing.
    void LogCheckPointIsland(const std::string& sceneName);
    // The checkpoint an island scene's arrival sends; 0 for none.
    static int32_t IslandCheckPoint(const std::string& sceneName);
    // Calendar days from the first launch to the network clock's today; never negative.
    int32_t WhatIsDay() const;
    static int32_t DaysBetween(const eng::DateTime& first, const eng::DateTime& now);
    void SaveData() const;

private:
    eng::Ref<Level> playerLevel;
    eng::ListenerId levelListener = 0;
};
