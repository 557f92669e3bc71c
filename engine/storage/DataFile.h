// A file of the persistent data folder named by the caller: a bare name, or a
// name inside one folder of it ({"shots", "a.png"}). Files, the save store and
// the preferences take these; DataFolder checks them before any use.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace eng {

struct DataFile {
    std::string directory;  // empty: the data folder itself
    std::string name;

    DataFile(const char* fileName) : name(fileName) {}             // NOLINT: a plain name reads as a file
    DataFile(std::string fileName) : name(std::move(fileName)) {}  // NOLINT
    DataFile(std::string_view fileName) : name(fileName) {}        // NOLINT
    DataFile(std::string folder, std::string fileName)
        : directory(std::move(folder)), name(std::move(fileName)) {}

    // "shots/a.png" or "a.png", for log lines.
    std::string Text() const { return directory.empty() ? name : directory + "/" + name; }
};

}  // namespace eng
