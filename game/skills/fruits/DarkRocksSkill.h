// The dark power's rocks: at the release a burning rock rises round the
// caster for each entry of `hitTime` (a fixed pattern about its centre), and
// each is hurled `hitTime[i]` seconds of real time later at the target where
// it stands then, or, without one, at the aim the cast had at its release.
// Each rock carries an even share of the skill's damage.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/services/SoundManager.h"
#include "game/skills/DamageSkill.h"

class DarkRocksSkill : public DamageSkill {
    ENG_TYPE(DarkRocksSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> rockTemplate;
    float moveSpeed = 15;
    float explodeRange = 1.5f;
    // One rock per entry: its launch delay in seconds.
    std::vector<float> hitTime;
    SoundManager::Clip hitSound;
    // The aim of the cast in progress when its target is gone.
    glm::vec3 targetPos{0};

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("rockTemplate", rockTemplate);
        v("moveSpeed", moveSpeed);
        v("explodeRange", explodeRange);
        v("hitTime", hitTime);
        v("hitSound", hitSound);
    }

    void StartReleaseDamage() override;
    void SpawnBullet(int bulletID);

    // Where rock `index` rises, about the caster's centre.
    static glm::vec3 RockOffset(int index, const glm::vec3& up, const glm::vec3& right);
};
