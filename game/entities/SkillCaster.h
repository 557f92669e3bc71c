// The casting half of a fighter's equipment: it holds the skill being cast
// and runs its timeline (release, then finish) on the fighter's own life
// clock, so a freeze suspends a cast without ending it. The player casts by
// skill id (the HUD's slot index), with caching while it cannot cast, the
// target search, the refusal of target-bound skills without a target and the
// walk into range; monsters and rival fighters pick a skill by list index
// with NextSkill, check it themselves and cast it. `Equipment` derives from it.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>

#include "game/entities/EntityComponent.h"

class BaseSkill;
class Entity;
class Weapon;

class SkillCaster : public EntityComponent {
    ENG_TYPE(SkillCaster, EntityComponent)
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    eng::Ref<BaseSkill> castingSkill;
    // Computer-driven casts: list index of the chosen skill (−1 none); the
    // player's casts store the cast skill's id here.
    int32_t currentSkill = 0;
    // Skill id the player's per-frame step casts later; −1 none.
    int32_t cacheSkill = -1;
    // Life-clock seconds.
    double castTimeEnd = 0;
    double releaseDamageTimeEnd = 0;
    // The player walks toward the target to cast cacheSkill.
    bool castSkillWhenCloser = false;

    template <class V>
    void Visit(V& v) {
        EntityComponent::Visit(v);
    }

    void Update() override;

    // The fighter that owns this equipment.
    virtual Entity* casterEntity() const;
    // The weapon whose skills are cast; none without one.
    virtual Weapon* weaponInUse() const;

    // The player's path: `id` is a skill id of the weapon in use.
    void CastSkill(int32_t id);
    // The computer-driven path: the skill at list index currentSkill.
    void CastSkill();
    virtual void CancelCast(bool noCooldown);
    void FinishSkill();
    void ApplyDamage();
    void UpdateSkillCasting();

    bool IsUnUseableState() const;
    // A channelled skill with this id is running (a second tap cancels it).
    bool CheckDeactiveSkillAction(int32_t id) const;
    bool CastCheckSelf(BaseSkill* skill) const;
    bool CastCheckTarget(BaseSkill* skill) const;
    bool CastCheckDistance(BaseSkill* skill, const glm::vec3& position) const;
    bool CastCheckDistance(const glm::vec3& position) const;
    BaseSkill* GetCurrentSkill() const;
    float CastTimeRemaining() const;
    bool allowMoving() const;
    void LockAllSkill(int32_t activeSkillId, bool locked);
    // The nearest monster within scanRange that the owner may attack.
    virtual Entity* FindTarget(float scanRange);
    // List index of the skill a computer-driven fighter should use next; 0 when none fits.
    int32_t NextSkill() const;

    // The scan range of the player's target search for a skill.
    static float TargetScanRange(const BaseSkill& skill);

private:
    double LifeClock() const;
    // Schedules the cast that OnCastingStarted just began, unless the skill cancelled itself.
    void Schedule();
    void Refuse(BaseSkill* skill);
};
