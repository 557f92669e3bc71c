// The registry of named pools of one world, reached through static calls from
// anywhere in the game: create, test, get and destroy pools by name, and hand
// template settings to a pool, also before it exists. It also times the pools'
// delayed returns (scaled time, once per frame after the updates).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolSettings.h"

namespace eng {

class PoolRegistry final : public Subsystem {
public:
    PoolRegistry();
    ~PoolRegistry() override;

    // A new pool of that name; the existing one when the name is taken.
    // Settings handed over for the name before are applied now.
    static Pool* Create(std::string_view name);
    static bool Exists(std::string_view name);
    // Null when there is none. A destroyed pool's pointer must not be kept.
    static Pool* Get(std::string_view name);
    // Despawns and destroys every instance of the pool, then the pool; its
    // pending delayed returns end with it.
    static void Destroy(std::string_view name);
    static void DestroyAll();
    // To the named pool now, or when a pool of that name is created.
    static void AddSettings(std::string_view poolName, const PoolSettings& settings);

private:
    static PoolRegistry& Current();
    void Tick();
    void Retire(size_t index);

    std::vector<std::unique_ptr<Pool>> pools;    // creation order
    std::vector<std::unique_ptr<Pool>> retired;  // freed at the next tick, so callers on the stack stay safe
    std::vector<std::pair<std::string, PoolSettings>> waiting;
    Runtime* runtime;
    int hookId = 0;
};

}  // namespace eng
