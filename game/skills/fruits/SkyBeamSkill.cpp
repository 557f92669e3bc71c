/*
 * Drops a beam onto the ground below the target, or below a point castRange ahead when there is
 * none, and starts the damage column when the beam lands. The ground point is fixed at the
 * release, so a target that moves during the fall is not followed. The landing callback places the
 * column, plays the sound and sends the beam back to the pool.
 */
#include "game/skills/fruits/SkyBeamSkill.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"
#include "game/skills/payloads/TornadoSkillObject.h"

namespace {
constexpr float kBeamProbeFrom = 50;
constexpr float kBeamProbeLength = 200;
}  // namespace

glm::vec3 SkyBeamSkill::GroundBelow(const glm::vec3& point) const {
    // The ray starts above the point to find ground higher than it too: a point at height 10 is
    // probed from 60 down to -140. With no hit the point itself is used.
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(point + glm::vec3(0, kBeamProbeFrom, 0), {0, -1, 0}, hit, kBeamProbeLength,
                              layerMask, eng::QueryTriggerInteraction::Ignore))
        return hit.point;
    return point;
}

void SkyBeamSkill::StartReleaseDamage() {
    // The plain release: the column waits for the beam.
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr || fireColumnTemplate.Get() == nullptr ||
        !TornadoSkillObject::Fault(lifeTime, releaseDamageCount).empty())
        return;
    const eng::Transform* body = owner->transform();
    const Entity* aimed = owner->target.Get();
    const glm::vec3 ground =
        GroundBelow(aimed != nullptr ? aimed->position() : owner->position() + body->forward() * castRange());
    eng::SpawnHandle beam = PayloadPool::Spawn(
        effectColumn.Get(), ground + glm::vec3(0, effectColumnHeight, 0), body->rotation());
    eng::Ref<SkyBeamSkill> self(this);
    // The skill may be gone by the time the beam lands; then no column is placed and the beam goes
    // back with no delay.
    auto landed = [self, beam, ground] {
        SkyBeamSkill* skill = self.Get();
        if (skill != nullptr) {
            TornadoSkillObject::PlaceAt(*skill, skill->Numbers(), ground);
            if (const Entity* owner = skill->caster.Get())
                PayloadPool::PlaySound(skill->explodeAudio, owner->transform());
        }
        PayloadPool::ReturnAfter(beam, skill != nullptr ? skill->lifeTime : 0);
    };
    // Without a beam to wait for, the landing runs at once, so the column still comes.
    if (eng::Transform* falling = beam.transform())
        eng::Tweens::MoveY(falling, ground.y, effectColumnTime).SetEase(eng::Ease::Linear).OnComplete(landed);
    else
        landed();
}
