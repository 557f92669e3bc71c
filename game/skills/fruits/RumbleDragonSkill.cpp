/*
 * Launches the bolt from the left hand through ReleaseFrom, then spawns the flash at castSkillPos.
 * A missing caster, hand or effect template skips the flash but not the ReleaseFrom call.
 */
#include "game/skills/fruits/RumbleDragonSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kCastEffectSeconds = 1.5f;
}  // namespace

void RumbleDragonSkill::StartReleaseDamage() {
    ReleaseFrom(EquipmentPosition::LEFT_HAND);
    const Entity* owner = caster.Get();
    const eng::Transform* hand = castSkillPos.Get();
    if (owner == nullptr || hand == nullptr || !castEffect) return;
    PayloadPool::SpawnFor(castEffect.Get(), hand->position(), owner->transform()->rotation(),
                          kCastEffectSeconds);
}
