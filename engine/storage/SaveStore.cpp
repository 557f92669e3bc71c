#include "engine/storage/SaveStore.h"

#include <filesystem>

#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonFile.h"

namespace eng {

bool SaveStore::WriteValue(std::string_view fileName, std::string_view key, Json value) {
    std::string failed = "Save of \"" + std::string(key) + "\" to " + std::string(fileName) + " failed: ";
    auto path = DataFolder::Resolve(DataFile(fileName));
    std::string error = "no such place in the data folder";
    if (path && JsonFile::WriteMember(*path, key, std::move(value), error)) return true;
    Log::Error(failed + error);
    return false;
}

std::optional<Json> SaveStore::ReadValue(std::string_view fileName, std::string_view key) {
    auto path = DataFolder::Resolve(DataFile(fileName));
    if (!path) return std::nullopt;
    return JsonFile::ReadMember(*path, key);
}

bool SaveStore::DeleteFile(std::string_view fileName) {
    auto path = DataFolder::Resolve(DataFile(fileName));
    if (!path) return false;
    std::error_code ec;
    std::filesystem::remove(*path, ec);
    if (ec) {
        Log::Error("Cannot delete the save file " + std::string(fileName) + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace eng
