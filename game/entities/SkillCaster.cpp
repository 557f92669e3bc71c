/*
 * Runs skill casts one at a time, from request to finish. Casting by id checks the fighter's
 * state, the skill's own conditions and, for a player's damage skill, target and distance;
 * Schedule then sets two deadlines on the owner's life clock, one for releasing damage and one for
 * ending the cast. Update compares the clock with them and calls the skill's hooks. castingSkill
 * holds the running cast, kNever marks a deadline as not pending, and cacheSkill keeps the id of a
 * request that was put off. The remaining methods answer questions about casts and pick targets
 * and skills.
 */
#include "game/entities/SkillCaster.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/physics/Physics.h"
#include "game/entities/Entity.h"
#include "game/items/Weapon.h"
#include "game/player/Player.h"
#include "game/services/LanguageManager.h"
#include "game/skills/ActiveSkill.h"
#include "game/skills/BaseSkill.h"
#include "game/skills/DamageSkill.h"
#include "game/ui/hud/IngameNotification.h"

namespace {
// Target-bound skills search at least this far for a target.
constexpr float kMinTargetScan = 26;
constexpr float kTargetScanFactor = 1.5f;
constexpr float kApproachFactor = 0.75f;
}  // namespace

Entity* SkillCaster::casterEntity() const {
    return GetComponent<Entity>();
}

Weapon* SkillCaster::weaponInUse() const {
    return nullptr;
}

double SkillCaster::LifeClock() const {
    const Entity* owner = casterEntity();
    // Without an owner the clock stands at 0, so deadlines set ahead of it do not come due.
    return owner ? owner->entityLifeTime : 0.0;
}

float SkillCaster::TargetScanRange(const BaseSkill& skill) {
    const float range = skill.skillConfig ? skill.skillConfig->castRange : 0.0f;
    const bool bound = skill.skillConfig && skill.skillConfig->requireTarget;
    if (!bound) return range;
    // For target-bound skills a cast range of 10 scans 26 units, and a range of 30 scans 45.
    return range <= kMinTargetScan ? kMinTargetScan : kTargetScanFactor * range;
}

void SkillCaster::Update() {
    BaseSkill* skill = castingSkill.Get();
    if (skill == nullptr) return;
    skill->OnUpdateCasting();
    // The update may have cancelled the cast (a channelled skill out of mana).
    if (castingSkill.Get() != skill) return;
    const double now = LifeClock();
    if (now > castTimeEnd) {
        // Disarmed before the hook runs, so a deadline set during the hook is not wiped
        // afterwards.
        castTimeEnd = kNever;
        skill->OnFinishCast();
        // The hook may have ended this cast and begun another, which must not be cleared here.
        if (castingSkill.Get() == skill) castingSkill = nullptr;
    } else if (now > releaseDamageTimeEnd) {
        releaseDamageTimeEnd = kNever;
        skill->StartReleaseDamage();
    }
}

void SkillCaster::CastSkill(int32_t id) {
    if (IsUnUseableState()) {
        // The request is remembered instead of lost; this also covers a cast already in progress.
        cacheSkill = id;
        return;
    }
    Weapon* weapon = weaponInUse();
    BaseSkill* skill = weapon ? weapon->GetSkillById(id) : nullptr;
    if (skill == nullptr) return;
    // Each way out before the cast starts has to empty this again, or IsUnUseableState would
    // refuse every later request.
    castingSkill = skill;
    if (!skill->CheckSelf()) {
        castingSkill = nullptr;
        return;
    }
    Entity* owner = casterEntity();
    Player* player = dynamic_cast<Player*>(owner);
    // Other casters and other kinds of skill skip the search for a target and the distance check.
    if (player != nullptr && dynamic_cast<DamageSkill*>(skill) != nullptr) {
        // A target that still passes the check is kept; otherwise the nearest attackable one
        // replaces it, or null if there is none.
        if (!skill->CheckTarget()) player->SetTarget(FindTarget(TargetScanRange(*skill)));
        if (skill->skillConfig && skill->skillConfig->requireTarget) {
            // Checked again because the search may have found nothing suitable.
            if (!skill->CheckTarget()) {
                if (IngameNotification* notice = IngameNotification::Instance.Get())
                    notice->PushNotification(LanguageManager::Translate(LanguageantIndex::require_target));
                Refuse(skill);
                return;
            }
            Entity* target = player->target.Get();
            if (!skill->CheckDistance(target->position())) {
                // Too far away is a delay, not a refusal: with a cast range of 8 the player walks
                // to within 6, and the id stays cached with castSkillWhenCloser set.
                player->SetDestination(target->transform(), kApproachFactor * skill->skillConfig->castRange,
                                       nullptr, false, false);
                cacheSkill = id;
                castSkillWhenCloser = true;
                castingSkill = nullptr;
                return;
            }
        }
    }
    currentSkill = id;
    // -1 means that no request is waiting.
    cacheSkill = -1;
    skill->OnCastingStarted();
    // Scheduled after the hook, so changes it makes to the skill's times count, and a cast it
    // cancelled gets no deadlines.
    Schedule();
}

// Starts the skill at index currentSkill. Unlike casting by id, it requires only that no cast is
// running and checks neither the fighter's state nor the skill's conditions, target or distance.
void SkillCaster::CastSkill() {
    if (castingSkill) return;
    Weapon* weapon = weaponInUse();
    if (weapon == nullptr || currentSkill < 0 || static_cast<size_t>(currentSkill) >= weapon->skills.size())
        return;
    BaseSkill* skill = weapon->skills[static_cast<size_t>(currentSkill)].Get();
    if (skill == nullptr) return;
    castingSkill = skill;
    skill->OnCastingStarted();
    Schedule();
}

void SkillCaster::Schedule() {
    BaseSkill* skill = castingSkill.Get();
    if (skill == nullptr) return;
    const double start = LifeClock();
    castTimeEnd = start + skill->castTime;
    // A normal attack gives its release time as a fraction of the cast: 0.5 of a 0.8 second cast
    // is 0.4 seconds. For other skills 0.5 means half a second after the start.
    releaseDamageTimeEnd = skill->isNormalAttack
                               ? start + static_cast<double>(skill->castTime * skill->releaseDamageTime)
                               : start + skill->releaseDamageTime;
}

void SkillCaster::Refuse(BaseSkill* skill) {
    castTimeEnd = kNever;
    // Passing true asks for no cooldown, as the cast never began.
    skill->OnCancelCast(true);
    castingSkill = nullptr;
    cacheSkill = -1;
}

void SkillCaster::CancelCast(bool noCooldown) {
    // The damage deadline may stay set: Update and ApplyDamage do nothing without a castingSkill,
    // and Schedule overwrites it for the next cast.
    castTimeEnd = kNever;
    // Cleared first: a skill's cancel may reach back here.
    BaseSkill* skill = castingSkill.Get();
    castingSkill = nullptr;
    cacheSkill = -1;
    if (skill != nullptr) skill->OnCancelCast(noCooldown);
}

// Ends the cast ahead of its deadline, through the same hook that Update calls when time runs out.
void SkillCaster::FinishSkill() {
    BaseSkill* skill = castingSkill.Get();
    if (skill == nullptr) return;
    castTimeEnd = kNever;
    skill->OnFinishCast();
    if (castingSkill.Get() == skill) castingSkill = nullptr;
}

void SkillCaster::ApplyDamage() {
    BaseSkill* skill = castingSkill.Get();
    if (skill == nullptr || releaseDamageTimeEnd == kNever) return;
    // Clearing the deadline keeps Update, or a second call, from releasing the damage of this cast
    // again.
    releaseDamageTimeEnd = kNever;
    skill->StartReleaseDamage();
}

void SkillCaster::UpdateSkillCasting() {
    if (BaseSkill* skill = castingSkill.Get()) skill->OnUpdateCasting();
}

bool SkillCaster::IsUnUseableState() const {
    const Entity* owner = casterEntity();
    if (owner == nullptr || !owner->alive()) return true;
    if (castingSkill) return true;
    // A fighter without a movement part is not held back by this test.
    if (const Movement* m = owner->movement.Get(); m != nullptr && !m->grounded) return true;
    return owner->isStuned || owner->isFreezed;
}

bool SkillCaster::CheckDeactiveSkillAction(int32_t id) const {
    const BaseSkill* skill = castingSkill.Get();
    return skill != nullptr && dynamic_cast<const ActiveSkill*>(skill) != nullptr && skill->skillId == id;
}

bool SkillCaster::CastCheckSelf(BaseSkill* skill) const {
    return skill != nullptr && skill->CheckSelf();
}

bool SkillCaster::CastCheckTarget(BaseSkill* skill) const {
    return skill != nullptr && skill->CheckTarget();
}

bool SkillCaster::CastCheckDistance(BaseSkill* skill, const glm::vec3& position) const {
    return skill != nullptr && skill->CheckDistance(position);
}

bool SkillCaster::CastCheckDistance(const glm::vec3& position) const {
    return CastCheckDistance(GetCurrentSkill(), position);
}

BaseSkill* SkillCaster::GetCurrentSkill() const {
    Weapon* weapon = weaponInUse();
    if (weapon == nullptr || currentSkill < 0 || static_cast<size_t>(currentSkill) >= weapon->skills.size())
        return nullptr;
    return weapon->skills[static_cast<size_t>(currentSkill)].Get();
}

float SkillCaster::CastTimeRemaining() const {
    const double left = castTimeEnd - LifeClock();
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

bool SkillCaster::allowMoving() const {
    const BaseSkill* skill = castingSkill.Get();
    return skill == nullptr || skill->canMoveWhenCastSkill;
}

void SkillCaster::LockAllSkill(int32_t activeSkillId, bool locked) {
    Weapon* weapon = weaponInUse();
    if (weapon == nullptr) return;
    // With locked false every skill is unlocked, whatever activeSkillId says; with it true only
    // the active one stays free.
    for (const eng::Ref<BaseSkill>& ref : weapon->skills)
        if (BaseSkill* skill = ref.Get()) skill->isLocking = locked && skill->skillId != activeSkillId;
}

Entity* SkillCaster::FindTarget(float scanRange) {
    Entity* owner = casterEntity();
    const glm::vec3 origin = transform()->position();
    std::vector<eng::Collider*> found =
        eng::Physics::OverlapSphere(origin, scanRange, eng::LayerMask::GetMask({"Monster"}));
    // Nearest first, by the colliders' transforms, so the first candidate that passes the attack
    // check is the closest.
    std::stable_sort(found.begin(), found.end(), [&origin](eng::Collider* a, eng::Collider* b) {
        return glm::distance(origin, a->transform()->position()) <
               glm::distance(origin, b->transform()->position());
    });
    for (eng::Collider* collider : found) {
        Entity* candidate = collider->GetComponentInParent<Entity>();
        if (candidate != nullptr && owner != nullptr && owner->CanAttack(candidate)) return candidate;
    }
    return nullptr;
}

// Picks the usable skill with the shortest range that still exceeds the target's distance. At
// distance 5, ranges of 10 and 6 at indices 1 and 2 give 2; equal ranges keep the lower index.
int32_t SkillCaster::NextSkill() const {
    Weapon* weapon = weaponInUse();
    const Entity* owner = casterEntity();
    if (weapon == nullptr || owner == nullptr) return 0;
    const float distance = static_cast<float>(owner->targetDistance);
    int32_t best = 0;
    float bestRange = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < weapon->skills.size(); ++i) {
        BaseSkill* skill = weapon->skills[i].Get();
        if (skill == nullptr || !skill->skillConfig) continue;
        const float range = skill->skillConfig->castRange;
        // Index 0 is left out of the comparison because it is already the answer when nothing else
        // fits.
        if (!(range > distance) || !CastCheckSelf(skill) || i == 0) continue;
        if (range < bestRange) {
            bestRange = range;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}
