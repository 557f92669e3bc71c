// Arrays in JSON as the object {"Items":[...]}, the form of the level table.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Serialize.h"

class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
        template <class V>
        void Visit(V& v) {
            v("Items", Items);
        }
    };

    // Text that is not JSON throws the parser's error to the caller. Fields
    // that cannot be read are logged under `where` (the file, for a table).
    template <class T>
    static std::vector<T> FromJson(const std::string& json,
                                   const std::string& where = "JsonHelper.FromJson") {
        Wrapper<T> w;
        eng::SerialContext ctx;
        ctx.where = where;
        eng::JsonCodec<Wrapper<T>>::Read(eng::Json::parse(json), w, ctx);
        return w.Items;
    }

    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        Wrapper<T> w{array};
        eng::SerialContext ctx;
        return eng::JsonCodec<Wrapper<T>>::Write(w, ctx).dump(prettyPrint ? 4 : -1);
    }
};
