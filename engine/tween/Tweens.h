// The tween library's entry points: tweens of transforms, of values through
// getter/setter pairs, paths, jumps, sequences and delayed calls, and killing
// by target or all at once. Every tween starts at once (after its delay), runs
// on scaled time with out-quad easing unless told otherwise, and dies silently
// with its target. Tweens of widgets and materials build on `To` and `Fade`.
#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/tween/Color.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/RotateTween.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenAccess.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenWorld.h"
#include "engine/tween/WaypointPath.h"

namespace eng {

class Transform;

class Tweens {
public:
    // World position, whole or one axis.
    static TweenHandle Move(Transform* tf, const glm::vec3& to, float duration);
    static TweenHandle MoveX(Transform* tf, float to, float duration);
    static TweenHandle MoveY(Transform* tf, float to, float duration);
    static TweenHandle MoveZ(Transform* tf, float to, float duration);
    // Local position, whole or one axis.
    static TweenHandle LocalMove(Transform* tf, const glm::vec3& to, float duration);
    static TweenHandle LocalMoveX(Transform* tf, float to, float duration);
    static TweenHandle LocalMoveY(Transform* tf, float to, float duration);
    static TweenHandle LocalMoveZ(Transform* tf, float to, float duration);
    // Local scale: uniform, per axis, or one axis; negative scales are allowed.
    static TweenHandle Scale(Transform* tf, float to, float duration);
    static TweenHandle Scale(Transform* tf, const glm::vec3& to, float duration);
    static TweenHandle ScaleX(Transform* tf, float to, float duration);
    static TweenHandle ScaleY(Transform* tf, float to, float duration);
    static TweenHandle ScaleZ(Transform* tf, float to, float duration);
    // World or local rotation to Euler degrees, or to a rotation.
    static TweenHandle Rotate(Transform* tf, const glm::vec3& eulerDegrees, float duration,
                              RotateMode mode = RotateMode::Shortest);
    static TweenHandle Rotate(Transform* tf, const glm::quat& to, float duration);
    static TweenHandle LocalRotate(Transform* tf, const glm::vec3& eulerDegrees, float duration,
                                   RotateMode mode = RotateMode::Shortest);
    static TweenHandle LocalRotate(Transform* tf, const glm::quat& to, float duration);
    // Turns to face a world point.
    static TweenHandle LookAt(Transform* tf, const glm::vec3& point, float duration,
                              const glm::vec3& up = {0, 1, 0});
    // World position from the start through the way points.
    static TweenHandle Path(Transform* tf, std::vector<glm::vec3> waypoints, float duration,
                            PathType type = PathType::CatmullRom, int resolution = 10);
    static TweenHandle Jump(Transform* tf, const glm::vec3& to, float power, int jumps, float duration);

    // Any property through a getter and a setter: float, double, int,
    // int64_t, glm vectors, glm::quat, Color. The getter is read at start.
    template <class T>
    static TweenHandle To(std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
        if (!getter || !setter) return {};
        return Add(std::make_unique<PropertyTween<FunctionAccess<T>>>(
                       FunctionAccess<T>(std::move(getter), std::move(setter)), to),
                   duration);
    }
    // A value from `from` to `to`, handed to `step` at every step.
    template <class T>
    static TweenHandle Value(T from, T to, float duration, std::function<void(T)> step) {
        return Add(std::make_unique<PropertyTween<ValueAccess<T>>>(ValueAccess<T>(from, std::move(step)), to),
                   duration);
    }
    // The alpha of a colour property.
    static TweenHandle Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                            float duration);

    static SequenceHandle NewSequence();

    // Runs `call` after `seconds` of unscaled time; zero or less runs it at the
    // library's next update. Due calls run in the order they were made.
    static TweenHandle DelayedCall(float seconds, std::function<void()> call);

    // Kills the tweens that write `target` or are owned by it; returns how many.
    static int Kill(const Object* target, bool complete = false);
    // Every tween and delayed call; kill callbacks run, completion callbacks
    // only with `complete` (each tween then ends on its end values first, and
    // a delayed call makes its call). Tweens those completions start live on.
    static int KillAll(bool complete = false);
    // Live tweens and delayed calls, sequences counted once.
    static int LiveCount();

private:
    static TweenHandle Add(std::unique_ptr<Tween> tween, float duration);
    template <TransformVector P, int Axis>
    static TweenHandle OnTransform(Transform* tf, typename TransformAccess<P, Axis>::Value to,
                                   float duration);
};

}  // namespace eng
