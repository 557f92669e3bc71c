// Any bytes as the level table (Resources/LevelInfo.json, {"Items": [...]}):
// the game manager's reader gives rows or throws its parse error, the table's
// check runs on the rows, and the rows write back and read again the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "game/data/LevelInfor.h"
#include "game/data/LevelTableCheck.h"
#include "game/framework/JsonHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::SetEchoToStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto rows = JsonHelper::FromJson<LevelInfor>(text, "Level table");
        LevelTableCheck::Check(rows, "Level table");
        auto again = JsonHelper::FromJson<LevelInfor>(JsonHelper::ToJson(rows));
        if (again.size() != rows.size()) std::abort();
        for (size_t i = 0; i < rows.size(); ++i)
            if (again[i].level != rows[i].level || again[i].exp != rows[i].exp ||
                again[i].mastery != rows[i].mastery)
                std::abort();
    } catch (const std::exception&) {
        // Text that is not JSON reaches the caller as the parser's error, as GameManager expects.
    }
    return 0;
}
