#include "game/skills/payloads/HeavySandExplode.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

void HeavySandExplode::HeavySandExplodeInfo(Entity* newCaster, float newRange, float newDamage, bool aoe,
                                            float newLifeTime, int32_t count, SoundManager::Clip clip) {
    caster = newCaster;
    range = newRange;
    damage = newDamage;
    isAoe = aoe;
    lifeTime = newLifeTime;
    releaseDamageCount = count;
    impactAudio = std::move(clip);
    triggerEntities.clear();
}

void HeavySandExplode::StartReleaseDame() {
    if (const Entity* owner = caster.Get()) PayloadPool::PlaySound(impactAudio, owner->transform());
    if (eng::ParticleSystem* sand = explosionEffect.Get()) sand->Play();
    CancelInvoke();
    ticksDone = 0;
    // Refused when its skill loaded; nothing here may divide by it.
    if (releaseDamageCount < 1 || !(lifeTime > 0)) {
        KillHeavySandExplode();
        return;
    }
    InvokeRepeating("ReleaseDamage", 0, lifeTime / static_cast<float>(releaseDamageCount),
                    [this] { ReleaseDamage(); });
    Invoke("KillHeavySandExplode", lifeTime, [this] { KillHeavySandExplode(); });
}

void HeavySandExplode::ReleaseDamage() {
    // The repeating call, made first, runs before the end due with it: that tick is one too many.
    if (++ticksDone > releaseDamageCount) {
        CancelInvoke("ReleaseDamage");
        return;
    }
    PayloadPool::HitAround(caster.Get(), transform()->position() + glm::vec3(0, 1, 0), range,
                           eng::LayerMask::Everything(), isAoe, triggerEntities,
                           [this](Entity& attacker, Entity& victim) {
                               if (Combat* combat = attacker.combat.Get())
                                   combat->DealDamageAt(&victim, damage, 0, 0);
                           });
}

void HeavySandExplode::KillHeavySandExplode() {
    if (eng::ParticleSystem* sand = explosionEffect.Get()) sand->Stop();
    CancelInvoke("ReleaseDamage");
    PayloadPool::Return(gameObject());
}

void HeavySandExplode::OnDisable() {
    // Named calls fire on inactive objects: one back in the pool hurts nothing more.
    CancelInvoke();
}
