// The result of a platform service's asynchronous call, as the services'
// own task type has it: it ends completed (with a value), faulted (with an
// error text) or canceled, and continuations are joined to it: one that
// runs on the service's thread (ContinueWith) or one on the main thread
// (ContinueWithOnMainThread). Where each runs is the service's executor's
// business; a task without one runs its continuations on the thread that
// ends it (or at once, joined to an ended task). Routines may also wait for
// it. Copies share one task; the first ending wins. Safe from any thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Routine.h"

namespace eng {

enum class TaskStatus { Running, Canceled, Faulted, Completed };
ENG_ENUM(TaskStatus, Running, Canceled, Faulted, Completed)

// The value of a task that carries none.
struct NoResult {
    bool operator==(const NoResult&) const = default;
};

class TaskExecutor {
public:
    virtual ~TaskExecutor() = default;
    virtual void RunOnService(std::string what, std::function<void()> work) = 0;
    virtual void RunOnMain(std::string what, std::function<void()> work) = 0;
};

template <class T = NoResult>
class ServiceTask {
public:
    using Continuation = std::function<void(const ServiceTask&)>;

    ServiceTask() : state(std::make_shared<State>()) {}
    explicit ServiceTask(std::weak_ptr<TaskExecutor> executor, std::string name = "task") : ServiceTask() {
        state->executor = std::move(executor);
        state->name = std::move(name);
    }
    static ServiceTask FromResult(T value) {
        ServiceTask task;
        task.SetResult(std::move(value));
        return task;
    }

    TaskStatus Status() const { return state->status.load(std::memory_order_acquire); }
    // Ended, whichever way.
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // Meaningful once completed successfully.
    const T& Result() const { return state->value; }
    // The error text of a faulted task.
    const std::string& Error() const { return state->error; }

    Until Wait() const {
        return Until(
            [s = state] { return s->status.load(std::memory_order_acquire) != TaskStatus::Running; });
    }

    void ContinueWith(Continuation then) const { Join(std::move(then), false); }
    void ContinueWithOnMainThread(Continuation then) const { Join(std::move(then), true); }

    // The service's side. False when the task had already ended.
    bool SetResult(T value) const {
        return End(TaskStatus::Completed, [&](State& s) { s.value = std::move(value); });
    }
    bool SetFaulted(std::string error) const {
        return End(TaskStatus::Faulted, [&](State& s) { s.error = std::move(error); });
    }
    bool SetCanceled() const {
        return End(TaskStatus::Canceled, [](State&) {});
    }

private:
    struct Waiting {
        Continuation then;
        bool onMain;
    };
    struct State {
        std::atomic<TaskStatus> status{TaskStatus::Running};
        std::mutex mutex;
        T value{};
        std::string error;
        std::vector<Waiting> waiting;
        std::weak_ptr<TaskExecutor> executor;
        std::string name;
    };

    template <class F>
    bool End(TaskStatus status, F&& fill) const {
        std::vector<Waiting> run;
        {
            std::lock_guard lock(state->mutex);
            if (state->status.load(std::memory_order_relaxed) != TaskStatus::Running) return false;
            fill(*state);
            state->status.store(status, std::memory_order_release);
            run.swap(state->waiting);
        }
        for (Waiting& w : run) Schedule(std::move(w.then), w.onMain);
        return true;
    }

    void Join(Continuation then, bool onMain) const {
        {
            std::lock_guard lock(state->mutex);
            if (state->status.load(std::memory_order_relaxed) == TaskStatus::Running) {
                state->waiting.push_back({std::move(then), onMain});
                return;
            }
        }
        Schedule(std::move(then), onMain);
    }

    void Schedule(Continuation then, bool onMain) const {
        std::shared_ptr<TaskExecutor> executor = state->executor.lock();
        ServiceTask self = *this;
        auto work = [self, then = std::move(then)] { then(self); };
        if (!executor)
            work();
        else if (onMain)
            executor->RunOnMain(state->name + " continued on the main thread", std::move(work));
        else
            executor->RunOnService(state->name + " continued", std::move(work));
    }

    std::shared_ptr<State> state;
};

}  // namespace eng
