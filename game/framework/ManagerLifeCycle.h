// The start life cycle every service manager reports through: a status, an
// initialised flag and the init-succeed, init-failed and init-finished events
// (listeners are joined in the scene or added in code). Shared by the three
// manager bases; each log line starts with the manager's object name.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/framework/ManagerStatus.h"

namespace Orvik::Utilities::detail {

template <class Base>
class ManagerLifeCycle : public Base {
public:
    ManagerStatus status = ManagerStatus::Idle;
    bool isInitialized = false;
    eng::Event<> onInitSucceed;
    eng::Event<> onInitFailed;
    eng::Event<> onInitFinished;

    template <class V>
    void Visit(V& v) {
        Base::Visit(v);
        v("status", status);
        v("isInitialized", isInitialized);
        v("onInitSucceed", onInitSucceed);
        v("onInitFailed", onInitFailed);
        v("onInitFinished", onInitFinished);
    }

    void AddOnInitSucceedListener(std::function<void()> action) {
        onInitSucceed.AddListener(std::move(action));
    }
    void AddOnInitFailedListener(std::function<void()> action) {
        onInitFailed.AddListener(std::move(action));
    }
    void AddOnInitFinishedListener(std::function<void()> action) {
        onInitFinished.AddListener(std::move(action));
    }

    bool IsInitialized() const { return isInitialized; }
    ManagerStatus GetManagerStatus() const { return status; }

    // Runs when the component starts; a derived manager awaits the base routine
    // first, then does its own start work and reports through the handlers.
    virtual eng::Routine StartRoutine() = 0;

    virtual void OnInitFailedHandler() {
        eng::Log::Info(ObjectName() + " init failed");
        onInitFailed.Invoke();
        OnInitFinishedHandler();
    }

    virtual void OnInitSucceedHandler() {
        eng::Log::Info(ObjectName() + " init succeed");
        isInitialized = true;
        onInitSucceed.Invoke();
        OnInitFinishedHandler();
    }

    void OnInitFinishedHandler() {
        eng::Log::Info(ObjectName() + " was finished");
        status = ManagerStatus::Finished;
        onInitFinished.Invoke();
    }

    void Start() override { this->StartCoroutine(StartRoutine()); }

protected:
    std::string ObjectName() const { return this->gameObject()->name(); }

    // The common first step of a start: a manager that already succeeded refuses.
    void BeginStart(const char* refusal) {
        eng::Log::Info(ObjectName() + " is starting...");
        if (isInitialized) throw std::runtime_error(refusal);
        status = ManagerStatus::Starting;
        isInitialized = false;
    }
};

}  // namespace Orvik::Utilities::detail
