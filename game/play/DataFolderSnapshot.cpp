#include "game/play/DataFolderSnapshot.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonFile.h"
#include "engine/storage/SaveStore.h"

DataFolderSnapshot DataFolderSnapshot::Take() {
    return Of(eng::DataFolder::Path());
}

DataFolderSnapshot DataFolderSnapshot::Of(const std::string& folder) {
    DataFolderSnapshot snap;
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return snap;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string relative = std::filesystem::relative(it->path(), folder, ec).generic_string();
        if (ec) continue;
        // The store's own copies of its last good files say nothing new.
        if (relative.ends_with(eng::JsonFile::kGoodCopySuffix)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (bytes.str().size() > eng::JsonFile::kMaxFileBytes) continue;
        eng::Json parsed = eng::Json::parse(bytes.str(), nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) parsed = eng::Json{{"*", bytes.str()}};
        snap.files[relative] = std::move(parsed);
    }
    return snap;
}

std::vector<std::string> DataFolderSnapshot::ChangedKeys(const DataFolderSnapshot& before,
                                                         const DataFolderSnapshot& after) {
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
            const bool same = (w == was.end()) == (n == now.end()) && (w == was.end() || *w == *n);
            if (same) continue;
            out.push_back(name == eng::SaveStore::kDefaultFile ? key : name + ":" + key);
        }
    }
    return out;
}
