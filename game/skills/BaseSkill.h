// Base of every skill, the normal attack included: a component on a weapon's
// model object, one per attack, in the order of the HUD's skill slots. It
// holds the skill's tuning, cooldown and lock state, and the cast protocol
// that the caster's equipment drives: InitSkill when the weapon loads its
// skills, then per cast OnCastingStarted once, OnUpdateCasting every frame,
// StartReleaseDamage at most once, and OnFinishCast or OnCancelCast at the end.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Sprite.h"
#include "game/data/LanguageantIndex.h"
#include "game/data/SkillConfig.h"
#include "game/services/SoundManager.h"

class Entity;
class Weapon;

class BaseSkill : public eng::Behaviour {
    ENG_TYPE(BaseSkill, eng::Behaviour)
public:
    eng::Ref<Entity> caster;
    eng::Ref<Weapon> weapon;
    // Position of the skill within its weapon; 0 is the normal attack.
    int32_t skillId = 0;
    // The tuning; its levelUnlock is the weapon mastery level that unlocks the skill.
    eng::Ref<SkillConfig> skillConfig;
    std::string skillName;
    // Seconds of the cast animation at speed 1.
    float animTime = 1;
    // Seconds from the start to the normal end; a normal attack sets it at each start.
    float castTime = 1;
    // Seconds from the start to the release; for a normal attack a fraction of castTime.
    float releaseDamageTime = 0;
    float activeTrailTime = 0;
    bool isNormalAttack = false;
    bool cancelCastIfTargetDied = false;
    bool canMoveWhenCastSkill = false;
    SoundManager::Clip startCastAudio;
    SoundManager::Clip castAudio;
    SoundManager::Clip finishCastAudio;
    SoundManager::Clip impactAudio;
    LanguageantIndex localizationSkillName = LanguageantIndex::loading;
    eng::Ref<eng::Sprite> icon;
    // Frame-clock second at which the cooldown ends.
    double coolDownEnd = 0;
    // Set while another skill of the weapon runs as a channelled skill.
    bool isLocking = false;
    // A channelled skill is running, or a status-effect skill's bonuses are on.
    bool isActive = false;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("skillId", skillId);
        v("skillConfig", skillConfig);
        v("skillName", skillName);
        v("animTime", animTime);
        v("castTime", castTime);
        v("releaseDamageTime", releaseDamageTime);
        v("activeTrailTime", activeTrailTime);
        v("isNormalAttack", isNormalAttack);
        v("cancelCastIfTargetDied", cancelCastIfTargetDied);
        v("canMoveWhenCastSkill", canMoveWhenCastSkill);
        v("startCastAudio", startCastAudio);
        v("castAudio", castAudio);
        v("finishCastAudio", finishCastAudio);
        v("impactAudio", impactAudio);
        v("localizationSkillName", localizationSkillName);
        v("icon", icon);
    }

    virtual void InitSkill(Entity* caster, Weapon* weapon);
    // The cooldown a cast starts: the caster's reduced coolDown plus castTime.
    virtual float Cooldown();
    virtual void OnCastingStarted();
    virtual void StartReleaseDamage();
    virtual void OnFinishCast();
    virtual void OnUpdateCasting();
    // Also called on a skill that was refused before it started (noCooldown
    // true), so it touches only what a cast created.
    virtual void OnCancelCast(bool noCooldown);

    bool IsReady() const;
    float remainingCoolDown() const;
    // Horizontal distance to the destination strictly below the cast range.
    bool CheckDistance(const glm::vec3& destination) const;
    // Enough mana (else the "not enough mana" notice, when the caster is the
    // player), ready, and the caster alive.
    bool CheckSelf() const;
    bool CheckTarget() const;

    // Plays a clip at the caster, when both are set.
    void PlayAtCaster(const SoundManager::Clip& clip) const;

protected:
    // Waits one frame, then switches the caster's navigation agent on or off.
    eng::Routine ActiveNavmeshAgent(bool enable);

    float coolDown() const;
    float castRange() const;
    float percentDamage() const;
};
