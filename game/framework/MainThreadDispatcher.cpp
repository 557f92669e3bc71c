/*
 * Queues work under a lock and runs it from Update. An action is wrapped as a routine, the routine
 * is queued inside a small function, and the drain starts it on the live dispatcher. The queue is
 * static and queueing creates no dispatcher, so work waits until one exists and updates.
 */
#include "game/framework/MainThreadDispatcher.h"

#include <memory>

#include "engine/core/Log.h"

namespace Orvik::Utilities {

// Recursive because work run by Update may queue more on the same thread, which already holds the
// lock.
std::recursive_mutex& MainThreadDispatcher::QueueLock() {
    static std::recursive_mutex lock;
    return lock;
}

std::deque<std::function<void()>>& MainThreadDispatcher::Queue() {
    static std::deque<std::function<void()>> queue;
    return queue;
}

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    if (MainThreadDispatcher* live = instance.Get()) return live;
    eng::GameObject::Create("Main Thread Dispatcher")->AddComponent<MainThreadDispatcher>();
    // Relies on Awake having set the instance by the time AddComponent returns.
    return instance.Get();
}

void MainThreadDispatcher::Awake() {
    if (instance && instance.Get() != this) {
        // Only this component goes; its object may carry other things.
        eng::Destroy(this);
        return;
    }
    instance = this;
    eng::DontDestroyOnLoad(gameObject());
}

void MainThreadDispatcher::OnDestroy() {
    // A duplicate dropped in Awake also comes through here; the test keeps it from clearing the
    // live instance.
    if (instance.Get() == this) instance = nullptr;
}

void MainThreadDispatcher::Enqueue(std::function<void()> work) {
    std::lock_guard lock(QueueLock());
    Queue().push_back(std::move(work));
}

void MainThreadDispatcher::RunOnMainThread(eng::Routine routine) {
    // Work may be queued on any thread; std::function needs a copyable holder.
    auto holder = std::make_shared<eng::Routine>(std::move(routine));
    Enqueue([holder] {
        if (MainThreadDispatcher* d = instance.Get()) d->StartCoroutine(std::move(*holder));
    });
}

void MainThreadDispatcher::RunOnMainThread(std::function<void()> action) {
    RunOnMainThread(ActionWrapper(std::move(action)));
}

// Taken by value so the routine owns the action after the caller has returned.
eng::Routine MainThreadDispatcher::ActionWrapper(std::function<void()> action) {
    action();
    co_await eng::NextFrame();
}

std::future<void> MainThreadDispatcher::RunOnMainThreadAsync(std::function<void()> action) {
    // Shared because std::promise cannot be copied, while std::function needs a copyable target.
    auto promise = std::make_shared<std::promise<void>>();
    std::future<void> future = promise->get_future();
    RunOnMainThread([promise, action = std::move(action)] {
        try {
            action();
            promise->set_value();
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
    return future;
}

void MainThreadDispatcher::Update() {
    // The lock is held for the whole drain: other threads that queue meanwhile
    // wait, and work queued by work in this drain runs in it too.
    std::lock_guard lock(QueueLock());
    auto& queue = Queue();
    while (!queue.empty()) {
        // Taken off the queue before it runs, so work that throws is not run again.
        std::function<void()> work = std::move(queue.front());
        queue.pop_front();
        try {
            work();
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("MainThreadDispatcher: queued work failed: ") + e.what());
        } catch (...) {
            eng::Log::Error("MainThreadDispatcher: queued work failed");
        }
    }
}

}  // namespace Orvik::Utilities
