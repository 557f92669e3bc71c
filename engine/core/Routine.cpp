/*
 * Runs started routines from the frame loop. StartRoutine wraps a coroutine in a task and runs it
 * to its first wait; each wait records itself on the task through SetTaskWait, and StepRoutines
 * tests it on later frames and resumes the innermost coroutine. A finished or stopped task gives
 * up its coroutine frame but stays in the list, marked done, until Runtime::EndOfFrame removes it.
 */
#include "engine/core/Routine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {

namespace detail {

double ScaledNow() {
    return Runtime::Current().clock.time;
}
double UnscaledNow() {
    return Runtime::Current().clock.unscaledTime;
}

void SetTaskWait(RoutineTask* task, RoutineWait wait) {
    if (task == nullptr) return;
    task->wait = std::move(wait);
    // StepRoutines compares this stamp with the current frame, so even a wait of zero seconds ends
    // no earlier than the next frame.
    task->suspendedFrame = Runtime::Current().clock.frame;
}

// Tracks the innermost coroutine: ChildAwaiter moves it down to the child, FinalAwaiter back up to
// the parent.
void SetTaskCurrent(RoutineTask* task, std::coroutine_handle<> current) {
    if (task != nullptr) task->current = current;
}

}  // namespace detail

// Uses TryCurrent, so a handle may be asked when no runtime exists. A routine that stopped itself
// reads as not running even while its body goes on to the next wait.
bool RoutineHandle::IsRunning() const {
    Runtime* rt = Runtime::TryCurrent();
    if (rt == nullptr || id == 0) return false;
    auto* task = rt->FindTask(id);
    return task != nullptr && !task->done && !task->stopped;
}

detail::RoutineTask* Runtime::FindTask(uint64_t id) {
    for (auto& t : tasks)
        if (t->id == id) return t.get();
    return nullptr;
}

// A refused routine is destroyed without running any of its steps, since a coroutine starts
// suspended; the caller gets an empty handle.
RoutineHandle Runtime::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (owner == nullptr || owner->IsDestroyed()) return {};
    if (!owner->gameObject()->activeInHierarchy()) {
        Log::Error("Routine not started: the object '" + owner->gameObject()->name() + "' is inactive");
        return {};
    }
    auto task = std::make_unique<detail::RoutineTask>();
    task->id = nextTaskId++;
    task->owner = owner;
    task->root = std::move(routine);
    // Must be set before the first resume: awaiters reach the task through the promise, and
    // SetTaskWait ignores a null task.
    task->root.RawHandle().promise().task = task.get();
    task->current = task->root.RawHandle();
    detail::RoutineTask& ref = *task;
    tasks.push_back(std::move(task));
    ResumeTask(ref);
    return RoutineHandle(ref.id);
}

void Runtime::ResumeTask(detail::RoutineTask& task) {
    task.running = true;
    // Cleared before resuming, because the coroutine writes its next wait while it runs.
    task.wait = {};
    task.current.resume();
    task.running = false;
    Routine::Handle root = task.root.RawHandle();
    // The root is tested, not current: a child that ends continues its parent within the same
    // resume. A child's uncaught exception also ends up here, rethrown into each awaiting parent.
    if (root.done()) {
        task.done = true;
        if (root.promise().error) {
            Component* owner = task.owner.Get();
            std::string who = owner ? owner->TypeName() + " on '" + owner->gameObject()->name() + "'" : "?";
            try {
                std::rethrow_exception(root.promise().error);
            } catch (const std::exception& e) {
                Log::Error("Exception in routine of " + who + ": " + e.what());
            } catch (...) {
                Log::Error("Exception in routine of " + who);
            }
        }
        task.root = Routine();
    } else if (task.stopped) {
        task.done = true;
        task.root = Routine();
    }
}

void Runtime::StopTask(detail::RoutineTask& task) {
    if (task.done) return;
    task.stopped = true;
    // A routine that stops itself runs on to its next wait and is dropped there.
    if (!task.running) {
        task.done = true;
        task.root = Routine();
    }
}

void Runtime::StopRoutinesOf(const Component* owner) {
    // The size is read afresh each turn, as dropping a coroutine frame runs the destructors of its
    // locals, which may start routines.
    for (size_t i = 0; i < tasks.size(); ++i) {
        auto& t = *tasks[i];
        if (!t.done && t.owner.RawId().index == owner->Handle().index &&
            t.owner.RawId().generation == owner->Handle().generation)
            StopTask(t);
    }
}

void Runtime::StepRoutines() {
    // Routines started during the pass have already run their first steps inside StartRoutine, so
    // they are left out.
    size_t n = tasks.size();
    for (size_t i = 0; i < n; ++i) {
        detail::RoutineTask* t = tasks[i].get();
        if (t->done || t->stopped || t->running) continue;
        if (t->suspendedFrame >= clock.frame) continue;  // waits end no earlier than the next frame
        bool ready = false;
        switch (t->wait.kind) {
            case detail::RoutineWait::Kind::None:
            case detail::RoutineWait::Kind::NextFrame:
                ready = true;
                break;
            case detail::RoutineWait::Kind::Scaled:
                ready = clock.time >= t->wait.until;
                break;
            case detail::RoutineWait::Kind::Unscaled:
                ready = clock.unscaledTime >= t->wait.until;
                break;
            case detail::RoutineWait::Kind::Predicate: {
                auto pred = t->wait.predicate;
                try {
                    ready = pred();
                } catch (...) {
                    Log::Error("Exception in a routine's wait condition; the routine is stopped");
                    StopTask(*t);
                    continue;
                }
                break;
            }
            // A child starts within the resume that awaited it, and its own first wait replaces
            // this kind.
            case detail::RoutineWait::Kind::Child:
                ready = false;
                break;
        }
        if (ready) ResumeTask(*t);
    }
}

}  // namespace eng
