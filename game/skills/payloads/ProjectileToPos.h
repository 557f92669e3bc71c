// A pooled slash that flies its range straight ahead and hurts each fighter
// it passes through once per flight, never its caster; it may stop at the
// first thing on its layers it touches. It goes back to the pool at the end
// of its flight.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

class Entity;

class ProjectileToPos : public eng::Behaviour {
    ENG_TYPE(ProjectileToPos, eng::Behaviour)
public:
    eng::Ref<Entity> caster;
    eng::LayerMask interactLayer = eng::LayerMask::Everything();
    // Units per second.
    float speed = 10;
    // Length of the flight.
    float range = 0;
    float damage = 0;
    // Not read.
    bool isAoe = false;
    // Stops at the first collider of `interactLayer` it touches.
    bool beDestroyWhenCollide = false;
    // Fighters hit during this flight.
    std::vector<eng::Ref<Entity>> dealtDamage;
    eng::TweenHandle moveTween;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("interactLayer", interactLayer);
        v("beDestroyWhenCollide", beDestroyWhenCollide);
    }

    // Flies `range` along its forward over range / speed seconds.
    void Move(eng::Ease ease);

    void OnTriggerEnter(eng::Collider* other) override;
    void OnDisable() override;

    // A slash of the template at the point and rotation with its particles
    // playing, passing through everything, with the numbers given, already
    // flying; none without a template or pool.
    struct Launch {
        Entity* caster = nullptr;
        float range = 0;
        float speed = 0;
        float damage = 0;
        eng::LayerMask interactLayer = eng::LayerMask::Everything();
        eng::Ease ease = eng::Ease::Linear;
    };
    static ProjectileToPos* Fire(eng::GameObject* slash, const glm::vec3& at, const glm::quat& rotation,
                                 const Launch& launch);
};
