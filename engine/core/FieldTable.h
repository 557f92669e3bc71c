// A reflected object's fields by name: their names and kinds in declaration
// order, and reading or setting one by name from a JSON value. Remote
// configuration sets settings fields through it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Serialize.h"

namespace eng {

enum class FieldKind { Text, Double, Int64, Int32, Bool, Bytes, Float, Enum, Other };

struct FieldInfo {
    std::string name;
    FieldKind kind;
};

namespace detail {

// Compares exact types, so a near match such as uint32_t or a vector of another element type falls
// through to Other.
template <class F>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<F, std::string>)
        return FieldKind::Text;
    else if constexpr (std::is_same_v<F, double>)
        return FieldKind::Double;
    else if constexpr (std::is_same_v<F, int64_t>)
        return FieldKind::Int64;
    else if constexpr (std::is_same_v<F, int32_t>)
        return FieldKind::Int32;
    else if constexpr (std::is_same_v<F, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<F, std::vector<uint8_t>>)
        return FieldKind::Bytes;
    else if constexpr (std::is_same_v<F, float>)
        return FieldKind::Float;
    else if constexpr (std::is_enum_v<F>)
        return FieldKind::Enum;
    else
        return FieldKind::Other;
}

// Passed to an object's Visit, which calls it with fields in turn; the reference serves only to
// deduce the type, and the value is not read.
struct FieldLister {
    std::vector<FieldInfo> fields;
    template <class F>
    void operator()(const char* name, F&) {
        fields.push_back({name, KindOf<F>()});
    }
};

// found and set are separate so that FieldTable::Set can tell an unknown name from a refused
// value. The value and context are held by reference and must outlive the visit.
struct FieldSetter {
    std::string_view wanted;
    const Json& value;
    SerialContext& ctx;
    bool found = false;
    bool set = false;
    template <class F>
    void operator()(const char* name, F& field) {
        // Visiting cannot be stopped early, so later fields are passed over once one has matched.
        if (found || wanted != name) return;
        found = true;
        // Read works on a copy because a failed read may already have changed part of its target.
        F copy = field;
        if (JsonCodec<F>::Read(value, copy, ctx)) {
            field = std::move(copy);
            set = true;
        }
    }
};

struct FieldGetter {
    std::string_view wanted;
    SerialContext& ctx;
    std::optional<Json> value;
    template <class F>
    void operator()(const char* name, F& field) {
        // The filled optional also marks the field as found, so the first match is kept even when
        // it was written as JSON null.
        if (!value && wanted == name) value = JsonCodec<F>::Write(field, ctx);
    }
};

}  // namespace detail

class FieldTable {
public:
    // The order of the result is the order in which the object's Visit presents its fields.
    template <class T>
    static std::vector<FieldInfo> Of(T& object) {
        detail::FieldLister lister;
        object.Visit(lister);
        return lister.fields;
    }

    // False, with an error logged, for an unknown name or a value of the wrong type;
    // the field then keeps its value.
    template <class T>
    static bool Set(T& object, std::string_view name, const Json& value) {
        SerialContext ctx;
        detail::FieldSetter setter{name, value, ctx};
        object.Visit(setter);
        if (!setter.found) {
            Log::Error("No field named \"" + std::string(name) + "\"");
            return false;
        }
        if (!setter.set) {
            Log::Error("Field \"" + std::string(name) +
                       "\" refused a value of the wrong type: " + value.dump());
            return false;
        }
        return true;
    }

    // An unknown name gives nullopt and, unlike in Set, logs nothing. The object is taken as
    // non-const because FieldGetter receives fields by mutable reference, though it only reads
    // them.
    template <class T>
    static std::optional<Json> Get(T& object, std::string_view name) {
        SerialContext ctx;
        detail::FieldGetter getter{name, ctx, std::nullopt};
        object.Visit(getter);
        return getter.value;
    }
};

}  // namespace eng
