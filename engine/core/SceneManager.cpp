/*
 * Turns JSON scene and resource files into live objects, copies object trees through the same JSON
 * form, and steps queued scene loads and unloads. Building has two phases: BuildTree makes the
 * objects and records their ids, then ReadAllFields fills in their fields, so a reference may name
 * an object that comes later in the data. Activation is a separate last step, taken once fields
 * are read. Resources are built on first request and then served from the runtime's cache.
 * Asynchronous loads and unloads are only queued when asked for; StepScenes does the work and
 * marks their operations done.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace eng {

namespace {

std::string ScenePath(const Runtime& rt, const std::string& name) {
    return rt.assetsDir + "/scenes/" + name + ".json";
}

// Scene and resource files past these are refused before they are parsed or
// built: the tree build and the object hierarchy recurse once per level.
constexpr size_t kMaxDataFileBytes = 32u << 20;
constexpr int kMaxDataNesting = 256;

// The deepest nesting of lists and objects in a JSON text, strings skipped.
int NestingOf(std::string_view text) {
    // One pass with no recursion, so hostile depth costs nothing here. The text {"a":[1,"]"]}
    // gives 2: the brace and the list count, the bracket inside the string does not.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The depth is raised before the comparison, so a single bracket already counts as 1.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Fills out only when the whole text parses; on each failure it is left as it was. With logMissing
// false a file that cannot be opened is passed over in silence, but one that is too large, too
// deep or malformed is still logged.
bool ReadJsonFile(const std::string& path, Json& out, bool logMissing) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (logMissing) Log::Error("Cannot open " + path);
        return false;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A size that cannot be found does not stop the read. A file of exactly 32 MiB is still
    // accepted.
    if (!ec && size > kMaxDataFileBytes) {
        Log::Error(path + ": the file is larger than " + std::to_string(kMaxDataFileBytes >> 20) +
                   " MiB; nothing is loaded");
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    // This scan has to come before the parse. A nesting of 256 passes and 257 is refused.
    if (NestingOf(text) > kMaxDataNesting) {
        Log::Error(path + ": the data is nested more than " + std::to_string(kMaxDataNesting) +
                   " deep; nothing is loaded");
        return false;
    }
    try {
        out = Json::parse(text);
    } catch (const std::exception& e) {
        Log::Error(path + ": " + e.what());
        return false;
    }
    return true;
}

// A scene is one object with an "objects" list: without one (a file of just
// "{}") it would load as an empty world with nothing to say why.
bool SceneShapeIsValid(const std::string& path, const Json& data) {
    if (data.is_object()) {
        auto objs = data.find("objects");
        if (objs != data.end() && objs->is_array()) return true;
    }
    Log::Error(path + ": a scene must be a JSON object with an \"objects\" list; nothing is loaded");
    return false;
}

// Size and change time of a file, to tell whether a refused one was changed.
std::pair<uintmax_t, int64_t> ResourceFileStamp(const std::string& path) {
    // When the change time cannot be read both parts are 0, so the stamp can still be compared
    // with another.
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    const auto changed = std::filesystem::last_write_time(path, ec);
    return {ec ? 0 : size, ec ? 0 : static_cast<int64_t>(changed.time_since_epoch().count())};
}

// A member of a data entry, or `fallback` when absent; a wrong type is reported.
template <class T>
T Member(const Json& entry, const char* key, T fallback, const SerialContext& ctx) {
    auto it = entry.find(key);
    if (it == entry.end()) return fallback;
    // The codec writes its reason into a scratch context, because ctx is const here and is used
    // only for its place and its count of reported lines.
    SerialContext scratch;
    T value = fallback;
    if (!JsonCodec<T>::Read(*it, value, scratch)) {
        ctx.Report(ctx.where + ": \"" + key + "\" " + scratch.TakeProblem());
        return fallback;
    }
    return value;
}

// Second phase of a build, run once all objects of the data exist. The queued entries are pointers
// into the parsed JSON, so that JSON must still be alive and unchanged here. Reading a field must
// not add to fieldsToRead, as growth of the vector would break the loop over it.
void ReadAllFields(SerialContext& ctx) {
    for (auto& [obj, fields] : ctx.fieldsToRead) {
        // Reading the fields of one object can run code of its class, so an object queued earlier
        // may be gone by its turn.
        if (obj->IsDestroyed()) continue;
        if (auto* c = dynamic_cast<Component*>(obj); c && c->Type().readFields)
            c->Type().readFields(c, *fields, ctx);
        if (auto* a = dynamic_cast<Asset*>(obj); a && a->Type().readFields)
            a->Type().readFields(a, *fields, ctx);
    }
    // These run after the last field is read, so what they bind sees filled-in objects. Both lists
    // are then emptied and a second call would do nothing.
    for (auto& bind : ctx.afterLoad) bind();
    ctx.fieldsToRead.clear();
    ctx.afterLoad.clear();
}

}  // namespace

namespace detail {
// Differs from Resources::LoadObject in that a null result is logged, which suits a path named in
// data rather than one being tried.
Object* LoadAssetObject(const std::string& path) {
    Object* o = Runtime::Current().LoadResource(path);
    if (o == nullptr) Log::Error("Missing asset \"" + path + "\"");
    return o;
}

Object* FirstComponentMatching(Object* object, const std::function<bool(Object*)>& test) {
    // A null object, or one that is not a GameObject, gives null here, so callers need no check of
    // their own. Components are tested in their order on the object and the first match wins.
    auto* go = dynamic_cast<GameObject*>(object);
    if (go == nullptr) return nullptr;
    for (int i = 0; i < go->ComponentCount(); ++i)
        if (test(go->ComponentAt(i))) return go->ComponentAt(i);
    return nullptr;
}
}  // namespace detail

Object* Resources::LoadObject(const std::string& assetPath) {
    return Runtime::Current().LoadResource(assetPath);
}

std::vector<std::string> Resources::List(const std::string& folder) {
    const Runtime& rt = Runtime::Current();
    const std::filesystem::path relative = std::filesystem::path("Resources") / folder;
    std::vector<std::string> dirs = rt.generatedAssetsDirs;
    // The main assets folder is searched along with the generated ones; the copy of the list keeps
    // the runtime's own unchanged.
    dirs.insert(dirs.begin(), rt.AssetsDir());
    std::vector<std::string> paths;
    for (const std::string& dir : dirs) {
        const std::filesystem::path root = std::filesystem::path(dir) / relative;
        std::error_code ec;
        // A folder that does not exist under one of the roots sets ec, which ends this loop before
        // its first step and moves on to the next root.
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            // The path is made relative to the root's Resources folder, so the result is a key
            // LoadResource accepts: <root>/Resources/Icons/a.json becomes Resources/Icons/a.
            std::filesystem::path path =
                std::filesystem::path("Resources") /
                std::filesystem::relative(it->path(), std::filesystem::path(dir) / "Resources");
            path.replace_extension();
            paths.push_back(path.generic_string());
        }
    }
    // The same resource may sit under several roots. Sorting puts equal paths side by side, which
    // unique needs to drop the repeats, and gives callers a stable order.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

std::vector<Object*> Resources::LoadAllOfType(const TypeInfo& type, const std::string& folder) {
    std::vector<Object*> out;
    Runtime& rt = Runtime::Current();
    for (const std::string& path : List(folder)) {
        // A cached resource is judged by its live type without touching the disk. Cached templates
        // are GameObjects, fail the cast to Asset and are left out.
        if (auto it = rt.resourceCache.find(path); it != rt.resourceCache.end()) {
            if (auto* asset = dynamic_cast<Asset*>(it->second); asset != nullptr && asset->Type().IsA(type))
                out.push_back(asset);
            continue;
        }
        // Read the type first, so files of other kinds are not loaded (nor their errors logged twice).
        Json data;
        const std::string found = rt.FindAssetFile(path + ".json");
        if (found.empty() || !ReadJsonFile(found, data, false) || !data.is_object()) continue;
        auto kind = data.find("type");
        if (kind == data.end() || !kind->is_string()) continue;
        const TypeInfo* t = TypeRegistry::Find(kind->get<std::string>());
        if (t == nullptr || !t->IsA(type)) continue;
        // LoadResource reads the file again and caches the result. One that is refused there gives
        // null and is left out of the list.
        if (Object* loaded = rt.LoadResource(path)) out.push_back(loaded);
    }
    return out;
}

// ---- object trees ----

GameObject* Runtime::BuildTree(const Json& node, SerialContext& ctx, int sceneHandle, Transform* parent,
                               bool templateObject) {
    // Builds one object and, by recursion, its children. It records ids in ctx.byId and queues
    // fields in ctx.fieldsToRead without reading them, and it activates nothing: the caller must
    // run ReadAllFields and then decide on activation. Faults in the data are reported and
    // replaced by defaults where possible; null comes back only for an entry that is not an
    // object.
    if (!node.is_object()) {
        ctx.Report(ctx.where + ": an object entry is not a JSON object: " + JsonSummary(node));
        return nullptr;
    }
    GameObject* go =
        NewObject(Member<std::string>(node, "name", "GameObject", ctx), sceneHandle, templateObject);
    go->objectTag = Member<std::string>(node, "tag", "Untagged", ctx);
    go->objectLayer = Member<int>(node, "layer", 0, ctx);
    // Layers run from 0 to 31, so a value such as 40 or -1 falls back to 0 and the object is still
    // built.
    if (go->objectLayer < 0 || go->objectLayer >= 32) {
        ctx.Report(ctx.where + ": \"layer\" of '" + go->name() + "' is " + std::to_string(go->objectLayer) +
                   ", not a layer from 0 to 31; layer 0 is used");
        go->objectLayer = 0;
    }
    go->activeOwn = Member<bool>(node, "active", true, ctx);
    Transform* t = go->transform();
    t->localPos = Member<glm::vec3>(node, "position", t->localPos, ctx);
    t->localRot = Member<glm::quat>(node, "rotation", t->localRot, ctx);
    t->localScl = Member<glm::vec3>(node, "scale", t->localScl, ctx);
    if (parent != nullptr) t->AttachTo(parent, -1);
    // Objects and components share one id space. If an id appears twice, the later holder replaces
    // the earlier one and references go to it.
    if (auto it = node.find("id"); it != node.end() && it->is_number_integer())
        ctx.byId[it->get<long long>()] = go;

    auto comps = node.find("components");
    if (comps != node.end() && !comps->is_array())
        ctx.Report(ctx.where + ": \"components\" of '" + go->name() + "' is not a list; the object has none");
    if (comps != node.end() && comps->is_array()) {
        for (const Json& cj : *comps) {
            if (!cj.is_object()) {
                ctx.Report(ctx.where + ": a component entry of '" + go->name() + "' is not a JSON object");
                continue;
            }
            std::string typeName = Member<std::string>(cj, "type", "", ctx);
            Component* c = nullptr;
            // The object already has its Transform, so this entry adds no second one; it serves to
            // give the existing one an id and fields.
            if (typeName == "Transform") {
                c = t;
            } else if (const TypeInfo* type = TypeRegistry::Find(typeName)) {
                c = go->AddComponent(*type);
            } else {
                ctx.Report(ctx.where + ": unknown component type \"" + typeName + "\" on '" + go->name() +
                           "'");
            }
            // Covers both an unknown type and a component that AddComponent did not make; the
            // remaining entries are still read.
            if (c == nullptr) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(Member<bool>(cj, "enabled", true, ctx));
            if (auto it = cj.find("id"); it != cj.end() && it->is_number_integer())
                ctx.byId[it->get<long long>()] = c;
            if (auto it = cj.find("fields"); it != cj.end()) {
                if (it->is_object())
                    ctx.fieldsToRead.emplace_back(c, &*it);
                else
                    ctx.Report(ctx.where + ": \"fields\" of " + typeName + " on '" + go->name() +
                               "' is not an object");
            }
        }
    }
    // A child that is not an object is reported by its own call and left out, while its siblings
    // are still built.
    if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
        for (const Json& child : *kids) BuildTree(child, ctx, sceneHandle, t, templateObject);
    return go;
}

namespace {

// What has no field form (meshes set in code) goes over from each component of
// the original to its copy, in tree order.
void CopyTreeState(GameObject* original, const SerialContext& out, const SerialContext& in) {
    // Pairs the two trees by id: a component numbered 3 in out.idOf is matched with whatever
    // in.byId holds under 3. Going by id rather than position keeps the pairs right when WriteTree
    // left a component out.
    for (int i = 0; i < original->ComponentCount(); ++i) {
        Component* c = original->ComponentAt(i);
        const TypeInfo& type = c->Type();
        if (!type.copyState) continue;
        auto id = out.idOf.find(c);
        if (id == out.idOf.end()) continue;
        if (auto copy = in.byId.find(id->second); copy != in.byId.end()) type.copyState(c, copy->second);
    }
    // If the copy was placed somewhere under the original, this walk meets it too, but its
    // components have no id in out and are passed over.
    for (Transform* child : original->transform()->Children()) CopyTreeState(child->gameObject(), out, in);
}

}  // namespace

Json Runtime::WriteTree(GameObject* go, SerialContext& ctx) {
    // Only the outermost call finds the map empty, so ctx must be fresh. An object with a
    // Transform and one more component takes ids 1, 2 and 3, and its first child starts at 4. The
    // recursive calls below find their ids already given.
    if (ctx.idOf.empty()) {
        // Number the whole tree first so references inside it stay inside.
        long long next = 1;
        std::function<void(GameObject*)> number = [&](GameObject* g) {
            ctx.idOf[g] = next++;
            for (auto& c : g->components) ctx.idOf[c.get()] = next++;
            for (Transform* child : g->transform()->Children()) number(child->gameObject());
        };
        number(go);
    }
    Transform* t = go->transform();
    Json node = {{"id", ctx.idOf[go]},
                 {"name", go->name()},
                 {"tag", go->tag()},
                 {"layer", go->layer()},
                 {"active", go->activeSelf()},
                 {"position", JsonCodec<glm::vec3>::Write(t->localPosition(), ctx)},
                 {"rotation", JsonCodec<glm::quat>::Write(t->localRotation(), ctx)},
                 {"scale", JsonCodec<glm::vec3>::Write(t->localScale(), ctx)}};
    Json comps = Json::array();
    for (auto& c : go->components) {
        if (c.get() == t) {
            // Listed by id only, so a reference to it inside the tree points to the copy's.
            comps.push_back({{"type", "Transform"}, {"id", ctx.idOf[t]}});
            continue;
        }
        const TypeInfo& type = c->Type();
        // The registered class must be the exact class of the component. Otherwise the copy would
        // be made as some other class, such as a base, and lose what the real one adds. A
        // component refused here keeps its id but has no counterpart in the copy.
        if (type.cppType == nullptr || *type.cppType != typeid(*c) || !type.create) {
            Log::Error("Cannot copy a component of an unregistered type on '" + go->name() + "'");
            continue;
        }
        Json cj = {{"type", type.name}, {"id", ctx.idOf[c.get()]}, {"enabled", c->IsEnabledSelf()}};
        if (type.writeFields) {
            Json fields = Json::object();
            // References among the fields are encoded through ctx, which is why the numbering had
            // to be complete before the first field is written.
            type.writeFields(c.get(), fields, ctx);
            cj["fields"] = std::move(fields);
        }
        comps.push_back(std::move(cj));
    }
    node["components"] = std::move(comps);
    Json kids = Json::array();
    for (Transform* child : t->Children()) kids.push_back(WriteTree(child->gameObject(), ctx));
    node["children"] = std::move(kids);
    return node;
}

void Runtime::ActivateNewTree(GameObject* root) {
    // A root that is switched off, or whose parent is inactive in the tree, is left asleep. Having
    // no parent counts as an active one.
    Transform* p = root->transform()->parent();
    if (root->activeOwn && (p == nullptr || p->gameObject()->activeInTree)) Activate(root);
}

// Writes the original with one context and builds the copy with another, joined by the ids in the
// JSON. The copy is returned inactive, so the caller can place it first and must then call
// ActivateNewTree. A null or destroyed original gives null.
GameObject* Runtime::Clone(GameObject* original, Transform* parent,
                           std::map<const Object*, Object*>* mapping) {
    if (original == nullptr || original->IsDestroyed()) return nullptr;
    SerialContext out;
    out.cloning = true;
    out.where = "Instantiate '" + original->name() + "'";
    Json tree = WriteTree(original, out);

    SerialContext in;
    in.where = out.where;
    // Objects outside the tree have no id in the JSON, so the reading side needs the list gathered
    // while writing to find them again.
    in.external = out.external;
    // A copy goes into its parent's scene, or into the active scene when it has no parent.
    int sceneHandle = parent ? parent->gameObject()->sceneHandle : EnsureActiveScene();
    GameObject* copy = BuildTree(tree, in, sceneHandle, parent, false);
    // Fields come before copied state, so state set in code is laid over an object whose fields
    // are already filled in.
    ReadAllFields(in);
    CopyTreeState(original, out, in);
    // Gives the caller each original object and component with its copy; those that were not
    // copied have no entry.
    if (mapping)
        for (auto& [obj, id] : out.idOf)
            if (auto it = in.byId.find(id); it != in.byId.end()) (*mapping)[obj] = it->second;
    // The suffix is added to the original's present name, so a copy of Crate(Clone) is named
    // Crate(Clone)(Clone).
    NameObject(copy, original->name() + "(Clone)");
    return copy;
}

GameObject* Instantiate(GameObject* original) {
    Runtime& rt = Runtime::Current();
    GameObject* copy = rt.Clone(original, nullptr, nullptr);
    if (copy == nullptr) return nullptr;
    // The JSON holds local values, which would be wrong for a parentless copy of a child, so the
    // world position and rotation are set again. This comes before activation so that code run on
    // waking sees the final place.
    copy->transform()->SetPositionAndRotation(original->transform()->position(),
                                              original->transform()->rotation());
    rt.ActivateNewTree(copy);
    return copy;
}

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    Runtime& rt = Runtime::Current();
    GameObject* copy = rt.Clone(original, parent, nullptr);
    if (copy == nullptr) return nullptr;
    // Without this step the copy keeps the original's local values under the new parent. With a
    // plain parent at (5,0,0), a local position of (1,0,0) ends at (6,0,0) in the world; with the
    // step it stays where the original stands.
    if (worldPositionStays)
        copy->transform()->SetPositionAndRotation(original->transform()->position(),
                                                  original->transform()->rotation());
    rt.ActivateNewTree(copy);
    return copy;
}

GameObject* Instantiate(GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    Runtime& rt = Runtime::Current();
    GameObject* copy = rt.Clone(original, parent, nullptr);
    if (copy == nullptr) return nullptr;
    // The given position and rotation are in world space even when there is a parent, and replace
    // those of the original.
    copy->transform()->SetPositionAndRotation(position, rotation);
    rt.ActivateNewTree(copy);
    return copy;
}

// ---- resources ----

Object* Runtime::LoadResource(const std::string& path) {
    if (auto it = resourceCache.find(path); it != resourceCache.end()) return it->second;
    // Resources the build makes (icons) sit in the generated folders.
    const std::string found = FindAssetFile(path + ".json");
    // When no file was found the main folder's path is used anyway; the read then fails quietly
    // and null is returned.
    const std::string file = found.empty() ? assetsDir + "/" + path + ".json" : found;
    // A refused file is read (and reported) once, not at every ask; a
    // settings asset is asked for every frame.
    if (auto refused = refusedResources.find(file); refused != refusedResources.end()) {
        // An unchanged stamp means the same refusal, so the file is not read again. A changed size
        // or time drops the record and gives the file another try.
        if (refused->second == ResourceFileStamp(file)) return nullptr;
        refusedResources.erase(refused);
    }
    Object* made = BuildResource(path, file);
    // A missing file is not recorded, so a resource that appears later is picked up at the next
    // request.
    if (made == nullptr && !found.empty()) refusedResources[file] = ResourceFileStamp(file);
    return made;
}

// Data with a "template" member becomes an object tree; other data becomes an asset of the named
// type. The shape checks come before anything is made, so those refusals leave nothing to undo.
Object* Runtime::BuildResource(const std::string& path, const std::string& file) {
    Json data;
    if (!ReadJsonFile(file, data, false)) return nullptr;
    SerialContext ctx;
    ctx.where = path;
    if (!data.is_object()) {
        Log::Error(file + ": a resource must be a JSON object; nothing is loaded");
        return nullptr;
    }
    if (auto tpl = data.find("template"); tpl != data.end()) {
        if (!tpl->is_object()) {
            Log::Error(file + ": \"template\" must be a JSON object; nothing is loaded");
            return nullptr;
        }
        if (auto comps = tpl->find("components"); comps == tpl->end() || !comps->is_array()) {
            Log::Error(file + ": a template must have a \"components\" list; nothing is loaded");
            return nullptr;
        }
        // The template belongs to no loaded scene and is never activated here; Instantiate makes
        // the live copies.
        GameObject* root = BuildTree(*tpl, ctx, 0, nullptr, true);
        if (root == nullptr) return nullptr;
        root->resourcePath = path;
        // Cached before its fields are read, so that a field leading back to this path finds the
        // object instead of building it again without end.
        resourceCache[path] = root;
        ReadAllFields(ctx);
        return root;
    }
    auto fields = data.find("fields");
    if (fields != data.end() && !fields->is_object()) {
        Log::Error(file + ": \"fields\" must be a JSON object; nothing is loaded");
        return nullptr;
    }
    std::string typeName = Member<std::string>(data, "type", "", ctx);
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // An abstract type is registered without a create function and is refused in the same way as
    // an unknown one.
    if (type == nullptr || !type->create) {
        Log::Error(path + ": unknown asset type \"" + typeName + "\"");
        return nullptr;
    }
    Object* made = type->create();
    auto* asset = dynamic_cast<Asset*>(made);
    if (asset == nullptr) {
        // Whether the type is an asset is known only once an instance exists, so the unwanted one
        // is deleted by hand, before any list or cache holds it.
        delete made;
        Log::Error(path + ": \"" + typeName + "\" is not an asset type");
        return nullptr;
    }
    asset->resourcePath = path;
    resourceOwners.emplace_back(asset);
    resourceCache[path] = asset;
    // The queue holds a pointer, so the stand-by for absent fields must outlive this statement.
    // Queuing it also keeps the type's work after field reading going for an asset with no fields.
    static const Json empty = Json::object();
    ctx.fieldsToRead.emplace_back(asset, fields != data.end() ? &*fields : &empty);
    ReadAllFields(ctx);
    // Awake runs after the fields are read and before OnEnable, so both see the loaded values.
    SafeCall(asset, "Awake", [asset] { asset->Awake(); });
    SafeCall(asset, "OnEnable", [asset] { asset->OnEnable(); });
    return asset;
}

// ---- scenes ----

bool Scene::IsValid() const {
    // A Scene is just a number and can outlive both its record and the runtime, so this and the
    // queries below look it up each time and give a neutral answer when either is gone.
    Runtime* rt = Runtime::TryCurrent();
    return rt != nullptr && rt->FindScene(id) != nullptr;
}

bool Scene::isLoaded() const {
    Runtime* rt = Runtime::TryCurrent();
    auto* s = rt ? rt->FindScene(id) : nullptr;
    return s != nullptr && s->loaded;
}

const std::string& Scene::name() const {
    // The method returns a reference, so the empty name needs static life. The reference to a real
    // name lasts only as long as the scene's record.
    static const std::string none;
    Runtime* rt = Runtime::TryCurrent();
    auto* s = rt ? rt->FindScene(id) : nullptr;
    return s ? s->name : none;
}

int Scene::buildIndex() const {
    Runtime* rt = Runtime::TryCurrent();
    auto* s = rt ? rt->FindScene(id) : nullptr;
    return s ? s->buildIndex : -1;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    Runtime* rt = Runtime::TryCurrent();
    auto* s = rt ? rt->FindScene(id) : nullptr;
    // The list is returned by value, so a caller may destroy roots while walking it.
    return s ? s->roots : std::vector<GameObject*>{};
}

void SceneManager::SetBuildList(std::vector<std::string> names) {
    Runtime::Current().buildList = std::move(names);
}

int SceneManager::BuildIndexOf(const std::string& name) {
    auto& list = Runtime::Current().buildList;
    // A name listed twice gets the index of its first place.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::SetLoadFrames(int frames) {
    // Values such as 0 or -3 become 1, which lets a load reach 0.9 in its first step.
    Runtime::Current().loadFrames = frames < 1 ? 1 : frames;
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Runtime::Current().sceneLoaded;
}

namespace {

// Shared by LoadScene and StepScenes; data must already have passed the shape check. The record is
// added before the build so that the objects have a scene to belong to.
Scene WakeScene(Runtime& rt, const std::string& name, const Json& data) {
    auto rec = std::make_unique<Runtime::SceneRecord>();
    rec->handle = rt.nextSceneHandle++;
    rec->name = name;
    rec->buildIndex = SceneManager::BuildIndexOf(name);
    rec->loadSerial = rt.nextLoadSerial++;
    // The handle is kept apart because rec is moved into the list on the next line. Later code
    // looks the record up by handle instead of holding a pointer.
    int handle = rec->handle;
    rt.scenes.push_back(std::move(rec));
    // The first scene becomes active, as does one loaded when the active handle no longer has a
    // record; otherwise the active scene stays as it is.
    if (rt.activeScene == 0 || rt.FindScene(rt.activeScene) == nullptr) rt.activeScene = handle;

    SerialContext ctx;
    ctx.where = "scene " + name;
    std::vector<GameObject*> roots;
    if (auto objs = data.find("objects"); objs != data.end() && objs->is_array())
        for (const Json& node : *objs)
            if (GameObject* root = rt.BuildTree(node, ctx, handle, nullptr, false)) roots.push_back(root);
    ReadAllFields(ctx);
    // Set before activation, so code that wakes with the scene already finds it loaded.
    rt.FindScene(handle)->loaded = true;
    // Waking one root can destroy another, so the roots are held as Ref and each is asked for
    // again just before it is activated.
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (GameObject* go = r.Get()) rt.ActivateNewTree(go);
    Scene scene(handle);
    rt.sceneLoaded.Invoke(scene, LoadSceneMode::Additive);
    return scene;
}

}  // namespace

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode) {
    Runtime& rt = Runtime::Current();
    // Only existence is checked now. A file that turns out malformed still gives an operation,
    // which ends done without a scene having loaded.
    if (!std::filesystem::exists(ScenePath(rt, name))) {
        Log::Error("Scene '" + name + "' cannot be loaded: no such scene");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // Nothing is read yet. The queue shares the operation with the caller, so the load goes on
    // even if the caller drops it.
    rt.pendingLoads.push_back({name, op, 0, Json(), false});
    return op;
}

Scene SceneManager::LoadScene(const std::string& name) {
    Runtime& rt = Runtime::Current();
    Json data;
    const std::string path = ScenePath(rt, name);
    // Skips the queue, so this scene can wake ahead of loads asked for earlier. On failure the
    // invalid default Scene comes back.
    if (!ReadJsonFile(path, data, true) || !SceneShapeIsValid(path, data)) return Scene();
    return WakeScene(rt, name, data);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    Runtime& rt = Runtime::Current();
    auto* rec = rt.FindScene(scene.handle());
    // The persistent scene is refused here, so objects kept by DontDestroyOnLoad cannot be lost
    // through an unload.
    if (rec == nullptr || !rec->loaded || scene.handle() == Runtime::kPersistentScene) {
        Log::Error("UnloadSceneAsync: the scene is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The scene stays loaded until the next StepScenes. Asking twice before then queues two
    // entries; the second finds no record and is simply marked done.
    rt.pendingUnloads.push_back({scene.handle(), op});
    return op;
}

Scene SceneManager::GetActiveScene() {
    return Scene(Runtime::Current().EnsureActiveScene());
}

bool SceneManager::SetActiveScene(Scene scene) {
    Runtime& rt = Runtime::Current();
    auto* rec = rt.FindScene(scene.handle());
    if (rec == nullptr || !rec->loaded || scene.handle() == Runtime::kPersistentScene) return false;
    rt.activeScene = scene.handle();
    return true;
}

Scene SceneManager::GetSceneByName(const std::string& name) {
    // Scenes are searched in load order, so when one name is loaded twice the older is returned.
    // One still being built is found as well.
    for (auto& s : Runtime::Current().scenes)
        if (s->name == name && s->handle != Runtime::kPersistentScene) return Scene(s->handle);
    return Scene();
}

int SceneManager::sceneCount() {
    int n = 0;
    for (auto& s : Runtime::Current().scenes)
        n += (s->loaded && s->handle != Runtime::kPersistentScene) ? 1 : 0;
    return n;
}

Scene SceneManager::GetSceneAt(int index) {
    // Counts with the same filter as sceneCount, so valid indexes run from 0 to the count less
    // one. With the persistent scene, A and B in the list, index 1 passes over the first, counts A
    // as 0 and returns B. An index out of range gives the invalid Scene.
    int n = 0;
    for (auto& s : Runtime::Current().scenes) {
        if (!s->loaded || s->handle == Runtime::kPersistentScene) continue;
        if (n++ == index) return Scene(s->handle);
    }
    return Scene();
}

void DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || object->IsDestroyed() || object->IsTemplate()) return;
    Runtime& rt = Runtime::Current();
    // The scene handle is kept per root here, so asking for a child keeps the whole tree it
    // belongs to, with a warning.
    GameObject* root = object->transform()->root()->gameObject();
    if (root != object)
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping '" + root->name() + "'");
    // The persistent scene's record is made at its first use and starts out loaded, since there is
    // no file to read.
    if (rt.FindScene(Runtime::kPersistentScene) == nullptr) {
        auto rec = std::make_unique<Runtime::SceneRecord>();
        rec->handle = Runtime::kPersistentScene;
        rec->name = "DontDestroyOnLoad";
        rec->loaded = true;
        rt.scenes.push_back(std::move(rec));
    }
    if (root->sceneHandle == Runtime::kPersistentScene) return;
    rt.RemoveRoot(root);
    rt.MoveToScene(root, Runtime::kPersistentScene);
    rt.AddRoot(root);
}

void Runtime::StepScenes() {
    // Destroying objects can queue further unloads and make the vector grow. The index and the
    // copied entry stay good through that, and the new entries are handled in this same pass.
    for (size_t i = 0; i < pendingUnloads.size(); ++i) {
        PendingUnload u = pendingUnloads[i];
        if (auto* rec = FindScene(u.handle)) {
            // Destruction may change the scene's own root list, so a copy is walked, and roots
            // already destroyed along the way are skipped.
            auto roots = rec->roots;
            for (GameObject* go : roots)
                if (!go->IsDestroyed()) DestroyObjectTree(go);
            std::erase_if(scenes, [&](const auto& s) { return s->handle == u.handle; });
            if (activeScene == u.handle) {
                // The most recently loaded remaining scene takes over.
                activeScene = 0;
                // With remaining serials 3, 7 and 5 the scene with 7 becomes active. If none is
                // left the active handle stays 0 and the next scene to load takes it.
                int64_t best = -1;
                for (auto& s : scenes)
                    if (s->loaded && s->handle != kPersistentScene && s->loadSerial > best) {
                        best = s->loadSerial;
                        activeScene = s->handle;
                    }
            }
        }
        u.op->progressValue = 1;
        u.op->done = true;
    }
    pendingUnloads.clear();

    // Loads finish in the order they were asked; a held one holds those behind it.
    while (!pendingLoads.empty()) {
        PendingLoad& load = pendingLoads.front();
        // The file is read once, in the first step in which this load is at the front; later steps
        // reuse the parsed data.
        if (!load.parsed) {
            load.parsed = true;
            const std::string path = ScenePath(*this, load.name);
            if (!ReadJsonFile(path, load.data, true) || !SceneShapeIsValid(path, load.data)) {
                // A failed load is finished without a scene or an event and leaves the queue, so
                // those behind it are not held up.
                load.op->done = true;
                pendingLoads.erase(pendingLoads.begin());
                continue;
            }
        }
        // Only the load at the front counts frames. With loadFrames at 3 its progress goes 0.3,
        // 0.6, 0.9, and at 0.9 it may wake in that same step.
        load.frames++;
        const bool loaded = load.frames >= loadFrames;
        load.op->progressValue =
            loaded ? 0.9f : 0.9f * static_cast<float>(load.frames) / static_cast<float>(loadFrames);
        if (!loaded || !load.op->allowSceneActivation) break;
        // Waking runs code that may ask for more loads and so move the vector's contents. The
        // entry is therefore taken out and erased first, and load is not used after this.
        PendingLoad ready = std::move(load);
        pendingLoads.erase(pendingLoads.begin());
        WakeScene(*this, ready.name, ready.data);
        ready.op->progressValue = 1;
        // Set after the scene-loaded event has fired, so whoever waits on the operation finds the
        // scene awake. The loop then goes on to the next load within the same step.
        ready.op->done = true;
    }
}

}  // namespace eng
