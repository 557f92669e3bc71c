/*
 * Carries the leap through a chain of tweens: StartReleaseDamage puts the caster above the target,
 * the end of that move calls Drop, and the end of the drop calls Land, which deals the damage. The
 * caster is taken off the navigation mesh before the first move and put back when the drop tween
 * is killed. Each step looks its objects up again, because the skill, caster or target may be gone
 * by then.
 */
#include "game/skills/fruits/LeopardAfterimageAssaultSkill.h"

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/Airborne.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kAssaultHeight = 4;
constexpr float kAssaultHang = 0.25f;
constexpr float kAssaultDrop = 0.15f;
constexpr float kAssaultCastEffectSeconds = 1.5f;
constexpr float kAssaultBlastSeconds = 2;
}  // namespace

void LeopardAfterimageAssaultSkill::OnCastingStarted() {
    DamageSkill::OnCastingStarted();
    if (Entity* owner = caster.Get())
        PayloadPool::SpawnFor(castEffect.Get(), owner->position(), owner->transform()->rotation(),
                              kAssaultCastEffectSeconds);
}

void LeopardAfterimageAssaultSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    triggerEntities.clear();
    Entity* owner = caster.Get();
    if (owner == nullptr || !CheckTarget()) return;
    // A leap of the last cast still under way lands first.
    rise.Kill();
    // Killing the drop runs its OnKill, which lands the caster. This has to come before TakeOff
    // below, or the old leap's landing would undo the new take-off.
    drop.Kill();
    eng::Ref<Entity> target(owner->target.Get());
    const glm::vec3 above = target->position() + glm::vec3(0, kAssaultHeight, 0);
    Airborne::TakeOff(owner);
    eng::Ref<LeopardAfterimageAssaultSkill> self(this);
    // Kept for Drop, which needs a height to fall to even if the target is gone by then.
    const float ground = target->position().y;
    // A move of zero seconds: the caster appears above the target instead of flying up, and the
    // completion call goes straight on to Drop.
    rise = eng::Tweens::Move(owner->transform(), above, 0);
    rise.OnComplete([self, target, ground] {
        if (LeopardAfterimageAssaultSkill* s = self.Get()) s->Drop(target, ground);
    });
}

void LeopardAfterimageAssaultSkill::Drop(const eng::Ref<Entity>& target, float fallbackHeight) {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const float height = target ? target->position().y : fallbackHeight;
    eng::Ref<LeopardAfterimageAssaultSkill> self(this);
    eng::Ref<Entity> flyer(owner);
    // Only the height changes, so the caster comes down where the target stood at the release,
    // even if it has walked off. The hang of 0.25 s and the fall of 0.15 s put the landing about
    // 0.4 s after the release.
    drop = eng::Tweens::MoveY(owner->transform(), height, kAssaultDrop);
    drop.SetDelay(kAssaultHang)
        .SetEase(eng::Ease::Linear)
        .OnComplete([self, target] {
            if (LeopardAfterimageAssaultSkill* s = self.Get()) s->Land(target);
        })
        // Landed or stopped in the air, back on the navigation mesh.
        .OnKill([flyer] { Airborne::Land(flyer.Get()); });
}

void LeopardAfterimageAssaultSkill::Land(const eng::Ref<Entity>& target) {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    PlayAtCaster(impactAudio);
    const glm::vec3 at = target ? target->position() : owner->position();
    PayloadPool::SpawnFor(explodeEffect.Get(), at, owner->transform()->rotation(), kAssaultBlastSeconds);
    ForEachAttackable(transform()->position(), explodeRange, 0, [this](Entity* victim, eng::Collider*) {
        // A fighter with several colliders can come up more than once; the list, emptied at each
        // release, lets it be hurt once per cast.
        if (Holds(triggerEntities, victim)) return true;
        triggerEntities.emplace_back(victim);
        Hit(victim, percentDamage());
        return caster.Get() != nullptr;
    });
}
