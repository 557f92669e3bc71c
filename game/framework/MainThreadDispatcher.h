// Hands work from any thread to the main thread: one shared queue under a
// re-entrant lock, drained once per frame by the dispatcher's Update; each
// piece of work starts as a routine on the dispatcher's object. The ad SDKs'
// callbacks reach the game through it.
#pragma once

#include <deque>
#include <functional>
#include <future>
#include <mutex>

#include "engine/core/Runtime.h"

namespace Orvik::Utilities {

class MainThreadDispatcher : public eng::Behaviour {
    ENG_TYPE_NAMED(MainThreadDispatcher, eng::Behaviour, "Orvik.Utilities.MainThreadDispatcher")

    // Main thread: the dispatcher, made on first use ("Main Thread Dispatcher",
    // kept across scene loads).
    static MainThreadDispatcher* Instance();

    // Any thread. The routine's first step runs at the next drain.
    static void RunOnMainThread(eng::Routine routine);
    static void RunOnMainThread(std::function<void()> action);
    // A routine whose first step runs the action and which ends one frame later.
    static eng::Routine ActionWrapper(std::function<void()> action);
    // Completes when the action has run; carries the action's error if it throws.
    static std::future<void> RunOnMainThreadAsync(std::function<void()> action);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void Enqueue(std::function<void()> work);
    static std::recursive_mutex& QueueLock();
    static std::deque<std::function<void()>>& Queue();
    static inline eng::Ref<MainThreadDispatcher> instance;
};

}  // namespace Orvik::Utilities
