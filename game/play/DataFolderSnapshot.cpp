/*
 * Turns a folder into a map from relative path to parsed JSON, then compares two such maps key by
 * key. Take and Of fill the map through Read, which always yields an object, so ChangedKeys can
 * iterate keys without caring whether a file was valid JSON. The comparison covers top-level keys
 * only: a change deep inside a value reports the key that holds it.
 */
#include "game/play/DataFolderSnapshot.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonFile.h"
#include "engine/storage/JsonParser.h"
#include "engine/storage/SaveStore.h"

DataFolderSnapshot DataFolderSnapshot::Take() {
    return Of(eng::DataFolder::Path());
}

DataFolderSnapshot DataFolderSnapshot::Of(const std::string& folder) {
    DataFolderSnapshot snap;
    std::error_code ec;
    // A missing folder gives an empty snapshot rather than an error, so comparing it with a later
    // one reports every key as added.
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return snap;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string relative = std::filesystem::relative(it->path(), folder, ec).generic_string();
        if (ec) continue;
        // The store's own copies of its last good files say nothing new.
        if (relative.ends_with(eng::JsonFile::kGoodCopySuffix)) continue;
        std::error_code sizeError;
        // The size is checked before the file is opened, so an oversized file is left out without
        // being loaded into memory.
        if (std::filesystem::file_size(it->path(), sizeError) > eng::JsonFile::kMaxFileBytes || sizeError)
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        snap.files[relative] = Read(bytes.str());
    }
    return snap;
}

eng::Json DataFolderSnapshot::Read(const std::string& bytes) {
    // The loader's own parser and limits: nesting past them is refused, not
    // followed (a million levels deep was a crash here, in the parse and in
    // the comparison after it).
    eng::Json parsed;
    std::string error;
    if (bytes.size() <= eng::JsonFile::kMaxFileBytes && eng::JsonParser::ParseObject(bytes, parsed, error))
        return parsed;
    return eng::Json{{"*", bytes}};
}

std::vector<std::string> DataFolderSnapshot::ChangedKeys(const DataFolderSnapshot& before,
                                                         const DataFolderSnapshot& after) {
    // Stands in for a file absent from one side, so each key of an added or removed file counts as
    // changed. Being static, it can be bound by reference below without copying any JSON.
    static const eng::Json kEmpty = eng::Json::object();
    std::set<std::string> names;
    for (const auto& [name, _] : before.files) names.insert(name);
    for (const auto& [name, _] : after.files) names.insert(name);
    std::vector<std::string> out;
    for (const std::string& name : names) {
        auto b = before.files.find(name);
        auto a = after.files.find(name);
        const eng::Json& was = b == before.files.end() ? kEmpty : b->second;
        const eng::Json& now = a == after.files.end() ? kEmpty : a->second;
        std::set<std::string> keys;
        for (auto it = was.begin(); it != was.end(); ++it) keys.insert(it.key());
        for (auto it = now.begin(); it != now.end(); ++it) keys.insert(it.key());
        for (const std::string& key : keys) {
            auto w = was.find(key);
            auto n = now.find(key);
            // Same means absent on both sides, or present on both with equal values; the first
            // test keeps the dereferences away from end iterators.
            const bool same = (w == was.end()) == (n == now.end()) && (w == was.end() || *w == *n);
            if (same) continue;
            out.push_back(name == eng::SaveStore::kDefaultFile ? key : name + ":" + key);
        }
    }
    return out;
}
