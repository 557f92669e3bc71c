/*
 * Serves single keys out of whole JSON files, keeping a parsed copy of each file it uses. Reads
 * and writes resolve the name, take the one shared lock and ask Document for the copy, which is
 * parsed again when its stamp no longer matches the disk. Outside a batch a write reaches the disk
 * before the copy; inside one it changes the copy alone and notes the file in held, which
 * WriteHeld works through when the last batch ends. Document and WriteHeld take no lock
 * themselves, and the mutex is not recursive, so their callers must hold it.
 */
#include "engine/storage/SaveStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonFile.h"

namespace eng {

namespace {

// One lock for every store, so two stores on one file never interleave a
// read-modify-write.
std::mutex& StoreMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

// A missing file gives a stamp with present false, which equals another such stamp, so its empty
// copy stays valid until the file appears. Other stat failures give nothing.
std::optional<SaveStore::Stamp> SaveStore::StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return Stamp{};
        return std::nullopt;
    }
    Stamp stamp;
    stamp.device = static_cast<unsigned long long>(st.st_dev);
    stamp.inode = static_cast<unsigned long long>(st.st_ino);
    stamp.size = static_cast<unsigned long long>(st.st_size);
    stamp.modifiedSeconds = static_cast<long long>(st.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<long long>(st.st_mtim.tv_nsec);
    stamp.present = true;
    return stamp;
}

const Json* SaveStore::Document(const std::string& path) {
    // The insert succeeds only for a path new to this store, so leftovers are looked for once per
    // file.
    if (swept.insert(path).second) {
        int removed = AtomicFile::RemoveLeftovers(path);
        if (removed > 0)
            Log::Info("Removed " + std::to_string(removed) +
                      " temporary file(s) left by an unfinished save of " +
                      std::filesystem::path(path).filename().string());
    }
    std::optional<Stamp> stamp = StampOf(path);
    if (!stamp) {
        copies.erase(path);
        Json ignored;
        JsonFile::Read(path, ignored);  // logs why it cannot be read
        return nullptr;
    }
    if (auto it = copies.find(path); it != copies.end() && it->second.stamp == *stamp)
        return &it->second.document;
    Copy copy;
    switch (JsonFile::Read(path, copy.document)) {
        case JsonFile::Status::Loaded:
            // This stamp was taken before the read, so a file replaced in between fails the next
            // comparison and is parsed again.
            copy.stamp = *stamp;
            break;
        case JsonFile::Status::Missing:
            // Absent, or damaged and moved aside: either way there is no file now.
            copy.document = Json::object();
            // The stamp is taken anew because the earlier one may describe the file that was just
            // moved aside.
            copy.stamp = StampOf(path).value_or(Stamp{});
            break;
        case JsonFile::Status::Unreadable:
            copies.erase(path);
            return nullptr;
    }
    auto& slot = copies[path];
    slot = std::move(copy);
    return &slot.document;
}

bool SaveStore::WriteValue(std::string_view fileName, std::string_view key, Json value) {
    std::string failed = "Save of \"" + std::string(key) + "\" to " + std::string(fileName) + " failed: ";
    auto path = DataFolder::Resolve(DataFile(fileName));
    if (!path) {
        Log::Error(failed + "no such place in the data folder");
        return false;
    }
    std::lock_guard lock(StoreMutex());
    const std::string file = path->string();
    const Json* current = Document(file);
    if (current == nullptr) {
        Log::Error(failed + "the file cannot be read, so it is left as it is");
        return false;
    }
    if (batches > 0) {
        // Document has just ensured this copy exists. Its stamp stays as it was, still matching
        // the disk, so loads in the batch find the new value.
        copies[file].document[std::string(key)] = std::move(value);
        held.insert(file);
        return true;
    }
    Json document = *current;
    document[std::string(key)] = std::move(value);
    std::string error;
    if (!JsonFile::Write(*path, document, error, copies[file].stamp.present)) {
        // What is on the disk now depends on the step that failed: read it again next time.
        copies.erase(file);
        Log::Error(failed + error);
        return false;
    }
    Copy& copy = copies[file];
    copy.document = std::move(document);
    // Writing changes the file's stamp; without a new one the next call would parse the store's
    // own save again.
    copy.stamp = StampOf(file).value_or(Stamp{});
    return true;
}

std::optional<Json> SaveStore::ReadValue(std::string_view fileName, std::string_view key) {
    auto path = DataFolder::Resolve(DataFile(fileName));
    if (!path) return std::nullopt;
    std::lock_guard lock(StoreMutex());
    const Json* document = Document(path->string());
    if (document == nullptr) return std::nullopt;
    auto it = document->find(key);
    if (it == document->end()) return std::nullopt;
    // A copy is returned because the document may change once the lock is released. A stored JSON
    // null also counts as found.
    return *it;
}

bool SaveStore::DeleteFile(std::string_view fileName) {
    auto path = DataFolder::Resolve(DataFile(fileName));
    if (!path) return false;
    std::lock_guard lock(StoreMutex());
    copies.erase(path->string());
    // An open batch forgets the file too, so its end writes it again only if a later save adds it.
    held.erase(path->string());
    // Its last good copy goes too, or a damaged file made later would bring the old one back.
    std::string error;
    if (!JsonFile::Remove(*path, error)) {
        Log::Error("Cannot delete the save file " + std::string(fileName) + ": " + error);
        return false;
    }
    return true;
}

bool SaveStore::WriteHeld() {
    bool ok = true;
    for (const std::string& file : held) {
        auto it = copies.find(file);
        // The copy may be gone since the save, as when Document found the file unreadable.
        if (it == copies.end()) continue;
        std::string error;
        if (!JsonFile::Write(file, it->second.document, error, it->second.stamp.present)) {
            // The values that failed are dropped, so later loads show what the disk holds, and the
            // loop goes on to the other files.
            copies.erase(it);
            Log::Error("Save to " + std::filesystem::path(file).filename().string() + " failed: " + error);
            ok = false;
            continue;
        }
        it->second.stamp = StampOf(file).value_or(Stamp{});
    }
    held.clear();
    return ok;
}

SaveStore::Batch::Batch(SaveStore& store) : store(store) {
    std::lock_guard lock(StoreMutex());
    ++store.batches;
}

SaveStore::Batch::~Batch() {
    Commit();
}

bool SaveStore::Batch::Commit() {
    if (!open) return true;
    // Cleared first, so the destructor after an explicit Commit does not count down twice.
    open = false;
    std::lock_guard lock(StoreMutex());
    // With two nested batches the count is 2: the inner Commit lowers it to 1 and writes nothing,
    // the outer lowers it to 0 and writes.
    if (--store.batches > 0) return true;
    return store.WriteHeld();
}

}  // namespace eng
