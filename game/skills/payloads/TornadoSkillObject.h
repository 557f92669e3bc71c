// A pooled damage column (a tornado, a pillar of fire, a sand twister): once
// set up with SetFireColumnInfo it drops onto the ground below it and deals
// `releaseDamageCount` ticks, evenly spaced over its life but the last
// quarter second, to what stands within `range` of the point above it, then
// goes back to the pool after `lifeTime`. The column skills place it with
// Place. A life of 0.25 s or less, or fewer than one tick, is refused: in a
// template or a skill when it loads, and in a set-up when it is made.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "game/services/SoundManager.h"

class DamageSkill;
class Entity;

class TornadoSkillObject : public eng::Behaviour {
    ENG_TYPE(TornadoSkillObject, eng::Behaviour)
public:
    eng::Ref<Entity> caster;
    // Radius of the damage sphere.
    float range = 0;
    // Damage fraction of each tick.
    float damage = 0;
    // Each tick hits every victim (true) or the first one found (false).
    bool isAoe = false;
    // Victims of the tick in progress.
    std::vector<eng::Ref<Entity>> triggerEntities;
    // Seconds until it goes back to the pool.
    float lifeTime = 3.25f;
    int32_t releaseDamageCount = 3;
    SoundManager::Clip impactAudio;
    // Ground layers it drops onto.
    eng::LayerMask layerMask = eng::LayerMask::Everything();
    eng::LayerMask interactLayer = eng::LayerMask::Everything();
    bool onGround = false;
    // Frame-clock seconds.
    double startCastTime = 0;
    double nextAttackTime = 0;
    float durationBetweenTurn = 0;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("lifeTime", lifeTime);
        v("releaseDamageCount", releaseDamageCount);
        v("layerMask", layerMask);
        v("interactLayer", interactLayer);
    }
    void OnFieldsRead();

    // The only set-up: the column ticks from now on and goes back to the pool
    // after `lifeTime`. A refused life or count sends it back at once.
    void SetFireColumnInfo(Entity* caster, float range, float damage, bool isAoe, float lifeTime,
                           int32_t releaseDamageCount, SoundManager::Clip impactAudio,
                           eng::LayerMask interactLayer);

    void Update() override;
    void OnDisable() override;

    // Why a life and tick count are refused; empty when they are fine.
    static std::string Fault(float lifeTime, int32_t releaseDamageCount);
    // Logs a refused life or count of the component as loaded, naming the
    // resource it came from and the field; true when it was refused.
    static bool RefuseAtLoad(const eng::Component& owner, float lifeTime, int32_t releaseDamageCount);

    // What a column skill places: its template and its numbers.
    struct Column {
        eng::GameObject* fireColumnTemplate = nullptr;
        float lifeTime = 0;
        int32_t releaseDamageCount = 0;
        float releaseDamageRange = 0;
        bool isAoe = false;
    };
    // One column on the caster's target (alive or not), or the skill's cast
    // range ahead without one, turned as the caster, the skill's damage split
    // evenly over its ticks; nothing without a template, or when refused.
    static TornadoSkillObject* Place(const DamageSkill& skill, const Column& column);
    // The same column at a point of the skill's choosing.
    static TornadoSkillObject* PlaceAt(const DamageSkill& skill, const Column& column, const glm::vec3& at);

private:
    void Tick();

    bool running = false;
};
