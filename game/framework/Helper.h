// Linear tween shortcuts on a transform: the time is the duration, or the
// speed when `speedBased` is set; the callback runs on completion when given.
#pragma once

#include <functional>

#include "engine/tween/Tweens.h"

class Helper {
public:
    using Callback = std::function<void()>;
    static eng::TweenHandle MoveX(eng::Transform* t, float to, float time, bool speedBased = false,
                                  Callback done = {});
    static eng::TweenHandle MoveY(eng::Transform* t, float to, float time, bool speedBased = false,
                                  Callback done = {});
    static eng::TweenHandle MoveZ(eng::Transform* t, float to, float time, bool speedBased = false,
                                  Callback done = {});
    static eng::TweenHandle Move(eng::Transform* t, const glm::vec3& to, float time, bool speedBased = false,
                                 Callback done = {});
    static eng::TweenHandle LocalRotate(eng::Transform* t, const glm::quat& to, float time,
                                        bool speedBased = false, Callback done = {});
};
