// The service-manager life cycle on a singleton component, with an init-start
// event (base of the ad, attribution, analytics and remote-configuration managers).
#pragma once

#include "game/framework/ManagerLifeCycle.h"
#include "game/framework/SingletonComponent.h"

namespace Orvik::Utilities {

template <class T>
class SingletonServiceManager : public detail::ManagerLifeCycle<SingletonComponent<T>> {
    using Base = detail::ManagerLifeCycle<SingletonComponent<T>>;

public:
    eng::Event<> onInitStart;

    template <class V>
    void Visit(V& v) {
        Base::Visit(v);
        v("onInitStart", onInitStart);
    }

    void AddOnInitStartListener(std::function<void()> action) { onInitStart.AddListener(std::move(action)); }

    virtual void OnInitStartHandler() {
        this->BeginStart("Cant start manager multiple times");
        onInitStart.Invoke();
    }

    eng::Routine StartRoutine() override {
        OnInitStartHandler();
        co_return;
    }
};

}  // namespace Orvik::Utilities
