// The rubber power's stretching fist: a pooled object anchored at a hand whose
// reach is its scale along its own X axis (the caster's facing; negative
// reaches behind the hand). Every fighter its trigger child touches while it
// is out is hit once per punch; the hit list is renewed at each punch. The
// fist runs one stretch at a time, and going back to the pool stops it, so a
// fist taken again by another cast is never moved by the last one.
#pragma once

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/services/SoundManager.h"

class Entity;
namespace eng {
class Collider;
}

class RubberSkillHand : public eng::Behaviour {
    ENG_TYPE(RubberSkillHand, eng::Behaviour)
public:
    eng::Ref<Entity> caster;
    // Shown when a punch starts.
    std::vector<eng::Ref<eng::ParticleSystem>> castEffect;
    // Shown when the fist has come back.
    std::vector<eng::Ref<eng::ParticleSystem>> returnEffect;
    // Spawned on each victim's body, back after explodeDuration.
    eng::Ref<eng::GameObject> explodeTemplate;
    // Damage fraction of one hit.
    float damage = 0;
    float explodeDuration = 0.5f;
    // The visible limb.
    eng::Ref<eng::GameObject> handCube;
    SoundManager::Clip impactAudio;
    // Fighters already hit by the current punch.
    std::vector<eng::Ref<Entity>> triggerEntities;
    // The stretch running now.
    eng::TweenHandle motion;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("castEffect", castEffect);
        v("returnEffect", returnEffect);
        v("explodeTemplate", explodeTemplate);
        v("explodeDuration", explodeDuration);
        v("handCube", handCube);
    }

    // A new hit list, the limb shown, the cast particles played.
    virtual void ShowCastEffect();
    // The limb hidden, the return particles played.
    virtual void ReturnEffect();
    void ClearTrigger();
    // The hit rule for a collider the trigger touches.
    void TriggerEvent(eng::Collider* other);

    // Stretches the reach to `reach` over `seconds` (the library's default
    // ease), replacing any stretch under way; while it runs the fist is kept
    // on `anchor` when one is given, else it stays where it is.
    eng::TweenHandle Stretch(float reach, float seconds, eng::Transform* anchor);

    void OnDisable() override;

    // A limb of the template out of the pool at the anchor, unstretched, its
    // X axis along the caster's facing (turned a quarter turn about the
    // vertical from the caster's rotation).
    static eng::SpawnHandle SpawnLimb(eng::GameObject* limb, const Entity& caster,
                                      const eng::Transform& anchor);
};
