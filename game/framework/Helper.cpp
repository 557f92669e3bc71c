/*
 * Starts tweens through the engine and gives them one common setup in Finish. Each public call
 * only picks the tween; easing, speed mode and callback are set in one place, so a change there
 * reaches all five.
 */
#include "game/framework/Helper.h"

namespace {
// With speedBased set, a distance of 10 at a time of 2 takes 5 seconds instead of 2. An empty
// callback is left out, since calling an empty std::function throws.
eng::TweenHandle Finish(eng::TweenHandle h, bool speedBased, Helper::Callback done) {
    h.SetEase(eng::Ease::Linear).SetSpeedBased(speedBased);
    if (done) h.OnComplete(std::move(done));
    return h;
}
}  // namespace

eng::TweenHandle Helper::MoveX(eng::Transform* t, float to, float time, bool speedBased, Callback done) {
    return Finish(eng::Tweens::MoveX(t, to, time), speedBased, std::move(done));
}
eng::TweenHandle Helper::MoveY(eng::Transform* t, float to, float time, bool speedBased, Callback done) {
    return Finish(eng::Tweens::MoveY(t, to, time), speedBased, std::move(done));
}
eng::TweenHandle Helper::MoveZ(eng::Transform* t, float to, float time, bool speedBased, Callback done) {
    return Finish(eng::Tweens::MoveZ(t, to, time), speedBased, std::move(done));
}
eng::TweenHandle Helper::Move(eng::Transform* t, const glm::vec3& to, float time, bool speedBased,
                              Callback done) {
    return Finish(eng::Tweens::Move(t, to, time), speedBased, std::move(done));
}
eng::TweenHandle Helper::LocalRotate(eng::Transform* t, const glm::quat& to, float time, bool speedBased,
                                     Callback done) {
    return Finish(eng::Tweens::LocalRotate(t, to, time), speedBased, std::move(done));
}
