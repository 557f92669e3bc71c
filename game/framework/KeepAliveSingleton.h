// Base of the keep-alive singletons: the first copy survives scene loads; a
// later copy (the first scene loaded again) destroys its object at once.
// `Instance` is never cleared by hand: it reads empty only if its object is gone.
#pragma once

#include "engine/core/Runtime.h"

template <class T>
class KeepAliveSingleton : public eng::Behaviour {
public:
    static inline eng::Ref<T> Instance;

    void Awake() override {
        if (Instance) {
            eng::DestroyImmediate(gameObject());
            return;
        }
        Instance = static_cast<T*>(this);
        eng::DontDestroyOnLoad(gameObject());
    }
};
