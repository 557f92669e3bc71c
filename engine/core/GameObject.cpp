/*
 * Carries out the changes to a game object that its runtime must follow: naming, activation,
 * attaching components and lookup by tag. Each object keeps its own active flag apart from the
 * effective one, which also depends on its ancestors, and SetActive calls the runtime only when
 * the effective one has to change. Templates just store what they are given; their components are
 * neither registered nor woken here.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {

GameObject::GameObject() = default;
GameObject::~GameObject() {
    // TryCurrent, as an object can be destroyed when no runtime is current.
    if (Runtime* rt = Runtime::TryCurrent()) rt->ForgetName(this);
}

void GameObject::SetName(std::string n) {
    if (n == objectName) return;
    if (Runtime* rt = Runtime::TryCurrent())
        rt->NameObject(this, std::move(n));
    else
        objectName = std::move(n);
}

GameObject* GameObject::Create(std::string name) {
    Runtime& rt = Runtime::Current();
    GameObject* go = rt.NewObject(std::move(name), rt.EnsureActiveScene(), false);
    go->activeInTree = true;
    return go;
}

Scene GameObject::scene() const {
    return isTemplate ? Scene() : Scene(sceneHandle);
}

void GameObject::SetActive(bool value) {
    if (activeOwn == value || IsDestroyed()) return;
    activeOwn = value;
    if (isTemplate) return;
    Transform* p = transformComponent->parent();
    // Under an inactive parent only activeOwn changes; a root counts as having an active parent.
    bool parentActive = p == nullptr ? true : p->gameObject()->activeInTree;
    Runtime& rt = Runtime::Current();
    if (value && parentActive && !activeInTree)
        rt.Activate(this);
    else if (!value && activeInTree)
        rt.Deactivate(this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("AddComponent: type \"" + type.name + "\" cannot be created");
        return nullptr;
    }
    Object* made = type.create();
    auto* c = dynamic_cast<Component*>(made);
    if (c == nullptr) {
        // Nothing owns the new object yet, so it is deleted by hand.
        delete made;
        Log::Error("AddComponent: type \"" + type.name + "\" is not a component");
        return nullptr;
    }
    return AttachComponent(std::unique_ptr<Component>(c));
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Owner links and the list entry come first, so Awake can already reach the object and its
    // other components.
    raw->owner = this;
    raw->ownerTransform = transformComponent;
    components.push_back(std::move(c));
    if (isTemplate) return raw;
    Runtime& rt = Runtime::Current();
    rt.RegisterComponent(raw);
    // Created on an active object: wakes inside the add, like at load.
    if (activeInTree) {
        raw->awoken = true;
        SafeCall(raw, "Awake", [raw] { raw->Awake(); });
        // Awake may have destroyed the component, deactivated the object or got the component
        // enabled already, so all of it is checked afresh.
        if (!raw->IsDestroyed() && activeInTree && raw->IsEnabledSelf() && !raw->enableCalled)
            rt.EnableComponent(raw);
    }
    return raw;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& go : Runtime::Current().objects)
        if (go->IsFoundByTag(tag)) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& go : Runtime::Current().objects)
        if (go->IsFoundByTag(tag)) out.push_back(go.get());
    return out;
}

}  // namespace eng
