/*
 * Builds a tween of the fitting kind for each request, gives it its duration and hands it to the
 * current world, which owns it from then on. Options are set through the returned handle, before
 * the world's next pass, because that pass may already start the tween. Transform properties share
 * one template that picks the vector and axis, while rotations, paths and jumps have kinds of
 * their own. An unusable transform, or a missing getter or setter, yields an empty handle, on
 * which chained calls do nothing.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Sequence.h"

namespace eng {

namespace {

// A delayed call is a tween that writes nothing and calls at its end.
class CallTween final : public Tween {
public:
    // Runs on unscaled time, so the call still comes while the game is slowed or paused, unless
    // the caller turns that off through the handle.
    explicit CallTween(std::function<void()> call) : call(std::move(call)) {
        ease = Ease::Linear;
        unscaled = true;
    }

protected:
    // Reached only through Finish, so a plain kill drops the call, while killing with completion
    // makes it at once.
    void Completed() override {
        if (call) SafeCall(nullptr, "delayed call", call);
    }

private:
    std::function<void()> call;
};

bool Usable(const Transform* tf) {
    return tf != nullptr && !tf->IsDestroyed();
}

}  // namespace

TweenHandle Tweens::Add(std::unique_ptr<Tween> tween, float duration) {
    // The world does not look at the duration when adding. It is a length in seconds here, and
    // becomes a speed only if the caller then asks for SetSpeedBased.
    tween->duration = duration;
    return TweenWorld::Current().Add(std::move(tween));
}

template <TransformVector P, int Axis>
TweenHandle Tweens::OnTransform(Transform* tf, typename TransformAccess<P, Axis>::Value to, float duration) {
    if (!Usable(tf)) return {};
    auto t = std::make_unique<PropertyTween<TransformAccess<P, Axis>>>(TransformAccess<P, Axis>(tf), to);
    // Ties the tween to the transform's life: the accessor holds a bare pointer, and a step that
    // finds the target gone ends the tween before using it. It is also what lets Kill find the
    // tween by object.
    t->target = tf;
    return Add(std::move(t), duration);
}

TweenHandle Tweens::Move(Transform* tf, const glm::vec3& to, float duration) {
    return OnTransform<TransformVector::Position, -1>(tf, to, duration);
}
// The single-axis versions read the whole vector at each write and replace one component, so a
// MoveX and a MoveY on the same transform can run together. A whole-vector Move alongside them
// would compete for the same axis.
TweenHandle Tweens::MoveX(Transform* tf, float to, float duration) {
    return OnTransform<TransformVector::Position, 0>(tf, to, duration);
}
TweenHandle Tweens::MoveY(Transform* tf, float to, float duration) {
    return OnTransform<TransformVector::Position, 1>(tf, to, duration);
}
TweenHandle Tweens::MoveZ(Transform* tf, float to, float duration) {
    return OnTransform<TransformVector::Position, 2>(tf, to, duration);
}
TweenHandle Tweens::LocalMove(Transform* tf, const glm::vec3& to, float duration) {
    return OnTransform<TransformVector::LocalPosition, -1>(tf, to, duration);
}
TweenHandle Tweens::LocalMoveX(Transform* tf, float to, float duration) {
    return OnTransform<TransformVector::LocalPosition, 0>(tf, to, duration);
}
TweenHandle Tweens::LocalMoveY(Transform* tf, float to, float duration) {
    return OnTransform<TransformVector::LocalPosition, 1>(tf, to, duration);
}
TweenHandle Tweens::LocalMoveZ(Transform* tf, float to, float duration) {
    return OnTransform<TransformVector::LocalPosition, 2>(tf, to, duration);
}
TweenHandle Tweens::Scale(Transform* tf, float to, float duration) {
    // One number fills all three axes.
    return OnTransform<TransformVector::LocalScale, -1>(tf, glm::vec3(to), duration);
}
TweenHandle Tweens::Scale(Transform* tf, const glm::vec3& to, float duration) {
    return OnTransform<TransformVector::LocalScale, -1>(tf, to, duration);
}
TweenHandle Tweens::ScaleX(Transform* tf, float to, float duration) {
    return OnTransform<TransformVector::LocalScale, 0>(tf, to, duration);
}
TweenHandle Tweens::ScaleY(Transform* tf, float to, float duration) {
    return OnTransform<TransformVector::LocalScale, 1>(tf, to, duration);
}
TweenHandle Tweens::ScaleZ(Transform* tf, float to, float duration) {
    return OnTransform<TransformVector::LocalScale, 2>(tf, to, duration);
}

TweenHandle Tweens::Rotate(Transform* tf, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    if (!Usable(tf)) return {};
    return Add(std::make_unique<RotateTween>(tf, false, eulerDegrees, mode), duration);
}
TweenHandle Tweens::Rotate(Transform* tf, const glm::quat& to, float duration) {
    if (!Usable(tf)) return {};
    return Add(std::make_unique<RotateTween>(tf, false, to), duration);
}
TweenHandle Tweens::LocalRotate(Transform* tf, const glm::vec3& eulerDegrees, float duration,
                                RotateMode mode) {
    if (!Usable(tf)) return {};
    return Add(std::make_unique<RotateTween>(tf, true, eulerDegrees, mode), duration);
}
TweenHandle Tweens::LocalRotate(Transform* tf, const glm::quat& to, float duration) {
    if (!Usable(tf)) return {};
    return Add(std::make_unique<RotateTween>(tf, true, to), duration);
}
TweenHandle Tweens::LookAt(Transform* tf, const glm::vec3& point, float duration, const glm::vec3& up) {
    if (!Usable(tf)) return {};
    return Add(std::unique_ptr<Tween>(RotateTween::Facing(tf, point, up)), duration);
}

TweenHandle Tweens::Path(Transform* tf, std::vector<glm::vec3> waypoints, float duration, PathType type,
                         int resolution) {
    if (!Usable(tf)) return {};
    return Add(std::make_unique<PathTween>(tf, std::move(waypoints), type, resolution), duration);
}

TweenHandle Tweens::Jump(Transform* tf, const glm::vec3& to, float power, int jumps, float duration) {
    if (!Usable(tf)) return {};
    return Add(std::make_unique<JumpTween>(tf, to, power, jumps), duration);
}

TweenHandle Tweens::Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                         float duration) {
    // Both are needed: each write reads the whole colour, changes its alpha and hands it back. No
    // target is set, so the tween follows an object's life, and is found by Kill, only after
    // SetOwner.
    if (!getter || !setter) return {};
    return Add(std::make_unique<PropertyTween<AlphaAccess>>(AlphaAccess(std::move(getter), std::move(setter)),
                                                            alpha),
               duration);
}

SequenceHandle Tweens::NewSequence() {
    // The duration starts at 0 and grows as elements are placed. Placing must be done before the
    // sequence's first step, as a started one refuses more; one left empty has no length and ends
    // on that step.
    return SequenceHandle(Add(std::make_unique<Sequence>(), 0));
}

TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> call) {
    // The wait is the tween's duration, not its delay, so the call comes at its end. A negative
    // time counts as 0, which gives a tween without length that calls on its first step.
    return Add(std::make_unique<CallTween>(std::move(call)), seconds < 0 ? 0 : seconds);
}

int Tweens::Kill(const Object* target, bool complete) {
    return TweenWorld::Current().Kill(target, complete);
}

int Tweens::KillAll(bool complete) {
    return TweenWorld::Current().KillAll(complete);
}

int Tweens::LiveCount() {
    // A sequence counts as one, whatever it holds, and pending delayed calls are included.
    return TweenWorld::Current().LiveCount();
}

}  // namespace eng
