#include "engine/core/Reflection.h"

#include <map>
#include <mutex>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
std::map<std::string, TypeInfo*, std::less<>>& Registry() {
    static std::map<std::string, TypeInfo*, std::less<>> registry;
    return registry;
}
}  // namespace

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
        if (t == &other) return true;
    return false;
}

bool TypeInfo::HasOperationNamed(std::string_view opName) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
        for (const Operation& op : t->operations)
            if (op.name == opName) return true;
    return false;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

void TypeRegistry::Add(TypeInfo* info) {
    auto [it, inserted] = Registry().emplace(info->name, info);
    if (!inserted) Log::Error("Type \"" + info->name + "\" is registered twice");
}

Object* SerialContext::Resolve(const Json& j) const {
    if (j.is_null()) return nullptr;
    if (j.is_object()) {
        if (auto it = j.find("ref"); it != j.end() && it->is_number_integer()) {
            auto found = byId.find(it->get<long long>());
            if (found == byId.end()) {
                Log::Error(where + ": reference to unknown id " + it->dump());
                return nullptr;
            }
            return found->second;
        }
        if (auto it = j.find("ext"); it != j.end() && it->is_number_integer()) {
            auto index = it->get<long long>();
            if (index < 0 || static_cast<size_t>(index) >= external.size()) return nullptr;
            return external[static_cast<size_t>(index)];
        }
        if (auto it = j.find("asset"); it != j.end() && it->is_string())
            return detail::LoadAssetObject(it->get<std::string>());
    }
    Log::Error(where + ": not a reference: " + j.dump());
    return nullptr;
}

Json SerialContext::Encode(const Object* target) {
    if (target == nullptr || target->IsDestroyed()) return nullptr;
    if (auto it = idOf.find(target); it != idOf.end()) return Json{{"ref", it->second}};
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    if (go != nullptr && go->IsTemplate() && !go->ResourcePath().empty() && !cloning)
        return Json{{"asset", go->ResourcePath()}};
    if (auto* asset = dynamic_cast<const Asset*>(target); asset != nullptr && !asset->ResourcePath().empty())
        return Json{{"asset", asset->ResourcePath()}};
    external.push_back(const_cast<Object*>(target));
    return Json{{"ext", external.size() - 1}};
}

bool JsonCodec<glm::quat>::Read(const Json& j, glm::quat& q, SerialContext&) {
    if (!j.is_array()) return false;
    for (const auto& e : j)
        if (!e.is_number()) return false;
    if (j.size() == 4) {
        q = glm::quat(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
        return true;
    }
    if (j.size() == 3) {
        q = QuatFromEuler({j[0].get<float>(), j[1].get<float>(), j[2].get<float>()});
        return true;
    }
    return false;
}

Json JsonCodec<glm::quat>::Write(const glm::quat& q, SerialContext&) {
    return Json::array({q.x, q.y, q.z, q.w});
}

}  // namespace eng
