// Routines: work that continues over several frames, written as C++20
// coroutines returning `eng::Routine`. Start one with Component::StartCoroutine;
// its steps up to the first wait run inside that call. Waits:
//     co_await eng::NextFrame();
//     co_await eng::Seconds(2);        // scaled game time; 0 still ends next frame
//     co_await eng::RealSeconds(2);    // unscaled time
//     co_await eng::Until([&] { return ready; });  // tested at once, then each frame
//     co_await OtherRoutine();         // runs nested, to its end
// A condition that owns what it captures is named first, then awaited:
//     auto answered = [request] { return request.Done(); };
//     co_await eng::Until(answered);
// GCC 12 copies the temporaries of a co_await expression bitwise and destroys
// both copies, so an owning lambda written inside the co_await would release
// its captures twice; Until refuses such a temporary at compile time.
// A routine belongs to a component: deactivating or destroying its object stops
// it. An exception ends that routine (and those awaiting it) and is logged.
#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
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

// A condition Until may take: any callable giving a bool, as a named object
// (copied) or as a temporary that owns nothing (a lambda capturing only
// references or `this`), whose double destruction under GCC 12 is harmless.
template <class F>
concept UntilCondition = std::is_invocable_r_v < bool,
        std::remove_cvref_t<F>
& > &&(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);

// Owns a copy of its condition; awaiting it hands the routine another copy,
// so neither depends on the expression it was written in.
class Until {
public:
    template <class F>
    requires UntilCondition<F>
    explicit Until(F&& condition) : predicate(std::forward<F>(condition)) {}

    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const {
        detail::SetTaskWait(h.promise().task, {detail::RoutineWait::Kind::Predicate, 0, predicate});
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate;
};

}  // namespace eng
