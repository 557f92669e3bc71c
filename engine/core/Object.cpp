/*
 * Hands out the weak handles behind Ref and invalidates them. A handle pairs a slot index with a
 * generation; releasing a slot changes its generation, so old handles stop matching even when the
 * slot is reused for another object. Taking and returning slots goes through a mutex, while
 * lookups use only atomics.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {

namespace detail {

std::atomic<HandleSlot*> handleChunks[kHandleMaxChunks] = {};

namespace {

struct HandleTable {
    std::mutex mutex;   // guards allocation; readers never take it
    uint32_t next = 1;  // slot 0 is never used
    std::vector<uint32_t> freeList;

    HandleSlot* Slot(uint32_t index) const {
        // Index 5000 is entry 904 of chunk 1, as a chunk holds 4096 slots.
        HandleSlot* chunk = handleChunks[index >> kHandleChunkBits].load(std::memory_order_acquire);
        return chunk == nullptr ? nullptr : &chunk[index & (kHandleChunkSize - 1)];
    }
};

HandleTable& Table() {
    static HandleTable* table = new HandleTable;  // never freed: handles may be read during shutdown
    return *table;
}

std::atomic<uint64_t> nextInstanceId{1};

}  // namespace

HandleId AllocateHandle(Object* object) {
    HandleTable& t = Table();
    std::lock_guard lock(t.mutex);
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = t.next++;
        uint32_t chunk = index >> kHandleChunkBits;
        assert(chunk < kHandleMaxChunks);
        // Relaxed is enough here because chunks are stored only under this mutex; the release
        // store lets lock-free readers see constructed slots.
        if (handleChunks[chunk].load(std::memory_order_relaxed) == nullptr)
            handleChunks[chunk].store(new HandleSlot[kHandleChunkSize], std::memory_order_release);
    }
    HandleSlot* slot = t.Slot(index);
    slot->object.store(object, std::memory_order_release);
    return HandleId{index, slot->generation.load(std::memory_order_acquire)};
}

void ReleaseHandle(HandleId id) {
    HandleTable& t = Table();
    HandleSlot* slot = t.Slot(id.index);
    if (slot == nullptr || slot->generation.load(std::memory_order_acquire) != id.generation) return;
    slot->object.store(nullptr, std::memory_order_release);
    uint32_t next = id.generation + 1;
    // Generation 0 marks a handle that never had an object, so wrap-around skips it.
    if (next == 0) next = 1;
    slot->generation.store(next, std::memory_order_release);
    // Listed as free only after the generation has moved on, so the next owner gets the new one.
    std::lock_guard lock(t.mutex);
    t.freeList.push_back(id.index);
}

Object* ResolveHandle(HandleId id) {
    HandleSlot* slot = Table().Slot(id.index);
    if (slot == nullptr || id.generation == 0) return nullptr;
    if (slot->generation.load(std::memory_order_acquire) != id.generation) return nullptr;
    return slot->object.load(std::memory_order_acquire);
}

}  // namespace detail

Object::Object() : handle(detail::AllocateHandle(this)), instanceId(detail::nextInstanceId++) {}

Object::~Object() {
    if (!destroyed) detail::ReleaseHandle(handle);
}

std::string Object::TypeName() const {
    return "Object";
}

void Object::MarkDestroyed() {
    if (destroyed) return;
    // The handle dies here, possibly well before the memory does; the flag keeps the destructor
    // from releasing it again.
    destroyed = true;
    detail::ReleaseHandle(handle);
}

}  // namespace eng
