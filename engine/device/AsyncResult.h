// The result of a platform operation that ends later, perhaps on another
// thread: poll Done() or wait in a routine (`co_await op.Wait();`), then read
// Value(). Copies share one result; the first Complete wins.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/core/Routine.h"

namespace eng {

template <class T>
class AsyncResult {
public:
    AsyncResult() : state(std::make_shared<State>()) {}
    static AsyncResult Completed(T value) {
        AsyncResult r;
        r.Complete(std::move(value));
        return r;
    }

    bool Done() const { return state->done.load(std::memory_order_acquire); }
    Until Wait() const {
        auto done = [s = state] { return s->done.load(std::memory_order_acquire); };
        return Until(done);
    }
    // Meaningful once Done; a default value before.
    const T& Value() const { return Done() ? state->value : Empty(); }

    void Complete(T value) const {
        std::lock_guard lock(state->mutex);
        if (state->done.load(std::memory_order_relaxed)) return;
        state->value = std::move(value);
        state->done.store(true, std::memory_order_release);
    }

private:
    struct State {
        std::atomic<bool> done{false};
        std::mutex mutex;
        T value{};
    };
    static const T& Empty() {
        static const T empty{};
        return empty;
    }
    std::shared_ptr<State> state;
};

}  // namespace eng
