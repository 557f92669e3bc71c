// Routines: work that continues over several frames, written as C++20
// coroutines returning `eng::Routine`. Start one with Component::StartCoroutine;
// its steps up to the first wait run inside that call. Waits:
//     co_await eng::NextFrame();
//     co_await eng::Seconds(2);        // scaled game time; 0 still ends next frame
//     co_await eng::RealSeconds(2);    // unscaled time
//     co_await eng::Until([&] { return ready; });  // tested at once, then each frame
//     co_await OtherRoutine();         // runs nested, to its end
// A routine belongs to a component: deactivating or destroying its object stops
// it. An exception ends that routine (and those awaiting it) and is logged.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

namespace detail {

struct RoutineTask;

struct RoutineWait {
    enum class Kind { None, NextFrame, Scaled, Unscaled, Predicate, Child };
    Kind kind = Kind::None;
    double until = 0;
    std::function<bool()> predicate;
};

double ScaledNow();
double UnscaledNow();
void SetTaskWait(RoutineTask* task, RoutineWait wait);
void SetTaskCurrent(RoutineTask* task, std::coroutine_handle<> current);

}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto& p = h.promise();
            if (p.continuation) {
                detail::SetTaskCurrent(p.task, p.continuation);
                return p.continuation;
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    Handle RawHandle() const { return handle; }

    // Awaiting a routine runs it nested inside the awaiting one.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() && noexcept;

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.handle; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        auto& cp = child.handle.promise();
        cp.task = parent.promise().task;
        cp.continuation = parent;
        detail::SetTaskWait(cp.task, {detail::RoutineWait::Kind::Child, 0, {}});
        detail::SetTaskCurrent(cp.task, child.handle);
        return child.handle;
    }
    void await_resume() {
        if (child.handle && child.handle.promise().error)
            std::rethrow_exception(child.handle.promise().error);
    }
};

inline Routine::ChildAwaiter Routine::operator co_await() && noexcept {
    return ChildAwaiter{std::move(*this)};
}

// Stops or tests one started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id(id) {}
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }
    uint64_t Id() const { return id; }

private:
    uint64_t id = 0;
};

namespace detail {

struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

}  // namespace detail

struct NextFrame : detail::WaitAwaiterBase {
    void await_suspend(Routine::Handle h) const {
        detail::SetTaskWait(h.promise().task, {detail::RoutineWait::Kind::NextFrame, 0, {}});
    }
};

// A wait object may be made once and awaited repeatedly: the end is computed
// each time it is awaited.
struct Seconds : detail::WaitAwaiterBase {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const {
        detail::SetTaskWait(h.promise().task,
                            {detail::RoutineWait::Kind::Scaled, detail::ScaledNow() + seconds, {}});
    }
};

struct RealSeconds : detail::WaitAwaiterBase {
    explicit RealSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Routine::Handle h) const {
        detail::SetTaskWait(h.promise().task,
                            {detail::RoutineWait::Kind::Unscaled, detail::UnscaledNow() + seconds, {}});
    }
};

struct Until {
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const {
        detail::SetTaskWait(h.promise().task, {detail::RoutineWait::Kind::Predicate, 0, predicate});
    }
    void await_resume() const noexcept {}
};

}  // namespace eng
