// Read-only data under the assets folder, loaded by path and cached:
//   {"type": "<registered asset type>", "fields": {...}}   a settings or definition asset
//   {"template": {object tree}}                              an object template
// `Load` looks under assets/Resources/; `LoadAsset` takes a path from the
// assets folder. A missing resource gives null and is not cached, so a later
// call tries again.
#pragma once

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"

namespace eng {

class Resources {
public:
    template <class T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(LoadObject("Resources/" + path));
    }
    template <class T>
    static T* LoadAsset(const std::string& path) {
        return dynamic_cast<T*>(LoadObject(path));
    }
    static Object* LoadObject(const std::string& assetPath);
};

}  // namespace eng
