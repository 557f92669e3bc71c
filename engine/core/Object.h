// Base of everything the engine owns and the game refers to (objects,
// components, assets), and `Ref<T>`: the weak, generation-checked handle the
// game keeps instead of pointers. A handle reads empty once its target is
// destroyed; its liveness test is safe from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>

namespace eng {

class Object;

namespace detail {

// Slots live in fixed chunks that never move, so other threads can read a
// slot's generation while the main thread allocates new ones.
struct HandleSlot {
    std::atomic<uint32_t> generation{1};
    std::atomic<Object*> object{nullptr};
};

struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = never a live object
};

constexpr uint32_t kHandleChunkBits = 12;
constexpr uint32_t kHandleChunkSize = 1u << kHandleChunkBits;
constexpr uint32_t kHandleMaxChunks = 1u << 14;  // 64 M live objects
// The slots' chunks, made as handles are and never freed: handles may be read during shutdown.
extern std::atomic<HandleSlot*> handleChunks[kHandleMaxChunks];

HandleId AllocateHandle(Object* object);
void ReleaseHandle(HandleId id);
Object* ResolveHandle(HandleId id);
// Inline, as every read of a handle asks it.
inline bool IsHandleAlive(HandleId id) {
    if (id.generation == 0) return false;
    const HandleSlot* chunk = handleChunks[id.index >> kHandleChunkBits].load(std::memory_order_acquire);
    return chunk != nullptr && chunk[id.index & (kHandleChunkSize - 1)].generation.load(
                                   std::memory_order_acquire) == id.generation;
}

}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Type name for logs and scene data, namespaced with dots ("Orvik.Ads.MaxMediation").
    virtual std::string TypeName() const;

    detail::HandleId Handle() const { return handle; }
    // Unique for the object's life; stable ordering key (creation order).
    uint64_t InstanceId() const { return instanceId; }
    // True from the moment Destroy takes effect (immediate or end of frame).
    bool IsDestroyed() const { return destroyed; }

protected:
    friend class Runtime;
    friend class GameObject;
    void MarkDestroyed();

private:
    detail::HandleId handle;
    uint64_t instanceId;
    bool destroyed = false;
};

// Weak handle to an Object-derived T. Empty after its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, like assigning a reference field
        if (target != nullptr && !static_cast<const Object*>(target)->IsDestroyed()) {
            ptr = target;
            id = static_cast<const Object*>(target)->Handle();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The live target, or nullptr. Main thread.
    T* Get() const { return (ptr != nullptr && detail::IsHandleAlive(id)) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Thread-safe liveness test.
    bool IsAlive() const { return ptr != nullptr && detail::IsHandleAlive(id); }
    void Reset() { *this = Ref(); }

    // Two handles are equal when they name the same object, alive or not.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return id.index == other.RawId().index && id.generation == other.RawId().generation;
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    detail::HandleId RawId() const { return id; }

private:
    T* ptr = nullptr;
    detail::HandleId id{};
};

template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace eng
