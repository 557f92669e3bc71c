/*
 * Loads the saved experience at initialisation, limits it to what the level table can use, and
 * writes it back as it changes. An onChange listener leads to SaveThrottled, where one cooldown
 * covers every change. A change that falls inside the cooldown reaches the save only through a
 * later change, a pause or a quit, and those last two bypass the cooldown.
 */
#include "game/player/PlayerExperience.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Time.h"
#include "game/data/GameConstant.h"
#include "game/entities/Level.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"

void PlayerExperience::InitComponent(bool active) {
    Experience::InitComponent(active);
    // A second initialisation keeps one save listener.
    if (saveListener != 0) onChange.RemoveListener(saveListener);
    eng::Ref<PlayerExperience> self(this);
    saveListener = onChange.AddListener([self] {
        if (PlayerExperience* experience = self.Get()) experience->SaveThrottled();
    });
    SetCurrent(WithinTheLevelTable(FileLoader::LoadExperience()));
}

int64_t PlayerExperience::WithinTheLevelTable(int64_t saved) const {
    const Level* owner = level.Get();
    if (owner == nullptr) return saved;
    // What carries the player from the current level to the cap with the bar full there.
    int64_t most = 0;
    // With current 3 and max 5 this adds ExpForLevel for 3, 4 and 5, stopping early once the sum
    // covers the saved value.
    for (int32_t l = std::max(owner->current, 1); l <= owner->max && most < saved; ++l)
        most = eng::SaturatingAdd(most, ExpForLevel(l));
    // A sum of 0, as when current is above max, gives no usable cap.
    if (saved <= most || most <= 0) return saved;
    eng::Log::Error(
        eng::Format("Save key \"{0}\": {1} is more than the level table holds from level {2}; {3} is used",
                    GameConstant::PLAYER_EXPERIENCE_KEY, saved, owner->current, most));
    return most;
}

void PlayerExperience::OnDestroy() {
    if (saveListener != 0) onChange.RemoveListener(saveListener);
    saveListener = 0;
    Experience::OnDestroy();
}

void PlayerExperience::SaveThrottled() {
    const double now = eng::Time::time();
    // After a save at 10 s the end is 40, so a change at exactly 40 is still skipped.
    if (!(now > saveExperienceCooldownEnd)) return;
    FileSaver::SaveExperience(current());
    saveExperienceCooldownEnd = now + kSaveCooldownSeconds;
}

void PlayerExperience::OnApplicationPause(bool paused) {
    if (paused) FileSaver::SaveExperience(current());
}

void PlayerExperience::OnApplicationQuit() {
    FileSaver::SaveExperience(current());
}

void PlayerExperience::OnKilledEnemy(Entity*) {}
