/*
 * The release places a spiral above the target's current position, hands it the pull settings and
 * damage, and starts it last, once its fields are set. The interval check is shared with loading,
 * which only logs the refusal.
 */
#include "game/skills/fruits/DarkBlackSpiralSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/DarkBlackSpiralObject.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kSpiralAboveTarget = 3;
// NaN fails this comparison as well, so it is refused like zero.
bool SpiralPullsInTime(float suckPerTime) {
    return suckPerTime > 0;
}
}  // namespace

void DarkBlackSpiralSkill::OnFieldsRead() {
    if (!SpiralPullsInTime(suckPerTime))
        PayloadPool::LogRefused(*this,
                                "suckPerTime is " + PayloadPool::Number(suckPerTime) + ", not above 0");
}

void DarkBlackSpiralSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    const Entity* aimed = owner != nullptr ? owner->target.Get() : nullptr;
    // A missing caster also leaves aimed null, so owner can be used freely below.
    if (aimed == nullptr || !SpiralPullsInTime(suckPerTime)) return;
    auto* spiral =
        PayloadPool::Spawn(suckTemplate.Get(), aimed->position() + glm::vec3(0, kSpiralAboveTarget, 0),
                           owner->transform()->rotation())
            .GetComponent<DarkBlackSpiralObject>();
    if (spiral == nullptr) return;
    spiral->caster = owner;
    // Undivided, since the damage falls in a single burst.
    spiral->damage = percentDamage();
    spiral->range = suckRange;
    spiral->suckPerTime = suckPerTime;
    spiral->suckAllTime = suckAllTime;
    spiral->suckSpeed = suckSpeed;
    spiral->interactLayer = interactLayer;
    spiral->suckAudio = suckAudio;
    spiral->impactAudio = impactAudio;
    spiral->StartSuck();
}
