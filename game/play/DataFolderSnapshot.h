// The saved state as files hold it: every JSON object file of the data
// folder, by its path inside the folder. Two snapshots tell which saved keys
// a run changed (the play report lists them).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

class DataFolderSnapshot {
public:
    // Of the folder the storage module writes to; an unreadable or non-JSON
    // file is kept by its bytes, as one key named "*". The store's last good
    // copies are left out.
    static DataFolderSnapshot Take();
    static DataFolderSnapshot Of(const std::string& folder);
    // One file's bytes as a snapshot holds them: its object, read with the
    // save store's parser and limits, or {"*": bytes}.
    static eng::Json Read(const std::string& bytes);

    // Keys added, changed or removed, sorted: "key" for the save store's
    // default file, "file:key" for the others.
    static std::vector<std::string> ChangedKeys(const DataFolderSnapshot& before,
                                                const DataFolderSnapshot& after);

    std::map<std::string, eng::Json> files;
};
