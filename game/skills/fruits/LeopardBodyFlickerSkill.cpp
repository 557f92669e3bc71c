/*
 * Moves the caster behind its target at the release and schedules the whole run of punches there
 * and then. Light punches go through SendHit and the last one through SendMainHit; both end in
 * Punch, which shows the effect, deals the damage and plays the sounds. Punch looks up the caster
 * and its current target at the moment of the blow, so nobody is hurt if the target is gone.
 */
#include "game/skills/fruits/LeopardBodyFlickerSkill.h"

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kFlickerBehind = 1.5f;
constexpr float kFlickerStunTime = 0.75f;
constexpr float kFlickerEffectSeconds = 1.5f;
}  // namespace

void LeopardBodyFlickerSkill::OnCastingStarted() {
    DamageSkill::OnCastingStarted();
    if (Entity* owner = caster.Get())
        PayloadPool::SpawnFor(castEffectTemplate.Get(), owner->position(), owner->transform()->rotation(),
                              kFlickerEffectSeconds);
}

void LeopardBodyFlickerSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    Movement* movement = owner ? owner->movement.Get() : nullptr;
    if (movement == nullptr || !CheckTarget()) return;
    const Entity* target = owner->target.Get();
    // A target at the origin facing +z puts the caster at z = -1.5, looking at its back.
    const glm::vec3 behind = target->position() - target->transform()->forward() * kFlickerBehind;
    movement->Warp(behind);
    // Has to follow the warp, as the facing is worked out from the place the caster now stands.
    owner->transform()->LookAt(target->position());
    eng::Ref<LeopardBodyFlickerSkill> self(this);
    // The light punches split half the damage: at a percentDamage() of 100, five of them deal 10
    // each and the main punch 50. An empty list has no share to work out and leaves only the main
    // punch.
    const float share =
        releaseHitTime.empty() ? 0 : percentDamage() * 0.5f / static_cast<float>(releaseHitTime.size());
    // Even indices use the right hand, so the first punch comes from the right. The share is fixed
    // here, while the main punch reads percentDamage() when it lands.
    for (size_t k = 0; k < releaseHitTime.size(); ++k)
        eng::Tweens::DelayedCall(releaseHitTime[k], [self, right = k % 2 == 0, share] {
            if (LeopardBodyFlickerSkill* s = self.Get()) s->SendHit(right, share);
        });
    eng::Tweens::DelayedCall(mainHitTime, [self] {
        if (LeopardBodyFlickerSkill* s = self.Get()) s->SendMainHit();
    });
}

void LeopardBodyFlickerSkill::SendHit(bool whatIsHand, float damage) {
    Punch(hitEffectTemplate.Get(), whatIsHand ? EquipmentPosition::RIGHT_HAND : EquipmentPosition::LEFT_HAND,
          damage, true);
}

void LeopardBodyFlickerSkill::SendMainHit() {
    Punch(mainHitEffectTemplate.Get(), EquipmentPosition::LEFT_HAND, percentDamage() * 0.5f, false);
    PlayAt(mainHitAudio, 1);
}

void LeopardBodyFlickerSkill::Punch(eng::GameObject* effect, EquipmentPosition hand, float damage,
                                    bool light) {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const eng::Transform* body = owner->transform();
    // The effect appears one unit ahead of the hand, along the caster's facing.
    PayloadPool::SpawnFor(effect, PayloadPool::AnchorPoint(*owner, hand) + body->forward(), body->rotation(),
                          kFlickerEffectSeconds);
    if (light) PlayAt(impactAudio, 0.5f);
    // The target is read afresh for each punch, and no distance is checked: a target that has
    // moved away is still hit.
    if (Entity* target = owner->target.Get()) Hit(target, damage, 1, kFlickerStunTime);
    PlayAt(impactAudio, 1);
}

void LeopardBodyFlickerSkill::PlayAt(const SoundManager::Clip& clip, float volume) const {
    const Entity* owner = caster.Get();
    if (!clip || owner == nullptr) return;
    if (SoundManager* sound = SoundManager::Instance.Get())
        sound->PlayEntitySound(clip, volume, owner->transform());
}
