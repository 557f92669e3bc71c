/*
 * Hands the inherited column settings to TornadoSkillObject with a point taken from the caster's
 * position and facing at the release, so no target is needed.
 */
#include "game/skills/fruits/FireColumnSkill.h"

#include "game/entities/Entity.h"
#include "game/skills/payloads/TornadoSkillObject.h"

namespace {
constexpr float kFireColumnAhead = 2;
}  // namespace

void FireColumnSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    const Entity* owner = caster.Get();
    if (owner == nullptr) return;
    TornadoSkillObject::PlaceAt(
        *this, {fireColumnTemplate.Get(), lifeTime, releaseDamageCount, releaseDamageRange, isAoe},
        owner->position() + owner->transform()->forward() * kFireColumnAhead);
}
