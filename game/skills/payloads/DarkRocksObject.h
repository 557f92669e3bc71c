// A burning rock of the dark power's volley: it hovers where it was raised,
// aflame, until its skill launches it; then it flies straight to its aim,
// bursts there hurting each foe near it once, and goes back to the pool half
// a second later.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/TweenHandle.h"
#include "game/services/SoundManager.h"

class Entity;

class DarkRocksObject : public eng::Behaviour {
    ENG_TYPE(DarkRocksObject, eng::Behaviour)
public:
    eng::Ref<Entity> caster;
    float damage = 0;
    float moveSpeed = 15;
    glm::vec3 targetPos{0};
    float range = 0;
    eng::LayerMask interactLayer = eng::LayerMask::Everything();
    SoundManager::Clip explodeAudio;
    eng::Ref<eng::GameObject> explodeTemplate;
    // Shown while the rock hovers.
    eng::Ref<eng::GameObject> fire;
    std::vector<eng::Ref<Entity>> triggerEntities;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("explodeTemplate", explodeTemplate);
        v("fire", fire);
    }

    void Move();
    void Explode();
    void OnDisable() override;

private:
    eng::TweenHandle flight;
};
