// The game's holder of the named object pools ("GameEffect", "SoundEffect"):
// the pooling library's registry, shared by the whole game.
#pragma once

#include <string_view>

#include "engine/pool/PoolRegistry.h"

class PoolManagerMy {
public:
    static eng::Pool* Create(std::string_view name) { return eng::PoolRegistry::Create(name); }
    static bool Exists(std::string_view name) { return eng::PoolRegistry::Exists(name); }
    static eng::Pool* Get(std::string_view name) { return eng::PoolRegistry::Get(name); }
    static void Destroy(std::string_view name) { eng::PoolRegistry::Destroy(name); }
    static void DestroyAll() { eng::PoolRegistry::DestroyAll(); }
};
