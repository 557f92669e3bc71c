// Generic singleton settings asset: one asset of T, loaded on first use from
// the root of the game's resources under the type's name ("GameSettings").
#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/framework/JsonUtils.h"

namespace Orvik::Utilities {

template <class T>
class SingletonAsset : public eng::Asset {
public:
    // Authored; the code does not read it.
    std::string ObjectPath;

    template <class V>
    void Visit(V& v) {
        eng::Asset::Visit(v);
        v("ObjectPath", ObjectPath);
    }

    // A missing asset gives null; the next call tries again.
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        T* loaded = eng::Resources::Load<T>(ShortTypeName());
        if (loaded != nullptr && !_instance) _instance = loaded;
        return _instance.Get();
    }

    // The name of the asset's JSON copy in the persistent data folder.
    virtual std::string FileName() const {
        throw std::logic_error(ShortTypeName() + ".FileName is not implemented");
    }

    // Overlays the asset from its JSON copy named by FileName().
    bool LoadFromPersistentData() {
        return JsonUtils::LoadFromPersistentData(*static_cast<T*>(this), FileName());
    }
    // Writes the whole asset to its JSON copy.
    bool SaveToPersistentData() const {
        return JsonUtils::SaveToPersistentData(*static_cast<const T*>(this), FileName());
    }

    void Awake() override {
        eng::Log::Info("SingletonAsset: " + ShortTypeName() + " created");
        T* self = static_cast<T*>(this);
        if (!_instance)
            _instance = self;
        else if (_instance.Get() != self)
            eng::Destroy(this);
    }

protected:
    static std::string ShortTypeName() { return T::StaticType().ShortName(); }
    static inline eng::Ref<T> _instance;
};

}  // namespace Orvik::Utilities
