// The game's real assets, loaded once per process and lent to each input's
// runtime, so an input pays only for what it makes itself. The runtime is
// still fresh per input (clocks, scenes, routines, modules); only the cache of
// loaded assets and templates goes over, and comes back once the input's
// objects are destroyed. The input's own file, and every asset that refers to it, is
// never shared: each input loads those itself.
//
// Sharing holds only while no input changes a shared asset. With
// ISLES_FUZZ_CHECK_SHARED=1 every input is followed by a check that each
// shared asset still writes out as it did when it was loaded; a change stops
// the process with the asset's name. If an input destroys a shared asset, the
// whole set is loaded again before the next input.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"

namespace fuzz {

class SharedAssets {
public:
    // `inputPath`: the resource path the inputs are written to (no ".json").
    explicit SharedAssets(std::string inputPath) : input(std::move(inputPath)) {
        const char* check = std::getenv("ISLES_FUZZ_CHECK_SHARED");
        checking = check != nullptr && std::string(check) == "1";
    }
    SharedAssets(const SharedAssets&) = delete;
    SharedAssets& operator=(const SharedAssets&) = delete;

    bool Loaded() const { return loaded; }

    // Every JSON asset under `assetsDir` except scenes, loaded into `rt` (a
    // fresh runtime on an empty data folder) and taken out of it.
    void Load(eng::Runtime& rt, const std::filesystem::path& assetsDir) {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assetsDir)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::string relative =
                entry.path().lexically_relative(assetsDir).replace_extension().generic_string();
            if (relative.starts_with("scenes/")) continue;
            paths.push_back(std::move(relative));
        }
        std::sort(paths.begin(), paths.end());
        for (const std::string& path : paths) eng::Resources::LoadObject(path);

        // What refers to the input's file (at any remove) is the input's to load.
        std::map<std::string, std::string> written;
        for (const auto& [path, object] : rt.resourceCache) written[path] = Write(rt, object);
        std::set<std::string> unshared{input};
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& [path, text] : written) {
                if (unshared.count(path)) continue;
                for (const std::string& other : unshared)
                    if (text.find("\"asset\":\"" + other + "\"") != std::string::npos) {
                        unshared.insert(path);
                        grew = true;
                        break;
                    }
            }
        }

        std::set<const eng::Object*> keep;
        for (const auto& [path, object] : rt.resourceCache) {
            if (unshared.count(path)) continue;
            cache[path] = object;
            shared.insert(object);
            // Written again: a first write may settle a layout.
            if (checking) snapshots[path] = Write(rt, object);
            if (auto* root = dynamic_cast<eng::GameObject*>(object))
                AddTree(root, keep);
            else
                keep.insert(object);
        }
        for (auto& go : rt.objects)
            if (go && keep.count(go.get())) templates.push_back(std::move(go));
        std::erase(rt.objects, nullptr);
        for (auto& owner : rt.resourceOwners)
            if (owner && keep.count(owner.get())) assets.push_back(std::move(owner));
        std::erase(rt.resourceOwners, nullptr);
        rt.resourceCache.clear();
        loaded = true;
    }

    // Gives a fresh runtime the shared assets as if it had loaded them. They
    // stay owned here: a runtime holds templates and assets only to delete
    // them at its end, and its searches skip templates.
    void Lend(eng::Runtime& rt) { rt.resourceCache.swap(cache); }

    // Ends an input: destroys every live object of `rt` as the runtime's own
    // end does (the shared assets still in place for their OnDestroy), then
    // takes the shared assets back. When the input destroyed one of them, they
    // go to `rt` to be deleted with it, and the next input loads them again.
    void TakeBack(eng::Runtime& rt) {
        rt.tearingDown = true;
        for (auto& task : rt.tasks) task->root = eng::Routine();
        rt.tasks.clear();
        rt.timers.clear();
        for (size_t i = 0; i < rt.objects.size(); ++i) {
            eng::GameObject* go = rt.objects[i].get();
            if (go && !go->IsDestroyed() && go->transform()->parent() == nullptr && !go->IsTemplate())
                rt.DestroyObjectTree(go);
        }
        cache.swap(rt.resourceCache);
        // An input adds its own file, and seldom anything else.
        cache.erase(input);
        if (cache.size() != shared.size())
            std::erase_if(cache, [this](const auto& entry) { return shared.count(entry.second) == 0; });
        bool whole = cache.size() == shared.size();
        for (const auto& go : templates) whole = whole && !go->IsDestroyed();
        for (const auto& owner : assets) whole = whole && !owner->IsDestroyed();
        if (whole && checking)
            for (const auto& [path, text] : snapshots)
                if (const std::string now = Write(rt, cache.at(path)); now != text) {
                    std::fprintf(stderr,
                                 "fuzz: the input changed the shared asset \"%s\"\nwas: %s\nnow: %s\n",
                                 path.c_str(), text.c_str(), now.c_str());
                    std::abort();
                }
        if (!whole) {
            for (auto& go : templates) rt.objects.push_back(std::move(go));
            for (auto& owner : assets) rt.resourceOwners.push_back(std::move(owner));
            templates.clear();
            assets.clear();
            cache.clear();
            shared.clear();
            snapshots.clear();
            loaded = false;
        }
    }

private:
    static void AddTree(eng::GameObject* go, std::set<const eng::Object*>& out) {
        out.insert(go);
        for (eng::Transform* child : go->transform()->Children()) AddTree(child->gameObject(), out);
    }

    // An asset's fields, or a template's whole tree, as text.
    static std::string Write(eng::Runtime& rt, eng::Object* object) {
        if (auto* root = dynamic_cast<eng::GameObject*>(object)) {
            eng::SerialContext ctx;
            return rt.WriteTree(root, ctx).dump();
        }
        auto* asset = dynamic_cast<eng::Asset*>(object);
        if (asset == nullptr || !asset->Type().writeFields) return "";
        eng::SerialContext ctx;
        eng::Json fields = eng::Json::object();
        asset->Type().writeFields(asset, fields, ctx);
        return fields.dump();
    }

    std::string input;
    bool checking = false;
    bool loaded = false;
    std::vector<std::unique_ptr<eng::GameObject>> templates;
    std::vector<std::unique_ptr<eng::Object>> assets;
    std::map<std::string, eng::Object*> cache;
    std::map<std::string, std::string> snapshots;
    std::unordered_set<const eng::Object*> shared;
};

}  // namespace fuzz
