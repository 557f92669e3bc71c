#include "game/skills/payloads/Explode.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/entities/Entity.h"

void Explode::SetExplodeInfo(Entity* newCaster, float newRange, float newDamage, bool aoe,
                             eng::LayerMask layers, bool freeze, float newFreezeTime, float newFreezeChance,
                             StatusEffectData* effect) {
    caster = newCaster;
    range = newRange;
    damage = newDamage;
    isAoe = aoe;
    interactLayer = layers;
    canFreeze = freeze;
    freezeTime = newFreezeTime;
    freezeChange = newFreezeChance;
    statusEffect = effect;
    triggerEntities.clear();
}

void Explode::OnExplode() {
    Entity* owner = caster.Get();
    if (explodeAudio && owner != nullptr)
        if (SoundManager* sound = SoundManager::Instance.Get())
            sound->PlayEntitySound(explodeAudio, 1, owner->transform());
    PlayParticles();
    Blast();
}

void Explode::OnExplode(float delay) {
    PlayParticles();
    StartCoroutine(BlastAfter(delay));
}

eng::Routine Explode::BlastAfter(float delay) {
    co_await eng::Seconds(delay);
    Entity* owner = caster.Get();
    if (explodeAudio && owner != nullptr)
        if (SoundManager* sound = SoundManager::Instance.Get())
            sound->PlayEntitySound(explodeAudio, 1, owner->transform());
    Blast();
}

void Explode::PlayParticles() {
    for (const eng::Ref<eng::ParticleSystem>& ref : explodeEffect)
        if (eng::ParticleSystem* particles = ref.Get()) particles->Play();
}

void Explode::Blast() {
    const glm::vec3 centre = transform()->position() + glm::vec3(0, 1, 0);
    // Held by handle: a hit may kill, and a death may take colliders with it.
    std::vector<eng::Ref<eng::Collider>> found;
    for (eng::Collider* c : eng::Physics::OverlapSphere(centre, range, interactLayer)) found.emplace_back(c);
    for (const eng::Ref<eng::Collider>& ref : found) {
        Entity* owner = caster.Get();
        eng::Collider* collider = ref.Get();
        if (owner == nullptr) return;
        if (collider == nullptr) continue;
        Entity* victim = collider->GetComponentInParent<Entity>();
        if (victim == nullptr || !owner->CanAttack(victim)) continue;
        const bool alreadyHit =
            std::any_of(triggerEntities.begin(), triggerEntities.end(),
                        [victim](const eng::Ref<Entity>& e) { return e.Get() == victim; });
        if (alreadyHit) continue;
        if (Combat* combat = owner->combat.Get()) combat->DealDamageAt(victim, damage, 0, 0);
        if (canFreeze) victim->Freeze(freezeTime, freezeChange);
        if (statusEffect)
            if (StatusEffectHandler* effects = victim->statusEffectHandler.Get())
                effects->ApplyEffect(statusEffect.Get());
        if (!isAoe) return;
        triggerEntities.emplace_back(victim);
    }
}
