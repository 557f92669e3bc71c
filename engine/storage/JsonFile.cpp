/*
 * Keeps one JSON object per file and recovers when that file is damaged. Read passes an oversized
 * or unparsable file to SetAside, which renames it and tries to put the good copy in its place.
 * WriteMember reads the object, changes one member and writes it back, and the status of its read
 * decides whether Write refreshes the good copy first. The two member calls hold one process-wide
 * mutex; Read, Write and Remove take no lock themselves.
 */
#include "engine/storage/JsonFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonParser.h"

namespace eng {

namespace {

// "<name>.corrupt-20240305-235958", with a counter when that is taken.
std::filesystem::path AsideName(const std::filesystem::path& path) {
    DateTime now = Services::Device().LocalNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    std::filesystem::path base = path;
    base += ".corrupt-";
    base += stamp;
    std::filesystem::path candidate = base;
    std::error_code ec;
    // The first clash gives the suffix "-2", the next "-3"; each try starts again from base so
    // that suffixes do not pile up. A failing exists check returns false and ends the loop as
    // well.
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) {
        candidate = base;
        candidate += "-";
        candidate += std::to_string(n);
    }
    return candidate;
}

// Read-modify-write of a file is one step for every writer in the process.
std::mutex& FileMutex() {
    // One mutex serves all paths and is not recursive: code that holds it must call Read and
    // Write, not ReadMember or WriteMember, or it deadlocks.
    static std::mutex mutex;
    return mutex;
}

}  // namespace

std::string JsonFile::Text(const Json& value, int indent) {
    // The library's default handler throws on invalid UTF-8, hence the explicit one. A negative
    // indent gives a single line.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

JsonFile::Status JsonFile::Read(const std::filesystem::path& path, Json& out) {
    std::string text, error;
    std::error_code ec;
    // A failed size query, as for an absent file, falls through to AtomicFile::Read, which tells
    // missing from unreadable. A file of exactly 16777216 bytes is still accepted.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxFileBytes)
        return SetAside(path, "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB", out);
    switch (AtomicFile::Read(path, text, error)) {
        case AtomicFile::ReadResult::Missing:
            return Status::Missing;
        case AtomicFile::ReadResult::Failed:
            Log::Error("Cannot read " + path.string() + ": " + error);
            return Status::Unreadable;
        case AtomicFile::ReadResult::Ok:
            break;
    }
    // A failed parse can leave some members in its output, so it goes to a local and `out` never
    // receives a fragment.
    Json parsed;
    if (JsonParser::ParseObject(text, parsed, error)) {
        out = std::move(parsed);
        return Status::Loaded;
    }
    return SetAside(path, error, out);
}

std::filesystem::path JsonFile::GoodCopyOf(const std::filesystem::path& path) {
    std::filesystem::path copy = path;
    copy += kGoodCopySuffix;
    return copy;
}

namespace {

// The last good copy of `path` when there is one that reads whole.
std::optional<std::pair<Json, std::string>> ReadGoodCopy(const std::filesystem::path& path) {
    const std::filesystem::path copy = JsonFile::GoodCopyOf(path);
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(copy, ec); ec || size > JsonFile::kMaxFileBytes)
        return std::nullopt;
    std::string text, error;
    if (AtomicFile::Read(copy, text, error) != AtomicFile::ReadResult::Ok) return std::nullopt;
    Json parsed;
    if (!JsonParser::ParseObject(text, parsed, error)) return std::nullopt;
    // Both forms are returned: the text is written back unchanged, and the parsed object goes to
    // the caller without a second parse.
    return std::pair{std::move(parsed), std::move(text)};
}

}  // namespace

JsonFile::Status JsonFile::SetAside(const std::filesystem::path& path, const std::string& reason, Json& out) {
    std::filesystem::path aside = AsideName(path);
    // The rename must come before the restore, which writes to the same path and would replace the
    // damaged content. When it fails, Unreadable makes WriteMember leave the file alone.
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        Log::Error("The file " + path.string() + " is damaged (" + reason +
                   ") and cannot be moved aside: " + std::strerror(errno));
        return Status::Unreadable;
    }
    const std::string damaged =
        "The file " + path.string() + " is damaged (" + reason + "); kept as " + aside.filename().string();
    auto good = ReadGoodCopy(path);
    std::string error;
    // The copy counts as loaded only once it is back under the file's own name. If that write
    // fails, `out` is untouched and the result is Missing.
    if (good && AtomicFile::Write(path, good->second, error)) {
        Log::Error(damaged + ", its last good copy " + GoodCopyOf(path).filename().string() +
                   " is loaded in its place");
        out = std::move(good->first);
        return Status::Loaded;
    }
    if (good) Log::Error("The last good copy of " + path.string() + " cannot be put back: " + error);
    Log::Error(damaged + ", its values read as defaults");
    return Status::Missing;
}

bool JsonFile::Remove(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::error_code copyError;
    // Tried even when the first removal failed. A copy left behind could bring old values back,
    // since SetAside would restore it if a later file at this path were damaged. The first error
    // is the one reported.
    std::filesystem::remove(GoodCopyOf(path), copyError);
    if (!ec) ec = copyError;
    if (ec) error = ec.message();
    return !ec;
}

std::optional<Json> JsonFile::ReadMember(const std::filesystem::path& path, std::string_view key) {
    std::lock_guard lock(FileMutex());
    Json document;
    if (Read(path, document) != Status::Loaded) return std::nullopt;
    auto it = document.find(key);
    if (it == document.end()) return std::nullopt;
    return std::move(*it);
}

bool JsonFile::WriteMember(const std::filesystem::path& path, std::string_view key, Json value,
                           std::string& error) {
    std::lock_guard lock(FileMutex());
    // Read leaves this empty object untouched on Missing, so the first write creates a file with
    // just the one member.
    Json document = Json::object();
    const Status read = Read(path, document);
    if (read == Status::Unreadable) {
        error = "the file cannot be read, so it is left as it is";
        return false;
    }
    document[std::string(key)] = std::move(value);
    // After Missing there is no good file to copy, so false keeps an older good copy from being
    // replaced.
    return Write(path, document, error, read == Status::Loaded);
}

bool JsonFile::Write(const std::filesystem::path& path, const Json& object, std::string& error,
                     bool replacesGood) {
    // The copy has to be taken before the write below replaces the file's content.
    if (replacesGood) {
        std::string copyError;
        // The write goes on without it: the file itself matters more than its copy.
        if (!AtomicFile::KeepCopy(path, GoodCopyOf(path), copyError))
            Log::Warning("No last good copy of " + path.string() + " kept: " + copyError);
    }
    return AtomicFile::Write(path, Text(object), error);
}

}  // namespace eng
