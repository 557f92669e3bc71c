// The dark power's spiral, hanging above its caster's target: from its first
// frame on, every `suckPerTime` seconds, it draws each foe within `range` up
// toward itself at `suckSpeed`, one pull at a time per victim (a victim that
// arrives hangs there); at `suckAllTime` it bursts once, hurting each foe in
// reach, and lets its victims fall back onto the ground. A victim that dies
// is let go at once. It goes back to the pool half a second after the burst.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/TweenHandle.h"
#include "game/services/SoundManager.h"

class Entity;

class DarkBlackSpiralObject : public eng::Behaviour {
    ENG_TYPE(DarkBlackSpiralObject, eng::Behaviour)
public:
    eng::Ref<Entity> caster;
    // Damage fraction of the burst.
    float damage = 0;
    float range = 0;
    float suckPerTime = 0.5f;
    float suckAllTime = 2;
    float suckSpeed = 4;
    eng::LayerMask interactLayer = eng::LayerMask::Everything();
    SoundManager::Clip suckAudio;
    SoundManager::Clip impactAudio;
    eng::Ref<eng::GameObject> explodeTemplate;
    // Victims of the burst.
    std::vector<eng::Ref<Entity>> triggerEntities;
    bool startSuck = false;
    float tempTime = 0;
    float allTime = 0;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("interactLayer", interactLayer);
        v("explodeTemplate", explodeTemplate);
    }

    void StartSuck();
    void SuckTheEnemy();
    void Explode();
    void Update() override;
    void OnDisable() override;

    // The fighters held by a pull now.
    std::vector<Entity*> Pulled() const;

private:
    struct Pull {
        eng::Ref<Entity> victim;
        eng::TweenHandle move;
    };
    // Ends the pull: the victim falls back onto the ground.
    static void LetGo(Pull& pull);
    void LetAllGo();

    std::vector<Pull> pulls;
};
