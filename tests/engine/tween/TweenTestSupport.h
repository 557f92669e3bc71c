// Shared pieces of the tween tests: a fixture with a mover object and a
// component that runs a test's work inside its Update.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

class TweenDriver : public eng::Behaviour {
    ENG_TYPE(TweenDriver, eng::Behaviour)
public:
    void Update() override {
        if (work) work();
    }
    std::function<void()> work;
};

class TweenTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        mover = eng::GameObject::Create("mover");
        tf = mover->transform();
    }

    // Runs `fn` once, inside the Update of the next frame.
    void InUpdate(std::function<void()> fn) {
        auto* d = eng::GameObject::Create("driver")->AddComponent<TweenDriver>();
        d->work = [d, fn, done = false]() mutable {
            if (done) return;
            done = true;
            fn();
            eng::Destroy(d->gameObject());
        };
    }

    eng::GameObject* mover = nullptr;
    eng::Transform* tf = nullptr;
    std::vector<std::string> events;
};
