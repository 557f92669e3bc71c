/*
 * Fault holds the one rule for both timing fields: loading uses it to log a refusal, and the
 * release uses it again to open no hole. A valid release spawns the hole on the caster, fills in
 * its fields and only then starts its ticking.
 */
#include "game/skills/fruits/DarkBlackHoleSkill.h"

#include <cmath>

#include "game/entities/Entity.h"
#include "game/skills/payloads/DarkBlackHoldObject.h"
#include "game/skills/payloads/PayloadPool.h"

std::string DarkBlackHoleSkill::Fault(float life, float perTime) {
    // Written as a negated comparison so that NaN is refused too; a plain "life < 1" would let it
    // pass.
    if (!(life >= 1)) return "lifeTime is " + PayloadPool::Number(life) + ", below 1";
    if (!(perTime > 0)) return "releaseDamagePerTime is " + PayloadPool::Number(perTime) + ", not above 0";
    return {};
}

void DarkBlackHoleSkill::OnFieldsRead() {
    if (const std::string fault = Fault(lifeTime, releaseDamagePerTime); !fault.empty())
        PayloadPool::LogRefused(*this, fault);
}

void DarkBlackHoleSkill::OnCastingStarted() {
    DamageSkill::OnCastingStarted();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    eng::Transform* body = owner->transform();
    PayloadPool::SpawnFor(castEffectTemplate.Get(), body->position(), body->rotation(), releaseDamageTime,
                          body);
}

void DarkBlackHoleSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr || !Fault(lifeTime, releaseDamagePerTime).empty()) return;
    eng::Transform* body = owner->transform();
    auto* hole =
        PayloadPool::SpawnFor(explodeEffectTemplate.Get(), body->position(), body->rotation(), lifeTime, body)
            .GetComponent<DarkBlackHoldObject>();
    if (hole == nullptr) return;
    hole->caster = owner;
    // The life counts in whole seconds here: 3.5 becomes 3, and 3 / 0.5 makes 6 shares, so each
    // tick carries a sixth of percentDamage.
    hole->damage = percentDamage() / (std::trunc(lifeTime) / releaseDamagePerTime);
    hole->hitPerTime = releaseDamagePerTime;
    hole->hitAllTime = lifeTime;
    hole->range = castRange();
    hole->interactLayer = interactLayer;
    hole->hitAudio = impactAudio;
    hole->StartSendDamage();
}
