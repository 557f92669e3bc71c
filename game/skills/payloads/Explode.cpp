/*
 * Stores the numbers of a blast and deals it around the object. SetExplodeInfo comes first; then
 * one OnExplode plays the particles and reaches Blast at once, the other through a coroutine after
 * a delay. Blast finds the victims and applies damage, freeze and status effect to them. BlastAt
 * goes through the whole order for a template it spawns.
 */
#include "game/skills/payloads/Explode.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "game/entities/Attackables.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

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
    // Without this, an area blast would skip the fighters hit in the object's previous use.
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
    // Caster, sound and numbers are read after the wait, so what counts is what the object holds
    // when the blast comes, not when it was ordered.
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
    ForEachAttackableAround(caster, centre, range, interactLayer, [this](Entity* victim, eng::Collider*) {
        // The list outlasts the blast: with `isAoe` on, a second OnExplode without a new
        // SetExplodeInfo hurts only fighters the first one did not reach.
        const bool alreadyHit =
            std::any_of(triggerEntities.begin(), triggerEntities.end(),
                        [victim](const eng::Ref<Entity>& e) { return e.Get() == victim; });
        if (alreadyHit) return true;
        if (Combat* combat = caster.Get()->combat.Get()) combat->DealDamageAt(victim, damage, 0, 0);
        if (canFreeze) victim->Freeze(freezeTime, freezeChange);
        if (statusEffect)
            if (StatusEffectHandler* effects = victim->statusEffectHandler.Get())
                effects->ApplyEffect(statusEffect.Get());
        // Stops the search at the first victim. It is not listed, so a later single-target blast
        // may hit the same fighter again.
        if (!isAoe) return false;
        triggerEntities.emplace_back(victim);
        return true;
    });
}

void Explode::BlastAt(eng::GameObject* blast, const glm::vec3& at, const glm::quat& rotation, Entity* caster,
                      float range, float damage, bool isAoe, eng::LayerMask interactLayer, float seconds) {
    eng::SpawnHandle spawn = PayloadPool::SpawnFor(blast, at, rotation, seconds);
    // A template without this component still shows its effect for `seconds` but hurts nobody.
    // Blasts made here carry no freeze and no status effect.
    if (Explode* explode = spawn.GetComponent<Explode>()) {
        explode->SetExplodeInfo(caster, range, damage, isAoe, interactLayer, false, 0, 0, nullptr);
        explode->OnExplode();
    }
}
