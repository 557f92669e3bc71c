/*
 * Fans animation calls out to a list of animators held by reference, skipping empty entries.
 * Parameter and speed writes go through ForEach, while the avatar and single-controller calls go
 * through First. SetAnimator and RebindAnimator also name the event receiver again at once and
 * queue a Rebind for the next frame.
 */
#include "game/entities/AnimatorHandler.h"

#include <algorithm>

namespace {

template <class Fn>
void ForEach(const std::vector<eng::Ref<eng::Animator>>& animators, Fn&& fn) {
    for (const eng::Ref<eng::Animator>& a : animators)
        if (eng::Animator* animator = a.Get()) fn(*animator);
}

}  // namespace

void AnimatorHandler::Awake() {
    ForEach(animators, [&](eng::Animator& a) { NameReceiver(a); });
}

void AnimatorHandler::NameReceiver(eng::Animator& animator) {
    animator.SetEventReceiver(gameObject());
}

void AnimatorHandler::SetTrigger(const std::string& key) {
    ForEach(animators, [&](eng::Animator& a) { a.SetTrigger(key); });
}

void AnimatorHandler::SetFloat(const std::string& key, float value) {
    ForEach(animators, [&](eng::Animator& a) { a.SetFloat(key, value); });
}

void AnimatorHandler::SetInteger(const std::string& key, int value) {
    ForEach(animators, [&](eng::Animator& a) { a.SetInteger(key, value); });
}

void AnimatorHandler::SetBool(const std::string& key, bool value) {
    ForEach(animators, [&](eng::Animator& a) { a.SetBool(key, value); });
}

void AnimatorHandler::SetSpeed(float value) {
    // Kept here so that speed() can answer without asking an animator, even when the list is
    // empty.
    _speed = value;
    ForEach(animators, [&](eng::Animator& a) { a.SetSpeed(value); });
}

// Null when the list is empty or its front entry is; it does not move on to the next valid
// animator.
eng::Animator* AnimatorHandler::First() const {
    return animators.empty() ? nullptr : animators.front().Get();
}

void AnimatorHandler::SetAvatar(eng::Avatar* value) {
    _avatar = value;
    if (eng::Animator* a = First()) a->SetAvatar(value);
}

eng::AnimatorController* AnimatorHandler::runtimeAnimatorController() const {
    const eng::Animator* a = First();
    return a ? a->runtimeAnimatorController() : nullptr;
}

void AnimatorHandler::SetRuntimeAnimatorController(eng::AnimatorController* value) {
    _runtimeAnimatorController = value;
    if (eng::Animator* a = First()) a->SetRuntimeAnimatorController(value);
}

void AnimatorHandler::SetAnimator(const std::vector<eng::AnimatorController*>& controllers) {
    // Surplus entries on either side are left alone: with 3 animators and 2 controllers the third
    // animator keeps its own.
    const size_t n = std::min(animators.size(), controllers.size());
    for (size_t i = 0; i < n; ++i) {
        eng::Animator* a = animators[i].Get();
        if (a == nullptr) continue;
        a->SetRuntimeAnimatorController(controllers[i]);
        NameReceiver(*a);
        StartCoroutine(RebindNextFrame(a));
    }
}

void AnimatorHandler::RebindAnimator() {
    ForEach(animators, [&](eng::Animator& a) {
        NameReceiver(a);
        StartCoroutine(RebindNextFrame(&a));
    });
}

// Takes the Ref by value, so the coroutine keeps its own handle across the wait and looks the
// animator up again before using it.
eng::Routine AnimatorHandler::RebindNextFrame(eng::Ref<eng::Animator> animator) {
    co_await eng::NextFrame();
    if (eng::Animator* a = animator.Get()) a->Rebind();
}
