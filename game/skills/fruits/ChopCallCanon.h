// The chop power's call canon: the target is stunned, lifted three units and
// shelled where it hangs, bulletCount straight shells fired from either side
// of the caster by turns (the first from the left), spread over stunTime
// seconds; then it drops. A fighter kept on the navigation mesh by its agent
// gives the agent up for the lift and is put back on the mesh at the drop.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/skills/DamageSkill.h"

class ChopCallCanon : public DamageSkill {
    ENG_TYPE(ChopCallCanon, DamageSkill)
public:
    // The target is stunned one second longer, and the shells fall within it.
    float stunTime = 3;
    // The shell (a Chasing).
    eng::Ref<eng::GameObject> chasingSkillTemplate;
    float speed = 18;
    // Seconds a shell stays after its blast.
    float explodeDuration = 0.6f;
    bool isAoe = false;
    bool targetToBody = true;
    float explodeRange = 1.5f;
    int32_t bulletCount = 6;
    SoundManager::Clip callCanonAudio;
    // At the muzzle of each shot, for 2 s.
    eng::Ref<eng::GameObject> shotCanonEffect;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("stunTime", stunTime);
        v("chasingSkillTemplate", chasingSkillTemplate);
        v("speed", speed);
        v("explodeDuration", explodeDuration);
        v("isAoe", isAoe);
        v("targetToBody", targetToBody);
        v("explodeRange", explodeRange);
        v("bulletCount", bulletCount);
        v("callCanonAudio", callCanonAudio);
        v("shotCanonEffect", shotCanonEffect);
    }

    void StartReleaseDamage() override;
    // After `delay` seconds of game time, one shell from the point to the aim.
    eng::Routine SpawnBullet(glm::vec3 spawnPos, glm::vec3 targetPos, float delay);

private:
    void Lift(Entity* victim);
};
