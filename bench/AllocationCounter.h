// Counts every operator new of the program, so a benchmark can show that a
// steady frame allocates nothing. Include from exactly one source of a program.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<int64_t> allocations{0};
}  // namespace bench

namespace bench_detail {
inline void* Allocate(std::size_t size, std::size_t align) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    void* p = align <= alignof(std::max_align_t)
                  ? std::malloc(size)
                  : std::aligned_alloc(align, (size + align - 1) / align * align);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
// Out of line, so the compiler does not pair the inlined malloc and free across the replaced operators.
[[gnu::noinline]] inline void Release(void* p) noexcept {
    std::free(p);
}
}  // namespace bench_detail

void* operator new(std::size_t size) {
    return bench_detail::Allocate(size, 0);
}
void* operator new[](std::size_t size) {
    return bench_detail::Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return bench_detail::Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return bench_detail::Allocate(size, static_cast<std::size_t>(align));
}
void operator delete(void* p) noexcept {
    bench_detail::Release(p);
}
void operator delete[](void* p) noexcept {
    bench_detail::Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    bench_detail::Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    bench_detail::Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    bench_detail::Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    bench_detail::Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    bench_detail::Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    bench_detail::Release(p);
}

namespace bench {

// Allocations of `frames` calls of `frame`, divided by the count.
template <class F>
double AllocationsPerFrame(int frames, F&& frame) {
    int64_t before = allocations.load(std::memory_order_relaxed);
    for (int i = 0; i < frames; ++i) frame();
    return static_cast<double>(allocations.load(std::memory_order_relaxed) - before) / frames;
}

}  // namespace bench
