// A fresh persistent data folder for a test, with the folder's own save store
// and preferences put back, so nothing saved by an earlier test is seen.
#pragma once

#include <filesystem>

#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageServices.h"

inline std::filesystem::path UseFreshDataFolder(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    eng::DataFolder::Set(dir.string());
    eng::StorageServices::SetSaves(nullptr);
    eng::StorageServices::SetPrefs(nullptr);
    return dir;
}
