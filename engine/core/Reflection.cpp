/*
 * Backs type lookup by name and the JSON form of object references and rotations. Encode turns a
 * pointer into a "ref", "asset" or "ext" object and Resolve turns it back, so a change to one
 * needs the matching change in the other. Refused values go through SerialContext: TakeProblem
 * consumes the pending problem text, Report logs lines up to a limit and counts the rest, and the
 * destructor logs that count.
 */
#include "engine/core/Reflection.h"

#include <cmath>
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
// Built on first use, because ENG_TYPE defines types during static initialization, whose order
// across source files is not fixed. The transparent std::less<> lets Find search by string_view
// without building a string.
std::map<std::string, TypeInfo*, std::less<>>& Registry() {
    static std::map<std::string, TypeInfo*, std::less<>> registry;
    return registry;
}
}  // namespace

// Ignores the signature, unlike FindOperation, so the two together tell a wrong signature from an
// unknown name.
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

// Keeps the pointer, so the info must outlive the registry. On a duplicate name emplace leaves the
// first entry in place, and Find goes on returning that one.
void TypeRegistry::Add(TypeInfo* info) {
    auto [it, inserted] = Registry().emplace(info->name, info);
    if (!inserted) Log::Error("Type \"" + info->name + "\" is registered twice");
}

std::string SerialContext::Place() const {
    return field == nullptr ? where : where + ": field \"" + field + "\"";
}

std::string SerialContext::TakeProblem() {
    std::string text = problem.empty() ? std::string("has a value of the wrong type") : std::move(problem);
    // A moved-from string has no guaranteed content; clearing it makes the next call fall back to
    // the generic text.
    problem.clear();
    return text;
}

// Objects and lists are named instead of dumped, which keeps log lines short. A 60-byte string
// shows its first 48 bytes in quotes, then " (60 bytes)".
std::string JsonSummary(const Json& j) {
    constexpr size_t kLongest = 48;
    switch (j.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::binary:
            return "binary data";
        case Json::value_t::string: {
            const auto& s = j.get_ref<const std::string&>();
            if (s.size() <= kLongest) return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
            // The cut counts bytes and may split a UTF-8 character; the replace handler
            // substitutes it where the default one would throw.
            return Json(s.substr(0, kLongest)).dump(-1, ' ', false, Json::error_handler_t::replace) + " (" +
                   std::to_string(s.size()) + " bytes)";
        }
        case Json::value_t::number_float:
            // dump() would print NaN or infinity as null, hiding what the value was.
            if (!std::isfinite(j.get<double>())) return "a non-finite number";
            return j.dump();
        default:
            return j.dump();
    }
}

SerialContext::~SerialContext() {
    if (unreportedLines > 0)
        Log::Error(where + ": " + std::to_string(unreportedLines) + " more refused value(s) not listed");
}

void SerialContext::Report(const std::string& line) const {
    if (reportedLines >= kMostReportedLines) {
        ++unreportedLines;
        return;
    }
    ++reportedLines;
    Log::Error(line);
}

namespace detail {
// Uses up the pending problem text, so build the line once for each refused element; a second call
// would give the generic wording.
std::string SkippedLine(SerialContext& ctx, const std::string& element) {
    return ctx.Place() + ": " + element + " " + ctx.TakeProblem() + "; it is left out";
}

void LogSkippedLine(SerialContext& ctx, const std::string& line, size_t others) {
    if (others == 0)
        ctx.Report(line);
    else
        ctx.Report(line + ", and " + std::to_string(others) + " more of its elements");
}

void LogSkipped(SerialContext& ctx, const std::string& element, size_t others) {
    LogSkippedLine(ctx, SkippedLine(ctx, element), others);
}
}  // namespace detail

// The keys are tried in the order ref, ext, asset, and a key whose value has the wrong type falls
// through to the next. JSON null is a valid empty reference and logs nothing.
Object* SerialContext::Resolve(const Json& j) const {
    if (j.is_null()) return nullptr;
    if (j.is_object()) {
        if (auto it = j.find("ref"); it != j.end() && it->is_number_integer()) {
            auto found = byId.find(it->get<long long>());
            if (found == byId.end()) {
                Report(Place() + ": reference to unknown id " + JsonSummary(*it));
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
    Report(Place() + ": not a reference: " + JsonSummary(j));
    return nullptr;
}

// The order of the tests decides the form: an object with an id in this context becomes a "ref"
// before its resource path is considered. An "ext" index means something only together with this
// context's external list.
Json SerialContext::Encode(const Object* target) {
    if (target == nullptr || target->IsDestroyed()) return nullptr;
    if (auto it = idOf.find(target); it != idOf.end()) return Json{{"ref", it->second}};
    // While cloning, a template skips the path form and goes to the external list, so the copy
    // refers to this very object.
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    if (go != nullptr && go->IsTemplate() && !go->ResourcePath().empty() && !cloning)
        return Json{{"asset", go->ResourcePath()}};
    if (auto* asset = dynamic_cast<const Asset*>(target); asset != nullptr && !asset->ResourcePath().empty())
        return Json{{"asset", asset->ResourcePath()}};
    // There is no search for an earlier entry: encoding the same target twice gives, say, ext 0
    // and ext 1, both leading to it.
    external.push_back(const_cast<Object*>(target));
    return Json{{"ext", external.size() - 1}};
}

bool JsonCodec<glm::quat>::Read(const Json& j, glm::quat& q, SerialContext& ctx) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    float f[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < j.size(); ++i)
        if (!JsonCodec<float>::Read(j[i], f[i], ctx)) return false;
    // Four numbers are x, y, z, w, while the constructor takes w first; three are Euler angles. q
    // is assigned only after each number was read, so a failed read leaves it unchanged.
    q = j.size() == 4 ? glm::quat(f[3], f[0], f[1], f[2]) : QuatFromEuler({f[0], f[1], f[2]});
    return true;
}

Json JsonCodec<glm::quat>::Write(const glm::quat& q, SerialContext&) {
    return Json::array({q.x, q.y, q.z, q.w});
}

}  // namespace eng
