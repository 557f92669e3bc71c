/*
 * Holds one process-wide path for persistent data and turns callers' names into paths beneath it.
 * Set must succeed before anything can be resolved; until then the resolving methods log an error
 * and return nothing. Names are checked as text only, so a resolved path need not exist on disk.
 */
#include "engine/storage/DataFolder.h"

#include <SDL.h>

#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

namespace {

std::mutex& FolderMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& FolderSlot() {
    static std::string path;
    return path;
}

}  // namespace

std::string DataFolder::Path() {
    std::lock_guard lock(FolderMutex());
    return FolderSlot();
}

bool DataFolder::Set(const std::string& path) {
    std::error_code ec;
    if (path.empty()) {
        Log::Error("The persistent data folder cannot be an empty path");
        return false;
    }
    // An existing folder is no error, so the error code is tested and not the return value. On
    // failure the previous path stays in use.
    std::filesystem::create_directories(path, ec);
    if (ec) {
        Log::Error("Cannot create the data folder " + path + ": " + ec.message());
        return false;
    }
    std::lock_guard lock(FolderMutex());
    FolderSlot() = path;
    return true;
}

std::string DataFolder::DefaultPath() {
    // An empty organisation keeps the folder at <data home>/six-isles.
    char* pref = SDL_GetPrefPath("", "six-isles");
    // Without a home folder SDL has nothing to offer; the working folder will do.
    if (pref == nullptr) return "six-isles-data";
    // The string from SDL belongs to the caller, so it is copied before being freed. Trailing
    // slashes are then stripped, but a lone "/" is kept.
    std::string path(pref);
    SDL_free(pref);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool DataFolder::IsValidName(std::string_view name) {
    // Two dots are refused anywhere, so "a..b" fails as well as "..".
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

std::optional<std::filesystem::path> DataFolder::ResolveDirectory(std::string_view directory) {
    std::string root = Path();
    if (root.empty()) {
        Log::Error("The persistent data folder is not set");
        return std::nullopt;
    }
    // An empty directory means the root itself, so it must return before IsValidName, which
    // refuses empty names.
    if (directory.empty()) return std::filesystem::path(root);
    if (!IsValidName(directory)) {
        Log::Error("Refused the folder name \"" + std::string(directory) +
                   "\": it must be a plain name inside the data folder");
        return std::nullopt;
    }
    return std::filesystem::path(root) / directory;
}

std::optional<std::filesystem::path> DataFolder::Resolve(const DataFile& file) {
    if (!IsValidName(file.name)) {
        Log::Error("Refused the file name \"" + file.Text() +
                   "\": it must be a plain name inside the data folder");
        return std::nullopt;
    }
    // The folder part is checked in here. With the root /data, {"shots", "a.png"} gives
    // /data/shots/a.png.
    auto folder = ResolveDirectory(file.directory);
    if (!folder) return std::nullopt;
    return *folder / file.name;
}

}  // namespace eng
