// The record serialiser: plain records (public fields named by `Visit`) to and
// from JSON text. Reading starts from a default-made record, so members the
// text lacks keep the record's defaults and members without a field are
// ignored. Lists travel as {"Items":[...]}. The game's JSON helpers, file
// utilities, network replies and logged records go through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Serialize.h"
#include "engine/storage/JsonFile.h"
#include "engine/storage/JsonParser.h"

namespace eng {

class RecordJson {
public:
    template <class T>
    static std::string ToJson(const T& record, bool prettyPrint = false) {
        static_assert(Visitable<T>, "a record names its fields with Visit");
        SerialContext ctx;
        return JsonFile::Text(JsonCodec<T>::Write(record, ctx), prettyPrint ? 4 : -1);
    }

    // Nothing (with `error` set) when the text is not a JSON object.
    template <class T>
    static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
        static_assert(Visitable<T>, "a record names its fields with Visit");
        Json json;
        if (!ParseObject(text, json, error)) return std::nullopt;
        SerialContext ctx;
        ctx.where = "JSON record";
        T record{};
        JsonCodec<T>::Read(json, record, ctx);
        return record;
    }

    template <class T>
    static std::string ItemsToJson(const std::vector<T>& items, bool prettyPrint = false) {
        SerialContext ctx;
        Json wrapper = Json::object();
        wrapper["Items"] = JsonCodec<std::vector<T>>::Write(items, ctx);
        return JsonFile::Text(wrapper, prettyPrint ? 4 : -1);
    }

    // The "Items" array of the text's object; an object without it gives an
    // empty list. Nothing (with `error` set) when the text or the array is
    // bad, an element of the wrong form included (each such is logged).
    template <class T>
    static std::optional<std::vector<T>> ItemsFromJson(std::string_view text, std::string* error = nullptr) {
        Json json;
        if (!ParseObject(text, json, error)) return std::nullopt;
        std::vector<T> items;
        auto it = json.find("Items");
        if (it == json.end() || it->is_null()) return items;
        SerialContext ctx;
        ctx.where = "JSON \"Items\"";
        if (!JsonCodec<std::vector<T>>::Read(*it, items, ctx) || items.size() != it->size()) {
            if (error) *error = "\"Items\" is not a list of the expected elements";
            return std::nullopt;
        }
        return items;
    }

private:
    static bool ParseObject(std::string_view text, Json& out, std::string* error) {
        std::string reason;
        if (JsonParser::ParseObject(text, out, reason)) return true;
        if (error) *error = reason;
        return false;
    }
};

}  // namespace eng
