// One JSON object kept in one file: the form of the save store's files, the
// preferences and the desktop notification list. A damaged file, or one larger
// than kMaxFileBytes, is moved aside with a ".corrupt-<time>" suffix and
// logged. Its last good copy ("<name>.bak", kept by writes that replace a good
// file) then takes its place, so a damaged file costs at most the changes of
// its last write; without one it reads as absent, so the game keeps running
// on defaults and the next write starts afresh.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"

namespace eng {

class JsonFile {
public:
    // Far above any save or preference file the game writes; a larger one is
    // taken as damaged rather than read and parsed at every start.
    static constexpr size_t kMaxFileBytes = 16u << 20;
    static constexpr const char* kGoodCopySuffix = ".bak";

    enum class Status {
        Loaded,      // `out` holds the file's object
        Missing,     // no file, or a damaged one that was moved aside
        Unreadable,  // the file is there but could not be read or moved aside: do not overwrite it
    };

    static Status Read(const std::filesystem::path& path, Json& out);
    // Replaces the file atomically; false with `error` set on failure.
    // `replacesGood` says the file there now was read whole: it is kept as
    // the last good copy first.
    static bool Write(const std::filesystem::path& path, const Json& object, std::string& error,
                      bool replacesGood = false);
    static std::filesystem::path GoodCopyOf(const std::filesystem::path& path);
    // Removes the file and its last good copy; false with `error` set when one stays.
    static bool Remove(const std::filesystem::path& path, std::string& error);

    // One member of the file's object; nothing when the member or the file is absent.
    static std::optional<Json> ReadMember(const std::filesystem::path& path, std::string_view key);
    // Sets one member and rewrites the file; refuses a file it cannot read, as
    // writing it would drop its other members. Safe from several threads.
    static bool WriteMember(const std::filesystem::path& path, std::string_view key, Json value,
                            std::string& error);

    // The object's text as the files hold it; invalid UTF-8 in texts is replaced, never thrown.
    static std::string Text(const Json& value, int indent = 2);

private:
    // Moves a damaged file aside and logs `reason`; puts the last good copy
    // in its place when there is one (`out` then holds it).
    static Status SetAside(const std::filesystem::path& path, const std::string& reason, Json& out);
};

}  // namespace eng
