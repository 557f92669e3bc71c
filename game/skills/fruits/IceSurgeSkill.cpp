/*
 * Spawns the ice object with its damage switched off and clears what an earlier use left, then a
 * coroutine switches the damage on after effectDelay while the pool takes the object back after
 * lifeTime.
 */
#include "game/skills/fruits/IceSurgeSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/IceSurgeObject.h"
#include "game/skills/payloads/PayloadPool.h"

void IceSurgeSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    eng::SpawnHandle spawn =
        PayloadPool::Spawn(iceEffect.Get(), owner->position(), owner->transform()->rotation());
    auto* surge = spawn.GetComponent<IceSurgeObject>();
    if (surge == nullptr) return;
    surge->startReleaseDame = false;
    surge->caster = owner;
    surge->damage = percentDamage();
    surge->triggerEntities.clear();
    if (eng::ParticleSystem* frost = surge->effect.Get()) frost->Play();
    StartCoroutine(DelayReleaseDame(spawn, effectDelay));
    PayloadPool::ReturnAfter(spawn.gameObject(), lifeTime);
}

eng::Routine IceSurgeSkill::DelayReleaseDame(eng::SpawnHandle spawn, float seconds) {
    co_await eng::Seconds(seconds);
    // With a lifeTime shorter than effectDelay the object is already back in the pool here, so
    // neither the damage nor the sound starts.
    if (!spawn.IsOut()) co_return;
    if (auto* surge = spawn.GetComponent<IceSurgeObject>()) surge->startReleaseDame = true;
    PlayAtCaster(impactAudio);
}
