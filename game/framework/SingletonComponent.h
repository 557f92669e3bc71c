// Generic singleton scene component: the first instance of T wins, later
// duplicates destroy their whole object, and `Instance()` finds or makes one.
// The maker's layer and the game each have their own copy with its own slot:
// Orvik::Utilities::SingletonComponent<T> and ::SingletonComponent<T>.
#pragma once

#include <string>

#include "engine/core/Runtime.h"

namespace Orvik::Utilities::detail {

struct UtilitiesSlot {};
struct GlobalSlot {};

template <class T, class Slot>
class SingletonComponentBase : public eng::Behaviour {
public:
    // Set in the scene: the instance's object survives scene loads.
    bool persistAcrossScenes = false;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("persistAcrossScenes", persistAcrossScenes);
    }

    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        if (T* found = eng::FindObjectOfType<T>(true)) {
            _instance = found;
            return found;
        }
        // Adding the component runs its creation step, which registers it.
        T* made = eng::GameObject::Create(T::StaticType().ShortName())->template AddComponent<T>();
        if (!_instance) _instance = made;
        return _instance.Get();
    }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!_instance) {
            _instance = self;
        } else if (_instance.Get() != self) {
            eng::Destroy(gameObject());
            return;
        }
        if (persistAcrossScenes) eng::DontDestroyOnLoad(gameObject());
    }

    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance = nullptr;
    }

protected:
    static inline eng::Ref<T> _instance;
};

}  // namespace Orvik::Utilities::detail

namespace Orvik::Utilities {
template <class T>
using SingletonComponent = detail::SingletonComponentBase<T, detail::UtilitiesSlot>;
}

template <class T>
using SingletonComponent =
    Orvik::Utilities::detail::SingletonComponentBase<T, Orvik::Utilities::detail::GlobalSlot>;
