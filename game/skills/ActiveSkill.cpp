/*
 * Runs a channelled cast: the start locks the other skills, updates drain mana, and finishing or
 * cancelling both pass through EndActivity, which releases the lock.
 */
#include "game/skills/ActiveSkill.h"

#include "engine/core/Time.h"
#include "game/entities/Entity.h"

float ActiveSkill::Cooldown() {
    const float origin = skillConfig ? skillConfig->coolDown : 0.0f;
    Entity* owner = caster.Get();
    // Without a caster no reduction applies, and a negative configured value becomes 0.
    return owner ? owner->GetSkillCooldown(origin) : std::max(origin, 0.0f);
}

void ActiveSkill::OnCastingStarted() {
    BaseSkill::OnCastingStarted();
    isActive = true;
    if (Entity* owner = caster.Get())
        if (Equipment* equipment = owner->equipment.Get()) equipment->LockAllSkill(skillId, true);
}

void ActiveSkill::OnUpdateCasting() {
    const double now = eng::Time::time();
    if (!(now > nextReduceManaTime)) return;
    // Counted from now, so a slow frame causes one drain, not several: at rate 1, a drain at 10.3
    // allows the next after 11.3.
    nextReduceManaTime = now + manaReduceRate;
    Entity* owner = caster.Get();
    Mana* mana = owner ? owner->mana.Get() : nullptr;
    if (mana == nullptr) return;
    mana->SetCurrent(mana->current() - (skillConfig ? skillConfig->manaCost : 0));
    // False means the cooldown is still charged when mana runs out.
    if (mana->current() == 0)
        if (Equipment* equipment = owner->equipment.Get()) equipment->CancelCast(false);
}

void ActiveSkill::OnFinishCast() {
    BaseSkill::OnFinishCast();
    EndActivity(true);
}

void ActiveSkill::OnCancelCast(bool noCooldown) {
    BaseSkill::OnCancelCast(noCooldown);
    // A cast that never took place charges no cooldown.
    EndActivity(!noCooldown);
}

void ActiveSkill::EndActivity(bool startCooldown) {
    isActive = false;
    if (startCooldown) coolDownEnd = eng::Time::time() + Cooldown();
    // Must use the same skillId as the lock in OnCastingStarted.
    if (Entity* owner = caster.Get())
        if (Equipment* equipment = owner->equipment.Get()) equipment->LockAllSkill(skillId, false);
}
