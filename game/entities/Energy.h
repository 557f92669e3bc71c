// A fighter's regenerating bar (health or mana): a whole value between 0 and
// a maximum the kind of bar computes, shown on an optional slider and label,
// with change and empty events and a regeneration of a fraction of the
// maximum every second.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/entities/EntityComponent.h"

class Entity;
class Health;

class Energy : public EntityComponent {
    ENG_TYPE(Energy, EntityComponent)
public:
    eng::Ref<Entity> entity;
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Label> currentTxt;
    int32_t _current = 0;
    // The owner's health bar (a health bar names itself): regeneration stops while it is empty.
    eng::Ref<Health> health;
    bool spawnFull = true;
    eng::Event<> onEmpty;
    eng::Event<> onChange;

    template <class V>
    void Visit(V& v) {
        EntityComponent::Visit(v);
        v("entity", entity);
        v("slider", slider);
        v("currentTxt", currentTxt);
        v("health", health);
        v("spawnFull", spawnFull);
        v("onEmpty", onEmpty);
        v("onChange", onChange);
    }

    virtual int32_t max() const = 0;
    // The fraction of the maximum regenerated per second.
    virtual float recoveryRate() const = 0;

    // The stored value, at most the maximum (which may have dropped below it).
    int32_t current() const;
    // Stores the value clamped to [0, max]; raises the change event, and the
    // empty event on a step from non-zero to 0. The value already stored changes nothing.
    void SetCurrent(int32_t value);
    float Percent() const;
    bool IsFull() const;
    void RecoverFull();
    void ActiveUIBar(bool active);
    // One regeneration step.
    void Recover();

    void InitComponent(bool active) override;
};

// The entity and its parts refer to each other; see the end of Entity.h.
#include "game/entities/Entity.h"
