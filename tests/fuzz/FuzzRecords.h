// Records of every field shape the loaders read, shared by the fuzz targets.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"

namespace fuzz {

// Serves as a plain value and as a map key in Everything, so enum names are read in both places.
enum class Kind { SWORD, FIGHTING, FRUIT };
ENG_ENUM(Kind, SWORD, FIGHTING, FRUIT)

struct Inner {
    int32_t level = 1;
    std::string name;
    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("name", name);
    }
};

// One field per shape, including records inside a list and on their own. A field is reached only
// through its line in Visit, so a new one needs both.
struct Everything {
    bool flag = false;
    int32_t small = 0;
    int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    // Not the first enumerator, so an untouched default differs from a zeroed value.
    Kind kind = Kind::FIGHTING;
    eng::DateTime when;
    std::vector<int32_t> list;
    std::vector<Inner> records;
    std::map<std::string, int32_t> byName;
    std::map<Kind, bool> byKind;
    Inner inner;
    template <class V>
    void Visit(V& v) {
        v("flag", flag);
        v("small", small);
        v("big", big);
        v("ratio", ratio);
        v("precise", precise);
        v("text", text);
        v("kind", kind);
        v("when", when);
        v("list", list);
        v("records", records);
        v("byName", byName);
        v("byKind", byKind);
        v("inner", inner);
    }
};

}  // namespace fuzz
