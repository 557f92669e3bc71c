// Any text laid over an existing object, and read as a record and as a list:
// no crash, and a text that reads whole also writes back and reads again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzRecords.h"
#include "engine/core/Log.h"
#include "engine/storage/GeneralJson.h"
#include "engine/storage/RecordJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::SetEchoToStderr(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    fuzz::Everything object;
    if (eng::GeneralJson::Populate(text, object)) {
        fuzz::Everything again;
        if (!eng::GeneralJson::Populate(eng::GeneralJson::Write(object), again)) std::abort();
    }
    eng::GeneralJson::ToDictionary(object);
    eng::RecordJson::FromJson<fuzz::Everything>(text);
    eng::RecordJson::ItemsFromJson<fuzz::Inner>(text);
    std::vector<int32_t> list;
    eng::GeneralJson::ReadAs(text, list);
    return 0;
}
