/*
 * The release spawns all the bombs at once, hanging above random points with their particles
 * paused, and gives each a falling tween whose delay staggers the starts. A bomb's callbacks share
 * one Fall record, and both contact and the end of the fall lead to explodeOf, which blasts once
 * and returns the bomb to the pool. The callbacks hold copies of all they need and never touch the
 * skill.
 */
#include "game/skills/fruits/ChopFury.h"

#include <algorithm>
#include <memory>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/Explode.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kFuryDropHeight = 10;
constexpr float kFuryFallExtra = 20;
// Bombs land this far ahead of their drop point.
constexpr float kFuryAhead = 6;
constexpr float kFuryContactRadius = 1.5f;

// Looks the particles up afresh through the handle. The result is null when the bomb has no
// transform, no child or no particle system on its first child, so callers must check it.
eng::ParticleSystem* FuryParticles(const eng::SpawnHandle& bomb) {
    const eng::Transform* tf = bomb.transform();
    if (tf == nullptr || tf->childCount() == 0) return nullptr;
    return tf->GetChild(0)->gameObject()->GetComponent<eng::ParticleSystem>();
}
}  // namespace

void ChopFury::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    // A count below one stops here, which also keeps the divisions by bombCount valid.
    if (owner == nullptr || bombCount < 1) return;
    const glm::vec3 origin = transform()->position();
    const glm::vec3 ahead = transform()->forward() * kFuryAhead;
    // Only the duration uses kFuryFallExtra; the drop itself is kFuryDropHeight. At height 0 and
    // speed 20 the fall takes 1 s for 10 units down. A weapon 20 or more below zero gives 0, not a
    // negative time.
    const float fall = speed > 0 ? std::max(0.0f, origin.y + kFuryFallExtra) / speed : 0.0f;
    const float range = castRange();
    // What a blast needs, taken now: the skill may be gone when a late bomb lands.
    struct Fall {
        eng::SpawnHandle bomb;
        bool exploded = false;
    };
    eng::Ref<Entity> who(owner);
    eng::Ref<eng::GameObject> blast = bombExplode;
    const float damage = percentDamage() / static_cast<float>(bombCount);
    const float blastRange = explodeRange, seconds = explodeDuration;
    const bool aoe = isAoe;
    const eng::LayerMask hurts = interactLayer, touches = triggerLayer;
    const SoundManager::Clip startSound = callCanonAudio, contactSound = impactAudio;
    auto explodeOf = [who, blast, damage, blastRange, seconds, aoe, hurts](Fall& f) {
        // Whichever of contact and landing comes second finds the flag set and does nothing.
        if (f.exploded) return;
        f.exploded = true;
        // Without a caster there is no blast, but the bomb still goes back to the pool.
        if (const eng::Transform* tf = f.bomb.transform())
            if (Entity* o = who.Get())
                Explode::BlastAt(blast.Get(), tf->position(), o->transform()->rotation(), o, blastRange,
                                 damage, aoe, hurts, seconds);
        PayloadPool::Return(f.bomb);
    };
    for (int32_t i = 0; i < bombCount; ++i) {
        // The two axes are drawn separately, so the drop points fill a square, not a circle: with
        // range 5 a corner lies about 7 units away.
        const float dx = eng::Random::Range(-range, range);
        const float dz = eng::Random::Range(-range, range);
        // Shared because the callbacks outlive this loop and must see the same exploded flag;
        // separate copies would allow a second blast.
        auto f = std::make_shared<Fall>();
        f->bomb = PayloadPool::Spawn(skyThunderTemplate.Get(),
                                     {origin.x + dx, origin.y + kFuryDropHeight, origin.z + dz},
                                     owner->transform()->rotation());
        eng::Transform* tf = f->bomb.transform();
        if (tf == nullptr) continue;
        if (eng::ParticleSystem* ps = FuryParticles(f->bomb)) ps->Pause();
        const glm::vec3 land = glm::vec3(origin.x + dx, origin.y, origin.z + dz) + ahead;
        // Six bombs over 1 s start a sixth of a second apart, the first at once and the last at
        // about 0.83 s.
        eng::TweenHandle move =
            eng::Tweens::Move(tf, land, fall)
                .SetEase(eng::Ease::Linear)
                .SetDelay(furyTime / static_cast<float>(bombCount) * static_cast<float>(i));
        move.OnStart([who, f, startSound] {
                if (const Entity* o = who.Get()) PayloadPool::PlaySound(startSound, o->transform());
                if (eng::ParticleSystem* ps = FuryParticles(f->bomb)) ps->Play(false);
            })
            .OnUpdate([who, f, touches, contactSound, explodeOf, move]() mutable {
                const eng::Transform* at = f->bomb.transform();
                if (f->exploded || at == nullptr) return;
                if (eng::Physics::OverlapSphere(at->position(), kFuryContactRadius, touches).empty()) return;
                if (const Entity* o = who.Get()) PayloadPool::PlaySound(contactSound, o->transform());
                explodeOf(*f);
                // The bomb is already back in the pool, so its tween must stop before it moves the
                // bomb's next use.
                move.Kill();
            })
            .OnComplete([f, explodeOf] { explodeOf(*f); });
    }
}
