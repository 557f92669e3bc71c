// Whole-file reads, and whole-file replacement that never leaves a torn file: the bytes go to a
// temporary file in the same folder, are flushed to the disk, and the
// temporary file is renamed over the old one. A crash or power loss at any
// moment leaves either the old or the new content. The save store, the
// preferences, Files and the desktop notification list write through here.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class AtomicFile {
public:
    // The points where a write can be made to fail, in the order they come.
    enum class Step {
        CreateTemporary,  // before the temporary file is made
        WriteTemporary,   // half of the bytes are in the temporary file
        SyncTemporary,    // all bytes written, before they are flushed
        Rename,           // flushed, before the rename over the old file
        SyncFolder,       // renamed, before the folder entry is flushed
    };

    // False with `error` set when the file could not be replaced; the old
    // content is then untouched, except after a failed folder flush
    // (Step::SyncFolder), when the new content is already in place but may
    // not survive a power loss.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);

    enum class ReadResult { Ok, Missing, Failed };
    // The whole file into `out`; `error` set when it fails.
    static ReadResult Read(const std::filesystem::path& path, std::string& out, std::string& error);

    // Makes `copy` hold what `path` holds now, replacing it atomically: a
    // second link to the same bytes where the file system has links, else a
    // copy. False with `error` set when it could not be made.
    static bool KeepCopy(const std::filesystem::path& path, const std::filesystem::path& copy,
                         std::string& error);

    static bool IsTemporaryName(std::string_view fileName);
    // Removes the temporary files that unfinished writes of `path` left in its
    // folder (a process killed mid-write); the number removed. Call it only
    // while nothing writes that file.
    static int RemoveLeftovers(const std::filesystem::path& path);
    // The same for every file of `folder`; call it at start, before anything writes there.
    static int RemoveLeftoversIn(const std::filesystem::path& folder);

    // Fault injection for tests: called at each step; returning false fails
    // the write there as an I/O error would. Null removes it.
    using FaultHook = std::function<bool(Step)>;
    static void SetFaultHook(FaultHook hook);
};

}  // namespace eng
