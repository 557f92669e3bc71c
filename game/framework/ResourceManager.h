// Path-keyed cache of resource loads; the game database loads its item and
// skin definitions through it. Entries are never removed.
#pragma once

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

class ResourceManager {
public:
    template <class T>
    static T* GetData(const std::string& path) {
        if (auto it = resources().find(path); it != resources().end())
            if (T* cached = dynamic_cast<T*>(it->second.Get())) return cached;
        return LoadResources<T>(path);
    }

    // A missing asset is logged and not cached, so a later call tries again.
    template <class T>
    static T* LoadResources(const std::string& path) {
        T* loaded = eng::Resources::Load<T>(path);
        if (loaded == nullptr) {
            eng::Log::Info("Cant found this file in : " + path);
            return nullptr;
        }
        resources()[path] = loaded;
        return loaded;
    }

private:
    static std::map<std::string, eng::Ref<eng::Object>>& resources() {
        static std::map<std::string, eng::Ref<eng::Object>> cache;
        return cache;
    }
};
