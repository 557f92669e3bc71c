// Component look-ups by registered type for the UI's per-frame walks: a
// pointer walk up the type chain instead of a dynamic_cast per component.
// Only for types that register themselves (ENG_TYPE).
#pragma once

#include "engine/core/GameObject.h"

namespace eng {

class TypedComponents {
public:
    template <class T>
    static T* Get(const GameObject* go) {
        const TypeInfo& want = T::StaticType();
        for (int i = 0, n = go->ComponentCount(); i < n; ++i) {
            Component* c = go->ComponentAt(i);
            if (c->Type().IsA(want)) return static_cast<T*>(c);
        }
        return nullptr;
    }
    template <class T, class Fn>
    static void ForEach(const GameObject* go, Fn&& fn) {
        const TypeInfo& want = T::StaticType();
        for (int i = 0, n = go->ComponentCount(); i < n; ++i) {
            Component* c = go->ComponentAt(i);
            if (c->Type().IsA(want)) fn(static_cast<T*>(c));
        }
    }
};

}  // namespace eng
