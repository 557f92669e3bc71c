#include "game/player/PlayerExperience.h"

#include "engine/core/Time.h"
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
    SetCurrent(FileLoader::LoadExperience());
}

void PlayerExperience::OnDestroy() {
    if (saveListener != 0) onChange.RemoveListener(saveListener);
    saveListener = 0;
    Experience::OnDestroy();
}

void PlayerExperience::SaveThrottled() {
    const double now = eng::Time::time();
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
