// The leopard the Leopard fruit turns its user into: a model made once under
// the fighter's model container, shown in place of the fighter's own body.
// Its animators join the fighter's animator list while the form is on, so
// every parameter the skills set reaches the leopard too, and its clip events
// go to the fighter's root. Its animations may turn its body, hair and tail
// but never move them off their places.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class Entity;

class LeopardChangeModel : public eng::Behaviour {
    ENG_TYPE(LeopardChangeModel, eng::Behaviour)
public:
    std::vector<eng::Ref<eng::Animator>> animator;
    // The leopard's body, shown and hidden against the fighter's own.
    eng::Ref<eng::Transform> model;
    eng::Ref<eng::Transform> modelHair;
    eng::Ref<eng::Transform> modelTail;
    eng::Ref<Entity> caster;
    // The animators are in the caster's list.
    bool animAdded = false;
    glm::vec3 hairPos{0};
    glm::vec3 tailPos{0};

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("animator", animator);
        v("model", model);
        v("modelHair", modelHair);
        v("modelTail", modelTail);
    }

    void Start() override;
    // After the animators have posed the model.
    void LateUpdate() override;

    // The leopard shown (true) or the fighter's own body (false), never both.
    void TurnModel(bool state);
    void AddAnim();
    void RemoveAnim();
};
