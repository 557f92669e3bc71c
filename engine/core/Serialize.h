// JSON form of reflected fields: the codecs for each field type, the visitors
// that read and write a `Visit`-ing class, and `TypeRegistry::Define`.
// Scenes, templates, settings assets and the JSON facilities all go through here.
#pragma once

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace eng {

// Identity of objects while one scene, template or clone is read or written.
struct SerialContext {
    std::unordered_map<long long, Object*> byId;        // reading: scene id -> object
    std::unordered_map<const Object*, long long> idOf;  // writing: object -> scene id
    std::vector<Object*> external;                      // clone: objects outside the copied tree
    bool cloning = false;
    std::string where;  // file and entry, for error lines
    // Events joined in data are bound once every object exists.
    std::vector<std::function<void()>> afterLoad;
    // Objects whose fields are read once every object of the data exists.
    std::vector<std::pair<Object*, const Json*>> fieldsToRead;
    // While a field is read: its name, and why a codec refused its value
    // (empty for a plain type mismatch), for the reader's log line.
    const char* field = nullptr;
    std::string problem;

    // Lines one file may log about its refused values; past them they are
    // only counted, and one line at the end says how many went unlisted.
    static constexpr int kMostReportedLines = 32;
    mutable int reportedLines = 0;
    mutable int unreportedLines = 0;

    SerialContext() = default;
    SerialContext(const SerialContext&) = delete;
    SerialContext& operator=(const SerialContext&) = delete;
    ~SerialContext();

    Object* Resolve(const Json& j) const;
    Json Encode(const Object* target);
    // "<where>: field "<name>"" or just `where` outside a field.
    std::string Place() const;
    // Why the last value was refused: the codec's reason or a type mismatch.
    std::string TakeProblem();
    // Logs an error about the data, within the file's bound of lines.
    void Report(const std::string& line) const;
};

// A short description of a value for log lines: never the whole of a large
// or deeply nested value.
std::string JsonSummary(const Json& j);

namespace detail {
Object* LoadAssetObject(const std::string& path);  // resources; null when missing
// The first component of `object` (a GameObject) that is a T; null otherwise.
Object* FirstComponentMatching(Object* object, const std::function<bool(Object*)>& test);
// "<place>: <element> has ...; it is left out", for an element of a list or
// map that does not read; `others` more left out of the same list are counted
// on the same line.
void LogSkipped(SerialContext& ctx, const std::string& element, size_t others = 0);
// The line LogSkipped would log for the current problem, kept for later.
std::string SkippedLine(SerialContext& ctx, const std::string& element);
void LogSkippedLine(SerialContext& ctx, const std::string& line, size_t others);
template <class T>
T* ComponentOfObject(Object* object) {
    return static_cast<T*>(
        FirstComponentMatching(object, [](Object* c) { return dynamic_cast<T*>(c) != nullptr; }));
}
}  // namespace detail

template <class T, class Enable = void>
struct JsonCodec;  // Read(const Json&, T&, SerialContext&) -> bool; Write(const T&, SerialContext&) -> Json

class JsonFieldReader {
public:
    JsonFieldReader(const Json& json, SerialContext& ctx) : json(json), ctx(ctx) {}
    template <class T>
    void operator()(const char* name, T& field) {
        if (!json.is_object()) return;
        auto it = json.find(name);
        if (it == json.end()) return;
        const char* outer = ctx.field;
        ctx.field = name;
        ctx.problem.clear();
        if (!JsonCodec<T>::Read(*it, field, ctx)) ctx.Report(ctx.Place() + " " + ctx.TakeProblem());
        ctx.field = outer;
    }

private:
    const Json& json;
    SerialContext& ctx;
};

class JsonFieldWriter {
public:
    JsonFieldWriter(Json& json, SerialContext& ctx) : json(json), ctx(ctx) {}
    template <class T>
    void operator()(const char* name, T& field) {
        json[name] = JsonCodec<T>::Write(field, ctx);
    }

private:
    Json& json;
    SerialContext& ctx;
};

template <class T>
concept Visitable = requires(T& t, JsonFieldReader& r) {
    t.Visit(r);
};

template <class T>
requires(std::is_same_v<T, bool>) struct JsonCodec<T> {
    static bool Read(const Json& j, T& v, SerialContext&) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    }
    static Json Write(const T& v, SerialContext&) { return v; }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct JsonCodec<T> {
    static bool Read(const Json& j, T& v, SerialContext& ctx) {
        // Values outside T's range are refused rather than cut down to it.
        using L = std::numeric_limits<T>;
        auto outOfRange = [&] {
            ctx.problem = "has " + JsonSummary(j) + ", out of the field's range";
            return false;
        };
        if (j.is_number_unsigned()) {
            auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(L::max())) return outOfRange();
            v = static_cast<T>(u);
            return true;
        }
        if (j.is_number_integer()) {
            auto i = j.get<int64_t>();
            if constexpr (L::is_signed) {
                if (i < static_cast<int64_t>(L::min()) || i > static_cast<int64_t>(L::max()))
                    return outOfRange();
            } else {
                if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(L::max())) return outOfRange();
            }
            v = static_cast<T>(i);
            return true;
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            // Past 2^53 a double no longer holds every integer, so a text one past
            // T's range may have been rounded into it: such values are refused.
            // The upper bound 2^digits is exact as a double, where T's maximum may round up.
            if (d != std::trunc(d) || std::fabs(d) >= 9007199254740992.0 ||
                d < static_cast<double>(L::min()) || d >= std::ldexp(1.0, L::digits)) {
                ctx.problem = "has " + JsonSummary(j) + ", not a whole number in the field's range";
                return false;
            }
            v = static_cast<T>(d);
            return true;
        }
        return false;
    }
    static Json Write(const T& v, SerialContext&) { return v; }
};

template <class T>
requires(std::is_floating_point_v<T>) struct JsonCodec<T> {
    static bool Read(const Json& j, T& v, SerialContext& ctx) {
        if (j.is_number()) {
            // A number too large for T (1e39 for a float, 1e400 in the text) is
            // refused rather than stored as infinity.
            const double d = j.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
                ctx.problem = "has " + JsonSummary(j) + ", out of the field's range";
                return false;
            }
            v = static_cast<T>(d);
            return true;
        }
        // JSON has no infinity; times and limits may hold one.
        if (j.is_string()) {
            const auto& s = j.get_ref<const std::string&>();
            if (s == "Infinity") return v = std::numeric_limits<T>::infinity(), true;
            if (s == "-Infinity") return v = -std::numeric_limits<T>::infinity(), true;
        }
        return false;
    }
    static Json Write(const T& v, SerialContext&) {
        if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
        if (std::isnan(v)) return nullptr;
        return v;
    }
};

template <>
struct JsonCodec<std::string> {
    static bool Read(const Json& j, std::string& v, SerialContext&) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, SerialContext&) { return v; }
};

// Date-times keep every tick: "yyyy-MM-dd HH:mm:ss.fffffff". The whole-second
// form, and a fraction of fewer digits, read as well.
template <>
struct JsonCodec<DateTime> {
    static bool Read(const Json& j, DateTime& v, SerialContext&) {
        if (!j.is_string()) return false;
        std::string_view text = j.get_ref<const std::string&>();
        std::string_view fraction;
        if (size_t dot = text.find('.'); dot != std::string_view::npos) {
            fraction = text.substr(dot + 1);
            text = text.substr(0, dot);
            if (fraction.empty() || fraction.size() > 7) return false;
        }
        int64_t ticks = 0;
        for (size_t i = 0; i < 7; ++i) {
            char c = i < fraction.size() ? fraction[i] : '0';
            if (c < '0' || c > '9') return false;
            ticks = ticks * 10 + (c - '0');
        }
        DateTime whole;
        if (!DateTime::TryParse(text, whole)) return false;
        v = whole.AddTicks(ticks);
        return true;
    }
    static Json Write(const DateTime& v, SerialContext&) {
        std::string fraction = std::to_string(v.Ticks() % TimeSpan::kTicksPerSecond);
        return v.ToString() + "." + std::string(7 - fraction.size(), '0') + fraction;
    }
};

// Enumerations read by enumerator name or number, and only values the
// enumeration lists are taken.
template <class E>
requires std::is_enum_v<E>
struct JsonCodec<E> {
    static_assert(ReflectedEnum<E>, "declare the enumeration with ENG_ENUM so its values can be checked");
    static bool Read(const Json& j, E& v, SerialContext& ctx) {
        const EnumInfo& info = EnumInfoOf(static_cast<E*>(nullptr));
        if (j.is_number_integer()) {
            bool listed = false;
            long long n = 0;
            if (j.is_number_unsigned()) {
                auto u = j.get<uint64_t>();
                listed = u <= static_cast<uint64_t>(std::numeric_limits<long long>::max());
                n = static_cast<long long>(u);
            } else {
                n = j.get<long long>();
                listed = true;
            }
            if (!listed || info.NameOf(n).empty()) {
                ctx.problem = "has " + JsonSummary(j) + ", not one of its enumerators";
                return false;
            }
            v = static_cast<E>(n);
            return true;
        }
        if (j.is_string()) {
            auto parsed = info.ValueOf(j.get_ref<const std::string&>());
            if (!parsed) {
                ctx.problem = "has " + JsonSummary(j) + ", not one of its enumerators";
                return false;
            }
            v = static_cast<E>(*parsed);
            return true;
        }
        return false;
    }
    static Json Write(const E& v, SerialContext&) { return EnumName(v); }
};

template <int N, class T, glm::qualifier Q>
struct JsonCodec<glm::vec<N, T, Q>> {
    using V = glm::vec<N, T, Q>;
    static bool Read(const Json& j, V& v, SerialContext& ctx) {
        if (!j.is_array() || j.size() != static_cast<size_t>(N)) return false;
        V read;
        for (int i = 0; i < N; ++i)
            if (!JsonCodec<T>::Read(j[i], read[i], ctx)) return false;
        v = read;
        return true;
    }
    static Json Write(const V& v, SerialContext&) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

// Rotations are written as [x, y, z, w]; three numbers read as Euler degrees.
template <>
struct JsonCodec<glm::quat> {
    static bool Read(const Json& j, glm::quat& q, SerialContext&);
    static Json Write(const glm::quat& q, SerialContext&);
};

template <class T>
struct JsonCodec<std::vector<T>> {
    // An element that does not read is left out and the others stay; the
    // first one left out is logged, with the count of the rest, on one line.
    static bool Read(const Json& j, std::vector<T>& v, SerialContext& ctx) {
        if (!j.is_array()) return false;
        std::vector<T> out;
        out.reserve(j.size());
        std::string first;
        size_t skipped = 0;
        for (size_t i = 0; i < j.size(); ++i) {
            T element{};
            ctx.problem.clear();
            if (JsonCodec<T>::Read(j[i], element, ctx))
                out.push_back(std::move(element));
            else if (skipped++ == 0)
                first = detail::SkippedLine(ctx, "element " + std::to_string(i));
        }
        if (skipped > 0) detail::LogSkippedLine(ctx, first, skipped - 1);
        v = std::move(out);
        return true;
    }
    static Json Write(const std::vector<T>& v, SerialContext& ctx) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(JsonCodec<T>::Write(e, ctx));
        return a;
    }
};

template <class T, size_t N>
struct JsonCodec<std::array<T, N>> {
    static bool Read(const Json& j, std::array<T, N>& v, SerialContext& ctx) {
        if (!j.is_array() || j.size() != N) return false;
        std::array<T, N> read = v;
        for (size_t i = 0; i < N; ++i)
            if (!JsonCodec<T>::Read(j[i], read[i], ctx)) return false;
        v = std::move(read);
        return true;
    }
    static Json Write(const std::array<T, N>& v, SerialContext& ctx) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(JsonCodec<T>::Write(e, ctx));
        return a;
    }
};

template <class T>
struct JsonCodec<std::map<std::string, T>> {
    static bool Read(const Json& j, std::map<std::string, T>& m, SerialContext& ctx) {
        if (!j.is_object()) return false;
        std::map<std::string, T> out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            T value{};
            ctx.problem.clear();
            if (JsonCodec<T>::Read(it.value(), value, ctx))
                out[it.key()] = std::move(value);
            else
                detail::LogSkipped(ctx, "entry " + JsonSummary(Json(it.key())));
        }
        m = std::move(out);
        return true;
    }
    static Json Write(const std::map<std::string, T>& m, SerialContext& ctx) {
        Json o = Json::object();
        for (const auto& [k, v] : m) o[k] = JsonCodec<T>::Write(v, ctx);
        return o;
    }
};

// Maps keyed by an enumeration use the enumerator names as member names.
template <class E, class T>
requires ReflectedEnum<E>
struct JsonCodec<std::map<E, T>> {
    static bool Read(const Json& j, std::map<E, T>& m, SerialContext& ctx) {
        if (!j.is_object()) return false;
        std::map<E, T> out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string entry = "entry " + JsonSummary(Json(it.key()));
            auto key = EnumParse<E>(it.key());
            ctx.problem.clear();
            if (!key) {
                ctx.problem = "is not one of the key's enumerators";
                detail::LogSkipped(ctx, entry);
                continue;
            }
            T value{};
            if (JsonCodec<T>::Read(it.value(), value, ctx))
                out[*key] = std::move(value);
            else
                detail::LogSkipped(ctx, entry);
        }
        m = std::move(out);
        return true;
    }
    static Json Write(const std::map<E, T>& m, SerialContext& ctx) {
        Json o = Json::object();
        for (const auto& [k, v] : m) o[EnumName(k)] = JsonCodec<T>::Write(v, ctx);
        return o;
    }
};

// Plain records that name their fields through Visit.
template <class T>
requires(Visitable<T> && !std::is_base_of_v<Object, T>) struct JsonCodec<T> {
    static bool Read(const Json& j, T& v, SerialContext& ctx) {
        if (!j.is_object()) return false;
        JsonFieldReader r(j, ctx);
        v.Visit(r);
        return true;
    }
    static Json Write(const T& v, SerialContext& ctx) {
        Json o = Json::object();
        JsonFieldWriter w(o, ctx);
        const_cast<T&>(v).Visit(w);
        return o;
    }
};

// References to objects: {"ref": id} inside the same data, {"asset": path} to a
// loaded resource, null for none.
template <class T>
struct JsonCodec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& v, SerialContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        Object* o = ctx.Resolve(j);
        T* t = dynamic_cast<T*>(o);
        // An object's id given to a component field names that object's component of the type.
        if (t == nullptr && o != nullptr) t = detail::ComponentOfObject<T>(o);
        if (o != nullptr && t == nullptr) return false;
        v = t;
        return true;
    }
    static Json Write(const Ref<T>& v, SerialContext& ctx) { return ctx.Encode(v.Get()); }
};

template <class T>
TypeInfo& TypeRegistry::Define(const char* name, const TypeInfo* base) {
    auto* info = new TypeInfo;  // lives as long as the program
    info->name = name;
    info->base = base;
    info->cppType = &typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->create = [] { return static_cast<Object*>(new T()); };
    if constexpr (Visitable<T>) {
        info->readFields = [](Object* o, const Json& j, SerialContext& ctx) {
            JsonFieldReader r(j, ctx);
            static_cast<T*>(o)->Visit(r);
            // State made from the fields (a collider's triangles from its height
            // grid), or checks of them that name the file.
            if constexpr (requires(T & t) { t.OnFieldsRead(); }) static_cast<T*>(o)->OnFieldsRead();
            if constexpr (requires(T & t, const SerialContext& c) { t.OnFieldsRead(c); })
                static_cast<T*>(o)->OnFieldsRead(ctx);
        };
        info->writeFields = [](Object* o, Json& j, SerialContext& ctx) {
            JsonFieldWriter w(j, ctx);
            static_cast<T*>(o)->Visit(w);
        };
    }
    if constexpr (requires(T & to, const T& from) { to.CopyStateFrom(from); }) {
        info->copyState = [](const Object* from, Object* to) {
            static_cast<T*>(to)->CopyStateFrom(*static_cast<const T*>(from));
        };
    }
    if constexpr (requires(OpTable<T> & ops) { T::Operations(ops); }) {
        OpTable<T> ops(*info);
        T::Operations(ops);
    }
    Add(info);
    return *info;
}

}  // namespace eng
