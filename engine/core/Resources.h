// Read-only data under the assets folder, loaded by path and cached:
//   {"type": "<registered asset type>", "fields": {...}}   a settings or definition asset
//   {"template": {object tree}}                              an object template
// `Load` looks under assets/Resources/; `LoadAsset` takes a path from the
// assets folder. A missing resource gives null and is not cached, so a later
// call tries again. `LoadAll` loads every asset of a type found in a folder
// of the resources, its subfolders included.
#pragma once

#include <string>
#include <vector>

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

    // Every asset under Resources/<folder> ("" for all of them) whose type is
    // T or derives from it, in the order of their paths. Files of other types
    // and templates are only read, not loaded.
    template <class T>
    static std::vector<T*> LoadAll(const std::string& folder = "") {
        std::vector<T*> out;
        for (Object* o : LoadAllOfType(T::StaticType(), folder))
            if (T* t = dynamic_cast<T*>(o)) out.push_back(t);
        return out;
    }
    static std::vector<Object*> LoadAllOfType(const TypeInfo& type, const std::string& folder);
    // The resource paths under Resources/<folder>, as Load takes them from the
    // assets folder ("Resources/Quests/Bandits"), in order; the generated
    // folders' files are included, a path found in several only once.
    static std::vector<std::string> List(const std::string& folder);
};

}  // namespace eng
