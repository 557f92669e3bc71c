/*
 * Keeps the live pools in creation order and drives them from one frame hook. The static calls
 * resolve the current world's registry and find a pool by comparing names one after another. A
 * destroyed pool moves from the live list to a retired one, where the object outlives the call
 * until the next tick frees it. Settings for a name that has no pool wait in a third list, which
 * creation searches.
 */
#include "engine/pool/PoolRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

PoolRegistry::PoolRegistry() : runtime(&Runtime::Current()) {
    hookId = runtime->AddPhaseHook(FramePhase::Pools, [this] { Tick(); });
}

PoolRegistry::~PoolRegistry() {
    runtime->RemovePhaseHook(hookId);
}

PoolRegistry& PoolRegistry::Current() {
    return Runtime::Current().Get<PoolRegistry>();
}

Pool* PoolRegistry::Create(std::string_view name) {
    PoolRegistry& r = Current();
    if (Pool* existing = Get(name)) return existing;
    r.pools.push_back(std::make_unique<Pool>(std::string(name)));
    Pool* pool = r.pools.back().get();
    pool->transform();
    // Matching entries are applied in the order they were handed over. After an erase the index
    // stays put, because the next entry slides into its place.
    for (size_t i = 0; i < r.waiting.size();) {
        if (r.waiting[i].first == name) {
            // Copied out first, since the erase destroys or overwrites the entry.
            PoolSettings settings = r.waiting[i].second;
            r.waiting.erase(r.waiting.begin() + static_cast<std::ptrdiff_t>(i));
            pool->AddSettings(settings);
        } else {
            ++i;
        }
    }
    return pool;
}

bool PoolRegistry::Exists(std::string_view name) {
    return Get(name) != nullptr;
}

Pool* PoolRegistry::Get(std::string_view name) {
    for (auto& p : Current().pools)
        if (p->name() == name) return p.get();
    return nullptr;
}

void PoolRegistry::Retire(size_t index) {
    // The pool leaves the live list before its instances go, so a despawn callback that looks up
    // this name finds nothing and cannot retire the pool twice.
    std::unique_ptr<Pool> pool = std::move(pools[index]);
    pools.erase(pools.begin() + static_cast<std::ptrdiff_t>(index));
    Pool* raw = pool.get();
    retired.push_back(std::move(pool));
    raw->Retire();
}

void PoolRegistry::Destroy(std::string_view name) {
    PoolRegistry& r = Current();
    for (size_t i = 0; i < r.pools.size(); ++i)
        if (r.pools[i]->name() == name) {
            r.Retire(i);
            return;
        }
}

void PoolRegistry::DestroyAll() {
    PoolRegistry& r = Current();
    while (!r.pools.empty()) r.Retire(r.pools.size() - 1);
}

void PoolRegistry::AddSettings(std::string_view poolName, const PoolSettings& settings) {
    if (Pool* pool = Get(poolName)) {
        pool->AddSettings(settings);
        return;
    }
    Current().waiting.emplace_back(std::string(poolName), settings);
}

void PoolRegistry::Tick() {
    // Cleared before the pools run: one retired during the loop below joins the list afterwards
    // and lives until the next tick.
    retired.clear();
    const double now = Time::time();
    for (size_t i = 0; i < pools.size(); ++i) {
        Pool* pool = pools[i].get();
        pool->Tick(now);
        // A return that destroyed pools leaves the others' returns to the next frame.
        if (i >= pools.size() || pools[i].get() != pool) break;
    }
}

}  // namespace eng
