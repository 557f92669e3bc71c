// Multicast events. Two kinds of listener: those joined in scene data (target
// component and operation name, kept through clones) and those added in code.
// Raising goes over the list as it was when raised, so listeners may add or
// remove listeners meanwhile; raising and adding are safe from any thread.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"

namespace eng {

using ListenerId = uint64_t;

namespace detail {
// One counter serves every Event type. It is atomic because adders to different events hold
// different mutexes. Counting starts at 1, and copied persistent listeners keep the id of their
// source.
inline std::atomic<ListenerId> nextListenerId{1};
}

// The list pointer is never null, and a published vector is never changed: Edit and the copy
// functions build a new one and swap it in under the mutex. A snapshot therefore stays valid and
// constant without the lock.
template <class... Args>
class Event {
public:
    Event() = default;
    // Copies keep the data-joined listeners only; code listeners belong to their adder.
    Event(const Event& other) : Event() { CopyPersistentFrom(other); }
    Event& operator=(const Event& other) {
        // Without this test, self-assignment would lock the mutex here and again in Snapshot, and
        // it would drop the code listeners.
        if (this != &other) {
            std::lock_guard lock(mutex);
            list = std::make_shared<const std::vector<Listener>>();
            CopyPersistentLocked(other);
        }
        return *this;
    }

    ListenerId AddListener(std::function<void(Args...)> fn) {
        return Add(Listener{detail::nextListenerId++, std::move(fn), false, {}, {}, nullptr, {}});
    }
    // A member of a component; removable with the same pair, skipped once the target is gone.
    template <class T>
    ListenerId AddListener(T* target, void (T::*method)(Args...)) {
        Ref<T> ref(target);
        auto fn = [ref, method](Args... args) {
            if (T* t = ref.Get()) (t->*method)(args...);
        };
        // A std::function cannot be compared with another, so the target's address and the
        // method's bytes are stored beside it for RemoveListener to match.
        return Add(Listener{detail::nextListenerId++,
                            std::move(fn),
                            false,
                            {},
                            {},
                            static_cast<const void*>(target),
                            MethodKey(method)});
    }
    // An unknown id leaves the listeners as they were.
    void RemoveListener(ListenerId id) {
        Edit(
            [id](std::vector<Listener>& l) { std::erase_if(l, [id](const auto& x) { return x.id == id; }); });
    }
    template <class T>
    void RemoveListener(T* target, void (T::*method)(Args...)) {
        const void* key = static_cast<const void*>(target);
        std::string mk = MethodKey(method);
        Edit([&](std::vector<Listener>& l) {
            // Finds the first match only, so a pair added twice has to be removed twice.
            auto it = std::find_if(l.begin(), l.end(), [&](const auto& x) {
                return !x.persistent && x.targetKey == key && x.methodKey == mk;
            });
            if (it != l.end()) l.erase(it);
        });
    }
    // Removes every listener added in code; those joined in data stay.
    void RemoveAllListeners() {
        Edit([](std::vector<Listener>& l) { std::erase_if(l, [](const auto& x) { return !x.persistent; }); });
    }

    // Joins a component's named operation, as scene data does.
    bool AddPersistentListener(Component* target, const std::string& opName) {
        // A null target, or a type without an operation of this name, returns false and adds
        // nothing.
        if (target == nullptr) return false;
        auto* op = target->Type().template FindOperation<Args...>(opName);
        if (op == nullptr) return false;
        Ref<Component> ref(target);
        // Copied so that the closure does not depend on the pointer FindOperation returned.
        auto call = *op;
        auto fn = [ref, call](Args... args) {
            if (Component* t = ref.Get()) call(t, args...);
        };
        // The target and operation name are kept beside the closure because JsonCodec writes them
        // back to scene data.
        Add(Listener{detail::nextListenerId++, std::move(fn), true, ref, opName, nullptr, {}});
        return true;
    }
    int GetPersistentEventCount() const {
        auto l = Snapshot();
        int n = 0;
        for (const auto& x : *l) n += x.persistent ? 1 : 0;
        return n;
    }
    int ListenerCount() const { return static_cast<int>(Snapshot()->size()); }

    // Snapshot releases the mutex before the first call; a listener that adds or removes would
    // otherwise lock it twice. A listener removed during the raise is still called if its turn has
    // yet to come. Arguments are not moved, since later listeners need them intact.
    void Invoke(Args... args) const {
        auto l = Snapshot();
        for (const auto& x : *l) x.fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    struct Listener {
        ListenerId id;
        std::function<void(Args...)> fn;
        bool persistent;
        Ref<Component> target;
        std::string opName;
        // Set only for component members added in code; null and empty for plain functions and
        // persistent listeners, which therefore cannot be removed by pair.
        const void* targetKey;
        std::string methodKey;
    };
    std::shared_ptr<const std::vector<Listener>> Snapshot() const {
        std::lock_guard lock(mutex);
        return list;
    }

private:
    // Pointers to members of different classes have different types, so the raw bytes go into a
    // string that one common field can hold.
    template <class M>
    static std::string MethodKey(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    ListenerId Add(Listener l) {
        ListenerId id = l.id;
        Edit([&](std::vector<Listener>& v) { v.push_back(std::move(l)); });
        return id;
    }
    // Copies the whole list, lets f change the copy, then publishes it. f runs with the mutex
    // held, so it must not call functions of the same event that lock it.
    template <class F>
    void Edit(F&& f) {
        std::lock_guard lock(mutex);
        auto copy = std::make_shared<std::vector<Listener>>(*list);
        f(*copy);
        list = std::move(copy);
    }
    void CopyPersistentFrom(const Event& other) {
        std::lock_guard lock(mutex);
        CopyPersistentLocked(other);
    }
    // The caller must hold this event's mutex. Whatever this event held before is replaced.
    void CopyPersistentLocked(const Event& other) {
        auto src = other.Snapshot();
        auto copy = std::make_shared<std::vector<Listener>>();
        for (const auto& x : *src)
            if (x.persistent) copy->push_back(x);
        list = std::move(copy);
    }

    mutable std::mutex mutex;
    std::shared_ptr<const std::vector<Listener>> list = std::make_shared<const std::vector<Listener>>();
};

// Scene data: [{"target": {"ref": id}, "op": "Name"}, ...]. Targets are bound
// once every object of the data exists.
template <class... Args>
struct JsonCodec<Event<Args...>> {
    static bool Read(const Json& j, Event<Args...>& e, SerialContext& ctx) {
        if (!j.is_array()) return false;
        // Also drops listeners added in code before the load.
        e = Event<Args...>();
        for (const Json& entry : j) {
            if (!entry.is_object() || !entry.contains("op") || !entry["op"].is_string()) return false;
            Json target = entry.contains("target") ? entry["target"] : Json();
            std::string op = entry["op"].get<std::string>();
            // The queued step keeps plain pointers, so the event and the context must stay alive
            // and in place until afterLoad has run.
            Event<Args...>* ev = &e;
            SerialContext* c = &ctx;
            ctx.afterLoad.push_back([ev, target, op, c] {
                // If the resolved object is null or not a Component, the cast gives null, the join
                // returns false and the error is logged.
                auto* comp = dynamic_cast<Component*>(c->Resolve(target));
                if (!ev->AddPersistentListener(comp, op))
                    Log::Error(c->where + ": cannot join listener \"" + op + "\"");
            });
        }
        return true;
    }
    static Json Write(const Event<Args...>& e, SerialContext& ctx) {
        // Code listeners are left out, as they have no operation name to save.
        Json a = Json::array();
        for (const auto& x : *e.Snapshot())
            if (x.persistent) a.push_back(Json{{"target", ctx.Encode(x.target.Get())}, {"op", x.opName}});
        return a;
    }
};

}  // namespace eng
