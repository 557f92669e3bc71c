// The player's experience, saved as "PlayerExpericence": loaded when the
// player's parts initialise, saved on change at most once per 30 s, and in
// full when the application pauses or quits (a pause may be the last thing a
// phone tells the game).
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "game/entities/Experience.h"

class Entity;

class PlayerExperience : public Experience {
    ENG_TYPE(PlayerExperience, Experience)
public:
    static constexpr double kSaveCooldownSeconds = 30;

    // Frame-clock seconds.
    double saveExperienceCooldownEnd = 0;

    template <class V>
    void Visit(V& v) {
        Experience::Visit(v);
    }

    void InitComponent(bool active) override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // A kill listener; experience for kills comes through GetExperience.
    void OnKilledEnemy(Entity* victim);

    // A saved value more than the level table can use (the whole way from
    // the current level to the cap) is cut down to that, with a line naming
    // the key; without a level table it is taken as saved.
    int64_t WithinTheLevelTable(int64_t saved) const;

private:
    void SaveThrottled();

    eng::ListenerId saveListener = 0;
};
