// A scene object: name, tag, layer, active flag, a Transform and an ordered
// list of components. Created in the active scene; owned by the runtime.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace eng {

class GameObject;
void DontDestroyOnLoad(GameObject* object);

class GameObject final : public Object {
public:
    // A new, active object at the origin of the active scene.
    static GameObject* Create(std::string name = "GameObject");
    ~GameObject() override;
    std::string TypeName() const override { return "GameObject"; }

    const std::string& name() const { return objectName; }
    void SetName(std::string n);
    const std::string& tag() const { return objectTag; }
    void SetTag(std::string t) { objectTag = std::move(t); }
    bool CompareTag(std::string_view t) const { return objectTag == t; }
    int layer() const { return objectLayer; }
    void SetLayer(int l) { objectLayer = l; }

    bool activeSelf() const { return activeOwn; }
    // Active with all its ancestors, in a loaded scene.
    bool activeInHierarchy() const { return activeInTree; }
    void SetActive(bool value);

    Transform* transform() const { return transformComponent; }
    Scene scene() const;
    // Templates and other resources live outside every scene and never run.
    bool IsTemplate() const { return isTemplate; }
    const std::string& ResourcePath() const { return resourcePath; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // By registered type; null when the type is unknown or abstract.
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject* go) {
            found = go->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its nearest ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    int ComponentCount() const { return static_cast<int>(components.size()); }
    Component* ComponentAt(int i) const { return components[static_cast<size_t>(i)].get(); }

    // Loaded, non-template objects with this tag, in creation order.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Runtime;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject* object);
    GameObject();
    Component* AttachComponent(std::unique_ptr<Component> c);
    // Loaded, live, active and carrying the tag.
    bool IsFoundByTag(std::string_view tag) const {
        return !isTemplate && !IsDestroyed() && activeInTree && objectTag == tag;
    }
    // Pre-order walk; `fn` returns false to stop. Skips inactive subtrees unless asked.
    template <class Fn>
    bool VisitTree(bool includeInactive, Fn&& fn) const {
        if (!includeInactive && !activeInTree && !isTemplate) return true;
        if (!includeInactive && isTemplate && !activeOwn) return true;
        if (!fn(this)) return false;
        for (Transform* child : transformComponent->Children())
            if (!child->gameObject()->VisitTree(includeInactive, fn)) return false;
        return true;
    }

    std::string objectName;
    std::string objectTag = "Untagged";
    int objectLayer = 0;
    bool activeOwn = true;
    bool activeInTree = false;
    bool isTemplate = false;
    std::string resourcePath;
    int sceneHandle = 0;
    Transform* transformComponent = nullptr;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transformComponent; t != nullptr; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInTree && !go->isTemplate) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}

}  // namespace eng
