// The pooled projectile of the homing skills: launched by a ChasingSkill (or
// any skill that configures one), it either steers after its target every
// frame until it comes within `radius` of it, or flies straight to a point.
// On contact it hurts the target or sets off its own Explode; then it hides
// its body and goes back to the pool `explodeLifeTime` later. A target that
// dies, hides or goes before contact is flown on to where it was last seen,
// ending there as a straight shot does.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/TweenHandle.h"
#include "game/entities/StatusEffectData.h"
#include "game/services/SoundManager.h"
#include "game/skills/payloads/Explode.h"

class Entity;

class Chasing : public eng::Behaviour {
    ENG_TYPE(Chasing, eng::Behaviour)
public:
    eng::Ref<Entity> caster;
    // Units per second.
    float speed = 10;
    // Seconds the object stays after its impact before it goes back.
    float explodeLifeTime = 1;
    // The skill's cast range; the flight does not read it.
    float range = 0;
    float explodeRange = 0;
    float damage = 0;
    // Blast on contact instead of hurting the target alone.
    bool isAoe = false;
    eng::LayerMask interactLayer = eng::LayerMask::Everything();
    std::vector<eng::Ref<eng::ParticleSystem>> castEffect;
    eng::Ref<Explode> explode;
    // Visible body: shown at launch, hidden at the impact.
    eng::Ref<eng::Transform> bullet;
    bool targetToBody = false;
    // The impact has happened; there is never a second.
    bool impacted = false;
    SoundManager::Clip impactAudio;
    bool canFreeze = false;
    float freezeTime = 0;
    float freezeChange = 0;
    float explodeDelay = 0;
    eng::Ref<StatusEffectData> statusEffectData;
    // Optional hit effect on the target when the projectile goes.
    eng::Ref<eng::GameObject> beHitTemplate;
    // The homing target; none for a straight shot.
    eng::Ref<Entity> target;
    eng::TweenHandle moveTween;
    // Contact distance of the homing flight.
    float radius = 0.25f;
    eng::Ref<eng::GameObject> hitEffectTemplate;
    SoundManager::Clip hitAudioClip;
    // Added to the target's position to aim (its body centre, or nothing).
    glm::vec3 offset{0};

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("castEffect", castEffect);
        v("explode", explode);
        v("bullet", bullet);
        v("targetToBody", targetToBody);
        v("statusEffectData", statusEffectData);
        v("beHitTemplate", beHitTemplate);
        v("radius", radius);
        v("hitEffectTemplate", hitEffectTemplate);
        v("hitAudioClip", hitAudioClip);
    }

    // The numbers every skill that launches a shot hands it.
    struct Launch {
        Entity* caster = nullptr;
        float range = 0;
        float explodeRange = 0;
        float speed = 10;
        float explodeLifeTime = 1;
        float damage = 0;
        bool isAoe = false;
        eng::LayerMask interactLayer = eng::LayerMask::Everything();
        SoundManager::Clip impactAudio;
    };
    // A shot of the template at the point, turned as its caster, its flight
    // effects playing and the numbers handed over; the rest stays the
    // template's. None without a caster, template or pool.
    static Chasing* Spawn(eng::GameObject* shotTemplate, const glm::vec3& at, const Launch& launch);

    // Homes on the target from the next frame on.
    void SetTarget(Entity* target, const glm::vec3& offset);
    // Straight to the point, over its distance from the caster at `speed`.
    virtual void MoveToPos(const glm::vec3& point);
    virtual void ShowCastEffect();
    virtual void OffCastEffect();
    // Contact with the homing target.
    virtual void ShowImpactEffect(Entity* target);
    // Arrival of a straight shot: always the blast.
    virtual void ShowImpactEffect();
    virtual void DestroySelf();
    void CallExplode();

    void Update() override;
    void OnDisable() override;

private:
    // The blast's set-up and the body, for either flight.
    void Arm();
    void FlyTo(const glm::vec3& point, float seconds);

    // The target is followed; cleared when it is lost or the object goes.
    bool homing = false;
    // Where the target was last seen (plus the offset).
    glm::vec3 lastAim{0};
};
