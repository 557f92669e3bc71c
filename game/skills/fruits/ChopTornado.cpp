#include "game/skills/fruits/ChopTornado.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"
#include "game/skills/payloads/TornadoSkillObject.h"

namespace {
constexpr float kChopTornadoAhead = 2;
constexpr float kChopTornadoSpinSeconds = 0.25f;
}  // namespace

void ChopTornado::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr || fireColumnTemplate.Get() == nullptr) return;
    const eng::Transform& body = *owner->transform();
    eng::SpawnHandle column = PayloadPool::Spawn(
        fireColumnTemplate.Get(), body.position() + body.forward() * kChopTornadoAhead, body.rotation());
    auto* tornado = column.GetComponent<TornadoSkillObject>();
    eng::Transform* tf = column.transform();
    if (tornado == nullptr || tf == nullptr) {
        PayloadPool::Return(column);
        return;
    }
    tornado->SetFireColumnInfo(
        owner, releaseDamageRange,
        releaseDamageCount > 0 ? percentDamage() / static_cast<float>(releaseDamageCount) : 0, isAoe,
        tornadoLifeTime, releaseDamageCount, impactAudio, interactLayer);
    if (!column.IsOut()) return;
    // Both tweens end with the column's use: a later user of the pooled
    // column is never spun or moved by this one.
    if (tf->childCount() > 0) {
        eng::Transform* funnel = tf->GetChild(0);
        const glm::vec3 turn = glm::degrees(glm::eulerAngles(tf->rotation())) + glm::vec3(0, 360, 15);
        rotateTween = eng::Tweens::Rotate(funnel, turn, kChopTornadoSpinSeconds, eng::RotateMode::Beyond360)
                          .SetLoops(-1)
                          .SetEase(eng::Ease::InOutBounce);
        eng::TweenHandle spin = rotateTween;
        rotateTween.OnUpdate([column, spin]() mutable {
            if (!column.IsOut()) spin.Kill();
        });
    }
    // Along the ground: the column keeps its own height (it settles on the
    // ground below it) while it travels toward the caster's facing.
    glm::vec3 end = owner->center() + body.forward() * tornadoMoveDistance;
    end.y = tf->position().y;
    const float seconds = tornadoMoveSpeed > 0 ? tornadoMoveDistance / tornadoMoveSpeed : 0.0f;
    moveTween = eng::Tweens::Move(tf, end, seconds).SetEase(eng::Ease::Linear);
    eng::TweenHandle travel = moveTween;
    moveTween.OnUpdate([column, travel]() mutable {
        if (!column.IsOut()) travel.Kill();
    });
}
