#include "game/skills/styles/DragonGatheringForce.h"

#include "engine/tween/Tweens.h"

namespace {
constexpr float kBallShrinkSeconds = 0.25f;
}  // namespace

void DragonGatheringForce::ChangeBallState(bool state) {
    for (const eng::Ref<eng::Transform>& ref : ballEffect) {
        eng::Transform* ball = ref.Get();
        if (ball == nullptr) continue;
        // A shrink still running would undo the balls shown at once.
        eng::Tweens::Kill(ball);
        if (state)
            ball->SetLocalScale(glm::vec3(1));
        else
            eng::Tweens::Scale(ball, 0, kBallShrinkSeconds);
    }
}
