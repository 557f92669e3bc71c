// The persistent data folder: where saves, preferences, settings copies and
// the game's own files live. The application sets it at start-up (SDL's
// preference folder, or --data-dir); tests point it at a fresh temporary
// folder. Every name from a caller is checked here before it becomes a path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/DataFile.h"

namespace eng {

class DataFolder {
public:
    // Empty until Set; every file operation fails (and logs) while it is.
    static std::string Path();
    // Makes the folder when missing; false (logged) when it cannot be made.
    static bool Set(const std::string& path);
    // SDL's preference folder for the game (made if missing), or
    // "six-isles-data" in the working folder when there is no home folder.
    static std::string DefaultPath();

    // A single path element that stays inside its folder: not empty, no path
    // separator, no "..", no control character.
    static bool IsValidName(std::string_view name);
    // The full path of a checked name; logs and gives nothing when the name is
    // refused or no folder is set.
    static std::optional<std::filesystem::path> Resolve(const DataFile& file);
    // The same for a folder inside the data folder (empty: the data folder).
    static std::optional<std::filesystem::path> ResolveDirectory(std::string_view directory);
};

}  // namespace eng
