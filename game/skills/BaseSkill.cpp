/*
 * Implements the common life of a cast: the questions asked beforehand, the charges and animation
 * at its start, and the clean-up at its end. CheckSelf joins mana, IsReady and the caster's life
 * into one answer, but OnCastingStarted repeats none of those tests, so they have to be asked
 * first. Finishing and cancelling both go through ResetCastAnimation, which undoes the animator
 * values set at the start. Tuning is read through the small accessors at the end, which give 0
 * when the skill has no config.
 */
#include "game/skills/BaseSkill.h"

#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/entities/Entity.h"
#include "game/entities/monsters/Monster.h"
#include "game/framework/Utils.h"
#include "game/items/Weapon.h"
#include "game/player/Player.h"
#include "game/services/LanguageManager.h"
#include "game/skills/ActiveSkill.h"
#include "game/ui/hud/IngameNotification.h"

namespace {
// Parameters every cast sets and every end resets.
void ResetCastAnimation(Entity* caster) {
    if (caster == nullptr || !caster->animator) return;
    caster->animator->SetFloat("AttackSpeed", 1);
    caster->animator->SetBool("Casting", false);
    // Back to -1 rather than 0, because 0 is the normal attack's skillId.
    caster->animator->SetInteger("SkillId", -1);
}
}  // namespace

void BaseSkill::InitSkill(Entity* newCaster, Weapon* newWeapon) {
    caster = newCaster;
    weapon = newWeapon;
}

// The cooldown runs from the start of the cast, so castTime is added to keep the tuned wait after
// a normal end: 5 s unreduced with a 1 s cast ends 6 s after the start. Without a caster a
// negative coolDown counts as 0.
float BaseSkill::Cooldown() {
    Entity* owner = caster.Get();
    const float reduced = owner ? owner->GetSkillCooldown(coolDown()) : std::max(coolDown(), 0.0f);
    return reduced + castTime;
}

float BaseSkill::remainingCoolDown() const {
    const double now = eng::Time::time();
    return now < coolDownEnd ? static_cast<float>(coolDownEnd - now) : 0.0f;
}

// Mastery and isLocking bind everyone except monsters, who wait for the cooldown alone. A missing
// weapon or mastery level counts as mastery 0, which still passes a skill with levelUnlock 0.
bool BaseSkill::IsReady() const {
    const bool monster = dynamic_cast<const Monster*>(caster.Get()) != nullptr;
    if (!monster) {
        const Weapon* w = weapon.Get();
        const int32_t mastery = (w && w->masteryLevel) ? w->masteryLevel->current : 0;
        const int32_t unlock = skillConfig ? skillConfig->levelUnlock : 0;
        if (mastery < unlock || isLocking) return false;
    }
    // The exact comparison works because remainingCoolDown returns a literal 0 once the end is
    // reached.
    return remainingCoolDown() == 0;
}

bool BaseSkill::CheckDistance(const glm::vec3& destination) const {
    const Entity* owner = caster.Get();
    if (owner == nullptr) return false;
    return Utils::DistanceFromTo(owner->position(), destination) < castRange();
}

bool BaseSkill::CheckSelf() const {
    Entity* owner = caster.Get();
    // A caster without mana counts as having 0, so it can still cast a skill that costs nothing.
    const int32_t mana = (owner && owner->mana) ? owner->mana->current() : 0;
    const int32_t cost = skillConfig ? skillConfig->manaCost : 0;
    if (mana >= cost) return IsReady() && owner != nullptr && owner->alive();
    // Only the player's own casts tell the player; a monster or a rival
    // fighter choosing its next skill must not raise the player's notice.
    if (dynamic_cast<Player*>(owner) != nullptr)
        if (IngameNotification* notice = IngameNotification::Instance.Get())
            notice->PushNotification(LanguageManager::Translate(LanguageantIndex::not_enough_mana));
    return false;
}

bool BaseSkill::CheckTarget() const {
    const Entity* owner = caster.Get();
    if (owner == nullptr) return false;
    const Entity* target = owner->target.Get();
    return target != nullptr && target->alive();
}

void BaseSkill::OnCastingStarted() {
    Entity* owner = caster.Get();
    const bool isPlayer = dynamic_cast<Player*>(owner) != nullptr;
    // An ActiveSkill is neither charged nor put on cooldown here, and neither is a caster other
    // than the player.
    if (isPlayer && dynamic_cast<ActiveSkill*>(this) == nullptr) {
        if (Mana* mana = owner->mana.Get())
            mana->SetCurrent(mana->current() - (skillConfig ? skillConfig->manaCost : 0));
        // Read before a normal attack rewrites castTime below.
        coolDownEnd = eng::Time::time() + Cooldown();
    }
    // A negative coolDown shortens a normal attack below one second: -0.4 gives a castTime of 0.6,
    // while 0 or more gives 1.
    if (isNormalAttack) castTime = coolDown() < 0 ? coolDown() + 1 : 1;
    PlayAtCaster(startCastAudio);
    if (isPlayer) StartCoroutine(ActiveNavmeshAgent(false));
    if (owner && owner->animator) {
        // Scales playback so the animation fills the cast: an animTime of 1.2 over a castTime of
        // 0.6 plays at speed 2. castTime must already hold this cast's value.
        owner->animator->SetFloat("AttackSpeed", animTime / castTime);
        owner->animator->SetBool("Casting", true);
        owner->animator->SetInteger("SkillId", skillId);
    }
}

void BaseSkill::StartReleaseDamage() {
    PlayAtCaster(castAudio);
}

void BaseSkill::OnFinishCast() {
    ResetCastAnimation(caster.Get());
    PlayAtCaster(finishCastAudio);
}

void BaseSkill::OnUpdateCasting() {}

// The flag is ignored at this level, and neither mana nor cooldown is given back.
void BaseSkill::OnCancelCast(bool) {
    ResetCastAnimation(caster.Get());
}

void BaseSkill::PlayAtCaster(const SoundManager::Clip& clip) const {
    if (!clip) return;
    SoundManager* sound = SoundManager::Instance.Get();
    Entity* owner = caster.Get();
    if (sound == nullptr || owner == nullptr) return;
    sound->PlayEntitySound(clip, 1, owner->transform());
}

eng::Routine BaseSkill::ActiveNavmeshAgent(bool enable) {
    co_await eng::NextFrame();
    // The caster is looked up after the wait, since it may have gone during that frame.
    if (Entity* owner = caster.Get())
        if (eng::NavMeshAgent* agent = owner->GetComponent<eng::NavMeshAgent>()) agent->SetEnabled(enable);
}

float BaseSkill::coolDown() const {
    return skillConfig ? skillConfig->coolDown : 0.0f;
}
// A range of 0 from a missing config fails CheckDistance everywhere, as that test is strict.
float BaseSkill::castRange() const {
    return skillConfig ? skillConfig->castRange : 0.0f;
}
float BaseSkill::percentDamage() const {
    return skillConfig ? skillConfig->percentDamage : 0.0f;
}
