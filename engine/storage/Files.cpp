/*
 * Reads, writes, lists and deletes files by name inside the data folder. Each operation first has
 * DataFolder turn the caller's name into a path, and gives false or an empty result when there is
 * none. File content then goes through AtomicFile, while deleting, listing and making folders use
 * std::filesystem directly. Text and byte calls share one read helper and one write helper, so
 * both kinds fail and log alike.
 */
#include "engine/storage/Files.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

namespace eng {

namespace {

template <class Buffer>
std::optional<Buffer> ReadAll(const DataFile& file) {
    auto path = DataFolder::Resolve(file);
    if (!path) return std::nullopt;
    std::string bytes, error;
    // An absent file is an ordinary answer and leaves no log line; a file that is there but fails
    // to read is logged. Callers get nothing in both cases.
    switch (AtomicFile::Read(*path, bytes, error)) {
        case AtomicFile::ReadResult::Missing:
            return std::nullopt;
        case AtomicFile::ReadResult::Failed:
            Log::Error("Cannot read " + path->string() + ": " + error);
            return std::nullopt;
        case AtomicFile::ReadResult::Ok:
            break;
    }
    if constexpr (std::is_same_v<Buffer, std::string>)
        return bytes;
    else
        return Buffer(bytes.begin(), bytes.end());
}

bool WriteAll(const DataFile& file, std::string_view bytes) {
    auto path = DataFolder::Resolve(file);
    if (!path) return false;
    std::string error;
    if (AtomicFile::Write(*path, bytes, error)) return true;
    Log::Error("Cannot write " + path->string() + ": " + error);
    return false;
}

}  // namespace

std::string Files::PathOf(const DataFile& file) {
    auto path = DataFolder::Resolve(file);
    return path ? path->string() : std::string();
}

bool Files::Exists(const DataFile& file) {
    auto path = DataFolder::Resolve(file);
    std::error_code ec;
    // The test of path comes first so that an empty optional is not dereferenced. The error_code
    // overload gives false instead of throwing when the check itself fails.
    return path && std::filesystem::exists(*path, ec);
}

std::optional<std::string> Files::ReadText(const DataFile& file) {
    return ReadAll<std::string>(file);
}

std::optional<std::vector<uint8_t>> Files::ReadBytes(const DataFile& file) {
    return ReadAll<std::vector<uint8_t>>(file);
}

bool Files::WriteText(const DataFile& file, std::string_view text) {
    return WriteAll(file, text);
}

bool Files::WriteBytes(const DataFile& file, std::span<const uint8_t> bytes) {
    return WriteAll(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool Files::Delete(const DataFile& file) {
    auto path = DataFolder::Resolve(file);
    if (!path) return false;
    std::error_code ec;
    // Removing a file that is not there sets no error, so it counts as success.
    std::filesystem::remove(*path, ec);
    if (ec) {
        Log::Error("Cannot delete " + path->string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool Files::CreateDirectory(std::string_view directory) {
    auto path = DataFolder::ResolveDirectory(directory);
    if (!path) return false;
    std::error_code ec;
    // The return value is false for a folder that already exists, so success is judged by ec
    // alone.
    std::filesystem::create_directories(*path, ec);
    if (ec) {
        Log::Error("Cannot create the folder " + path->string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::vector<std::string> Files::List(std::string_view directory) {
    std::vector<std::string> names;
    auto path = DataFolder::ResolveDirectory(directory);
    if (!path) return names;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty list without a log line; an error
    // midway ends the loop with the names found so far.
    for (auto it = std::filesystem::directory_iterator(*path, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!AtomicFile::IsTemporaryName(name)) names.push_back(std::move(name));
    }
    // Directory iteration has no set order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace eng
