// Files of the persistent data folder for the game's own use (settings
// copies, pictures, JSON files of its utilities): read, write (atomically),
// list, delete. Names are checked by DataFolder; a refused name fails the call
// and is logged.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/DataFile.h"

namespace eng {

class Files {
public:
    // The full path of a file, for logs and for callers that name files by
    // path; empty when the name is refused.
    static std::string PathOf(const DataFile& file);

    static bool Exists(const DataFile& file);
    // Nothing when the file is absent or cannot be read (the latter logged).
    static std::optional<std::string> ReadText(const DataFile& file);
    static std::optional<std::vector<uint8_t>> ReadBytes(const DataFile& file);
    // Replace the whole file; false (and logged) on failure, the old content then kept.
    static bool WriteText(const DataFile& file, std::string_view text);
    static bool WriteBytes(const DataFile& file, std::span<const uint8_t> bytes);
    // True when the file is gone afterwards.
    static bool Delete(const DataFile& file);

    // A folder inside the data folder; true when it exists afterwards.
    static bool CreateDirectory(std::string_view directory);
    // Names of the files and folders in the data folder (or one of its
    // folders), sorted; write-in-progress files are left out.
    static std::vector<std::string> List(std::string_view directory = {});
};

}  // namespace eng
