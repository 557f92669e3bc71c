#include "game/skills/payloads/FlameDestroyerExplosion.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

void FlameDestroyerExplosion::SetFireColumnInfo(Entity* newCaster, float newRange, float newDamage, bool aoe,
                                                float newLifeTime, int32_t count, StatusEffectData* effect) {
    caster = newCaster;
    range = newRange;
    damage = newDamage;
    isAoe = aoe;
    lifeTime = newLifeTime;
    releaseDamageCount = count;
    statusEffect = effect;
    triggerEntities.clear();
    // A pooled fireball's patch from its last landing is out until this one lands.
    if (eng::ParticleSystem* flames = explosionEffect.Get()) flames->gameObject()->SetActive(false);
}

void FlameDestroyerExplosion::StartReleaseDame() {
    if (eng::ParticleSystem* flames = explosionEffect.Get()) {
        flames->gameObject()->SetActive(true);
        flames->Play();
    }
    CancelInvoke();
    ticksDone = 0;
    // Refused when its skill loaded; nothing here may divide by it.
    if (releaseDamageCount < 1 || !(lifeTime > 0)) return;
    InvokeRepeating("ReleaseDamage", 0, lifeTime / static_cast<float>(releaseDamageCount),
                    [this] { ReleaseDamage(); });
    Invoke("KillFireColumn", lifeTime, [this] { KillFireColumn(); });
}

void FlameDestroyerExplosion::ReleaseDamage() {
    // A tick due with the end (scheduled first, it would run first) is one too many.
    if (++ticksDone > releaseDamageCount) {
        CancelInvoke("ReleaseDamage");
        return;
    }
    PayloadPool::HitAround(caster.Get(), transform()->position() + glm::vec3(0, 1, 0), range,
                           eng::LayerMask::Everything(), isAoe, triggerEntities,
                           [this](Entity& owner, Entity& victim) {
                               if (Combat* combat = owner.combat.Get())
                                   combat->DealDamageAt(&victim, damage, 0, 0);
                               if (StatusEffectData* effect = statusEffect.Get())
                                   if (StatusEffectHandler* effects = victim.statusEffectHandler.Get())
                                       effects->ApplyEffect(effect);
                           });
}

void FlameDestroyerExplosion::KillFireColumn() {
    if (eng::ParticleSystem* flames = explosionEffect.Get()) flames->Stop();
    CancelInvoke("ReleaseDamage");
}

void FlameDestroyerExplosion::OnDisable() {
    // Named calls fire on inactive objects: one back in the pool burns nothing more.
    CancelInvoke();
}
