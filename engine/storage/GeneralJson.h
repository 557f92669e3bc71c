// The general JSON reader and writer, for objects that already exist (the
// settings asset and its saved copy, remote configuration). Populate lays a
// text over an object: a member whose name matches a field sets it, other
// members are ignored, fields without a member keep their values, and a list
// or object member replaces the field's value rather than merging into it.
// When the text breaks off, the members read before the fault stay applied
// and the fault is returned.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Serialize.h"
#include "engine/storage/JsonFile.h"
#include "engine/storage/JsonParser.h"

namespace eng {

class GeneralJson {
public:
    template <class T>
    static bool Populate(std::string_view text, T& object, std::string* error = nullptr) {
        Json members;
        std::string reason;
        bool whole = JsonParser::ParseObject(text, members, reason);
        if (members.is_object()) {
            SerialContext ctx;
            ctx.where = "JSON overlay";
            OverlayReader reader(members, ctx);
            object.Visit(reader);
        }
        if (!whole && error) *error = reason;
        return whole;
    }

    // One object, one member per field, named as the field.
    template <class T>
    static std::string Write(const T& object, bool indented = false) {
        return JsonFile::Text(Fields(object), indented ? 4 : -1);
    }

    // Field name to value, with every value that is itself an object given as
    // its JSON text (the form remote configuration takes as defaults).
    template <class T>
    static Json ToDictionary(const T& object) {
        Json fields = Fields(object);
        for (auto& [name, value] : fields.items())
            if (value.is_object()) value = JsonFile::Text(value, -1);
        return fields;
    }

    // A value of any field type read from its JSON text; a record is made anew.
    template <class T>
    static bool ReadAs(std::string_view text, T& value, std::string* error = nullptr) {
        Json json;
        std::string reason;
        if (!JsonParser::Parse(text, json, reason)) {
            if (error) *error = reason;
            return false;
        }
        SerialContext ctx;
        ctx.where = "JSON value";
        if (Replace(json, value, ctx)) return true;
        if (error) *error = "the JSON value does not fit the field's type";
        return false;
    }

private:
    template <class T>
    static Json Fields(const T& object) {
        Json fields = Json::object();
        SerialContext ctx;
        JsonFieldWriter writer(fields, ctx);
        const_cast<T&>(object).Visit(writer);
        return fields;
    }

    // Records are read into a fresh one, so nothing of the old value is merged in.
    template <class F>
    static bool Replace(const Json& json, F& field, SerialContext& ctx) {
        if constexpr (Visitable<F> && !std::is_base_of_v<Object, F> && std::is_default_constructible_v<F>) {
            if (!json.is_object()) return false;
            F fresh{};
            JsonCodec<F>::Read(json, fresh, ctx);
            field = std::move(fresh);
            return true;
        } else {
            return JsonCodec<F>::Read(json, field, ctx);
        }
    }

    class OverlayReader {
    public:
        OverlayReader(const Json& members, SerialContext& ctx) : members(members), ctx(ctx) {}
        template <class F>
        void operator()(const char* name, F& field) {
            auto it = members.find(name);
            if (it == members.end()) return;
            ctx.problem.clear();
            if (!Replace(*it, field, ctx))
                Log::Error(
                    ctx.where + ": member \"" + name + "\" " +
                    (ctx.problem.empty() ? std::string("does not fit the field's type") : ctx.TakeProblem()) +
                    "; the field keeps its value");
        }

    private:
        const Json& members;
        SerialContext& ctx;
    };
};

}  // namespace eng
