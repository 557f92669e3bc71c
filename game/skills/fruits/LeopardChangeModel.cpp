/*
 * Shows the leopard in place of the fighter's body and lends its animators to the fighter's
 * AnimatorHandler. Start notes where hair and tail belong and LateUpdate puts them back each
 * frame. `caster` has to be set before TurnModel, AddAnim or RemoveAnim can reach the fighter.
 */
#include "game/skills/fruits/LeopardChangeModel.h"

#include <algorithm>

#include "game/entities/Entity.h"

void LeopardChangeModel::Start() {
    if (eng::Transform* hair = modelHair.Get()) hairPos = hair->localPosition();
    if (eng::Transform* tail = modelTail.Get()) tailPos = tail->localPosition();
}

void LeopardChangeModel::LateUpdate() {
    // The body goes back to the local origin, which undoes any shift an animation gave it;
    // rotations are left alone.
    if (eng::Transform* body = model.Get()) body->SetLocalPosition(glm::vec3(0));
    if (eng::Transform* hair = modelHair.Get()) hair->SetLocalPosition(hairPos);
    if (eng::Transform* tail = modelTail.Get()) tail->SetLocalPosition(tailPos);
}

void LeopardChangeModel::TurnModel(bool state) {
    if (eng::Transform* body = model.Get()) body->gameObject()->SetActive(state);
    if (Entity* owner = caster.Get())
        if (eng::GameObject* own = owner->baseModel.Get()) own->SetActive(!state);
}

void LeopardChangeModel::AddAnim() {
    // Keeps a second call from listing the animators twice. The flag is set only once a handler is
    // found, so a call that came too early can be repeated.
    if (animAdded) return;
    Entity* owner = caster.Get();
    AnimatorHandler* handler = owner ? owner->animator.Get() : nullptr;
    if (handler == nullptr) return;
    animAdded = true;
    for (const eng::Ref<eng::Animator>& a : animator) {
        if (!a) continue;
        a->SetEventReceiver(owner->gameObject());
        handler->animators.push_back(a);
    }
}

// Takes out only this model's own animators and skips those not listed, so calling it twice does
// no harm. It doesn't clear animAdded; the caller does that before the form can go on again.
void LeopardChangeModel::RemoveAnim() {
    Entity* owner = caster.Get();
    AnimatorHandler* handler = owner ? owner->animator.Get() : nullptr;
    if (handler == nullptr) return;
    std::vector<eng::Ref<eng::Animator>>& list = handler->animators;
    for (const eng::Ref<eng::Animator>& a : animator) {
        auto it = std::find(list.begin(), list.end(), a);
        if (it != list.end()) list.erase(it);
    }
}
