#include "game/skills/payloads/ProjectileSkill.h"

#include "game/entities/Entity.h"

void ProjectileSkill::OnCastingStarted() {
    DamageSkill::OnCastingStarted();
    Entity* owner = caster.Get();
    // Taken anew at every start, so no cast aims at an earlier cast's target.
    target = CheckTarget() ? owner->target.Get() : nullptr;
    if (target || !skillConfig || !skillConfig->requireTarget) return;
    if (Equipment* gear = owner != nullptr ? owner->equipment.Get() : nullptr) gear->CancelCast(true);
}
