// Any bytes as a saved file in the folder a scripted play snapshots, before
// and after the run: the snapshot and the comparison end, a file that is an
// object under the loader's limits is read as that object, and comparing a
// snapshot with itself finds no change.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/JsonParser.h"
#include "game/play/DataFolderSnapshot.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        eng::Log::SetEchoToStderr(false);
        auto base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                        : std::filesystem::temp_directory_path();
        auto dir = base / ("isles-fuzz-snapshot-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto& folder = Folder();
    std::ofstream(folder / "SaveFile.json", std::ios::binary | std::ios::trunc) << R"({"GameData": 1})";
    const DataFolderSnapshot before = DataFolderSnapshot::Of(folder.string());
    std::ofstream(folder / "SaveFile.json", std::ios::binary | std::ios::trunc) << bytes;
    const DataFolderSnapshot after = DataFolderSnapshot::Of(folder.string());

    eng::Json object;
    std::string error;
    const bool isObject = eng::JsonParser::ParseObject(bytes, object, error);
    const eng::Json& read = after.files.at("SaveFile.json");
    if (isObject ? read != object : (read.size() != 1 || read.at("*") != bytes)) std::abort();
    DataFolderSnapshot::ChangedKeys(before, after);
    if (!DataFolderSnapshot::ChangedKeys(after, after).empty()) std::abort();
    return 0;
}
