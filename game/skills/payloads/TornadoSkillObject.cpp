/*
 * Places damage columns and runs their ticks. Place picks the spot, PlaceAt checks the numbers,
 * splits the damage and spawns the column, and SetFireColumnInfo starts its clock and books its
 * return to the pool. Update then drops it to the ground and calls Tick when one is due. Fault is
 * the one rule for acceptable numbers, shared by loading, placing and set-up, and it keeps the
 * tick interval positive and the divisions by the count valid.
 */
#include "game/skills/payloads/TornadoSkillObject.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/entities/Entity.h"
#include "game/skills/DamageSkill.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
// The last tick falls this long before the column goes.
constexpr float kColumnLastTickMargin = 0.25f;
}  // namespace

std::string TornadoSkillObject::Fault(float life, int32_t count) {
    if (count < 1) return "releaseDamageCount is " + std::to_string(count) + ", below 1";
    // Written as a negated comparison so that a NaN life is refused too.
    if (!(life > kColumnLastTickMargin))
        return "lifeTime is " + PayloadPool::Number(life) + ", not above 0.25";
    return {};
}

bool TornadoSkillObject::RefuseAtLoad(const eng::Component& owner, float life, int32_t count) {
    const std::string fault = Fault(life, count);
    if (fault.empty()) return false;
    PayloadPool::LogRefused(owner, fault);
    return true;
}

void TornadoSkillObject::OnFieldsRead() {
    // The result is not needed here: loading only logs the fault, and PlaceAt checks the template
    // again before it spawns anything.
    RefuseAtLoad(*this, lifeTime, releaseDamageCount);
}

void TornadoSkillObject::SetFireColumnInfo(Entity* newCaster, float newRange, float newDamage, bool aoe,
                                           float newLifeTime, int32_t count, SoundManager::Clip clip,
                                           eng::LayerMask layers) {
    caster = newCaster;
    range = newRange;
    damage = newDamage;
    isAoe = aoe;
    lifeTime = newLifeTime;
    releaseDamageCount = count;
    impactAudio = std::move(clip);
    interactLayer = layers;
    // A reused column still carries the last cast's victims and ground state, so both are reset
    // before it runs again.
    triggerEntities.clear();
    onGround = false;
    if (const std::string fault = Fault(lifeTime, releaseDamageCount); !fault.empty()) {
        eng::Log::Error("TornadoSkillObject:SetFireColumnInfo: " + fault + "; the column is taken back");
        // Cleared here as well, so Update does nothing for a refused column.
        running = false;
        PayloadPool::Return(gameObject());
        return;
    }
    // With the defaults, (3.25 - 0.25) / 3 gives 1 s, so ticks fall due 1, 2 and 3 s after the
    // set-up and the column goes at 3.25 s. The first tick waits a full interval.
    durationBetweenTurn = (lifeTime - kColumnLastTickMargin) / static_cast<float>(releaseDamageCount);
    startCastTime = eng::Time::time();
    nextAttackTime = startCastTime + durationBetweenTurn;
    running = true;
    PayloadPool::ReturnAfter(gameObject(), lifeTime);
}

void TornadoSkillObject::Update() {
    if (!running) return;
    // Tried again each frame until it reports ground; ticks do not wait for the landing.
    if (!onGround) onGround = PayloadPool::DropOntoGround(transform(), layerMask);
    if (eng::Time::time() > nextAttackTime) {
        Tick();
        // Steps from the time the tick was due, not from now, so a late frame does not push the
        // later ticks back. At most one tick runs per frame.
        nextAttackTime += durationBetweenTurn;
    }
}

void TornadoSkillObject::Tick() {
    PayloadPool::PlaySound(impactAudio, transform());
    // The sphere is centred one unit above the column's origin, which rests on the ground after
    // the drop.
    PayloadPool::HitAround(caster.Get(), transform()->position() + glm::vec3(0, 1, 0), range, interactLayer,
                           isAoe, triggerEntities, [this](Entity& owner, Entity& victim) {
                               if (Combat* combat = owner.combat.Get())
                                   combat->DealDamageAt(&victim, damage, 0, 0);
                           });
}

void TornadoSkillObject::OnDisable() {
    running = false;
}

TornadoSkillObject* TornadoSkillObject::Place(const DamageSkill& skill, const Column& column) {
    const Entity* owner = skill.caster.Get();
    if (owner == nullptr) return nullptr;
    const SkillConfig* config = skill.skillConfig.Get();
    // Without a config the reach is 0, so a cast with no target puts the column on the caster's
    // own spot.
    const float reach = config != nullptr ? config->castRange : 0;
    const Entity* aimed = owner->target.Get();
    return PlaceAt(
        skill, column,
        aimed != nullptr ? aimed->position() : owner->position() + owner->transform()->forward() * reach);
}

TornadoSkillObject* TornadoSkillObject::PlaceAt(const DamageSkill& skill, const Column& column,
                                                const glm::vec3& at) {
    Entity* owner = skill.caster.Get();
    if (owner == nullptr || column.fireColumnTemplate == nullptr) return nullptr;
    // Must come before the share is worked out, since a count of 0 would divide by zero. Nothing
    // is logged here.
    if (!Fault(column.lifeTime, column.releaseDamageCount).empty()) return nullptr;
    // A template refused when it loaded places nothing either.
    const auto* original = column.fireColumnTemplate->GetComponent<TornadoSkillObject>();
    if (original == nullptr || !Fault(original->lifeTime, original->releaseDamageCount).empty())
        return nullptr;
    const SkillConfig* config = skill.skillConfig.Get();
    // A percentDamage of 1.5 over 3 ticks gives 0.5 a tick. Without a config the column is still
    // placed, but with a share of 0.
    const float share =
        (config != nullptr ? config->percentDamage : 0) / static_cast<float>(column.releaseDamageCount);
    auto* placed = PayloadPool::Spawn(column.fireColumnTemplate, at, owner->transform()->rotation())
                       .GetComponent<TornadoSkillObject>();
    if (placed == nullptr) return nullptr;
    placed->SetFireColumnInfo(owner, column.releaseDamageRange, share, column.isAoe, column.lifeTime,
                              column.releaseDamageCount, skill.impactAudio, skill.interactLayer);
    return placed;
}
