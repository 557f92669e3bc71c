// Components: the units of behaviour attached to a GameObject. The runtime
// calls their hooks in this order: Awake (when created on an active object, or
// at its first activation), OnEnable, Start (once, before the first Update),
// Update, LateUpdate (after every Update of the frame), OnDisable, OnDestroy.
// `Behaviour` adds the `enabled` switch, separate from the object's active flag.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    static TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }
    std::string TypeName() const override { return Type().name; }
    template <class V>
    void Visit(V&) {}

    GameObject* gameObject() const { return owner; }
    Transform* transform() const { return ownerTransform; }
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    // Behaviours answer their own switch; other components are always enabled.
    virtual bool IsEnabledSelf() const { return true; }
    // Enabled, on an object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const { return enableCalled; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Routines owned by this component: deactivating or destroying its object stops them.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Named calls on scaled time; the name is an operation registered in Operations.
    // A repeating call fires once for every period that fits in the frame's
    // game time (so a period shorter than a frame catches up); a period at or
    // below zero is refused with an error.
    void Invoke(const std::string& opName, double delaySeconds);
    void InvokeRepeating(const std::string& opName, double firstDelaySeconds, double periodSeconds);
    // Same, with the work given directly.
    void Invoke(const std::string& name, double delaySeconds, std::function<void()> work);
    void InvokeRepeating(const std::string& name, double firstDelaySeconds, double periodSeconds,
                         std::function<void()> work);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Hooks. The default Update and LateUpdate tell the runtime the component
    // has none of its own, so the frame loop passes over it from then on.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { ownUpdate = false; }
    virtual void LateUpdate() { ownLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class Behaviour;
    void InvokeOperation(const std::string& opName, double delaySeconds, double periodSeconds);
    GameObject* owner = nullptr;
    Transform* ownerTransform = nullptr;  // the owner's, kept here as every part asks it often
    int updateSlot = -1;
    int tickSlot = -1;
    bool ownUpdate = true;
    bool ownLateUpdate = true;
    bool awoken = false;
    bool enableCalled = false;
    bool started = false;
    bool startQueued = false;
};

class Behaviour : public Component {
    ENG_TYPE(Behaviour, Component)
    template <class V>
    void Visit(V&) {}

    bool IsEnabledSelf() const override { return enabled; }
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);

private:
    bool enabled = true;
};

}  // namespace eng
