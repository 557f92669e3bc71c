// Any bytes as the save file (and as the preferences): loading must not
// crash, must give values or defaults, and the next save must work and read
// back, in the same launch and in the next.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzRecords.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageServices.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        eng::Log::SetEchoToStderr(false);
        auto base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                        : std::filesystem::temp_directory_path();
        auto dir = base / ("isles-fuzz-save-" + std::to_string(getpid()));
        eng::DataFolder::Set(dir.string());
        return dir;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = Folder();
    for (const char* name : {eng::SaveStore::kDefaultFile, eng::Preferences::kFileName})
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    // A new launch: the store has read nothing yet.
    eng::StorageServices::SetSaves(nullptr);
    eng::SaveStore& store = eng::StorageServices::Saves();
    store.Exists("Everything");
    store.Load("Everything", fuzz::Everything{});
    store.Load("records", std::vector<fuzz::Inner>{});
    store.Load("kind", fuzz::Kind::SWORD);
    store.Load("when", eng::DateTime());
    store.Load("small", int32_t{0});
    store.Load("big", int64_t{0});
    store.Load("text", std::string());
    store.Load("flag", false);

    if (!store.Save("small", int32_t{42}) || store.Load("small", int32_t{0}) != 42) std::abort();
    eng::StorageServices::SetSaves(nullptr);
    if (eng::StorageServices::Saves().Load("small", int32_t{0}) != 42) std::abort();

    eng::Preferences& prefs = eng::StorageServices::Prefs();
    prefs.GetInt("small");
    prefs.GetFloat("ratio");
    prefs.GetString("text");

    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove(entry, ec);
    return 0;
}
