// Any bytes as the level table, in its JSON array form {"Items": [...]}: the
// reader gives rows or throws its parse error, and the rows it gives write
// back and read again to the same rows.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzRecords.h"
#include "engine/core/Log.h"
#include "game/framework/JsonHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::SetEchoToStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto rows = JsonHelper::FromJson<fuzz::Inner>(text);
        auto again = JsonHelper::FromJson<fuzz::Inner>(JsonHelper::ToJson(rows));
        if (again.size() != rows.size()) std::abort();
        for (size_t i = 0; i < rows.size(); ++i)
            if (again[i].level != rows[i].level || again[i].name != rows[i].name) std::abort();
    } catch (const nlohmann::json::exception&) {
        // Text that is not JSON reaches the caller as the parser's error.
    }
    return 0;
}
