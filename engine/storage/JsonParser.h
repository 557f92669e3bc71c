// Strict JSON text reader shared by the storage facilities. Unlike a plain
// parse it keeps what it had read when the text breaks off: the members of a
// top-level object whose values were complete before the fault, which the
// overlay reader needs. Nesting is bounded so damaged files cannot exhaust
// the stack of later writers.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Reflection.h"

namespace eng {

class JsonParser {
public:
    static constexpr size_t kMaxDepth = 256;

    // True with the whole value in `out`. False with `error` set; `out` then
    // holds the complete members of a top-level object read before the fault
    // (an empty object when none), or null when the text is not an object.
    static bool Parse(std::string_view text, Json& out, std::string& error);
    // Parse, and a value that is not an object is a fault too.
    static bool ParseObject(std::string_view text, Json& out, std::string& error);
};

}  // namespace eng
