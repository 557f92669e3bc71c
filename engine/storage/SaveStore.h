// The key-value save store: typed values under a key, in the store's default
// file or in a file of the caller's naming, all in the persistent data
// folder. Every save is written at once, on the calling thread, atomically.
// Each file is read and parsed once and its parsed copy kept (and updated by
// the store's own saves); it is read again only when something else has
// replaced or changed it. The first use of a file also removes temporary
// files that a process killed during a save left beside it. A file larger
// than JsonFile::kMaxFileBytes is refused and kept aside as a damaged one.
// The game's save facade and a few owners of their own keys call it through
// StorageServices::Saves().
//
// Values are stored in their JSON form (Serialize.h): numbers, texts,
// enumerations by enumerator name, date-times to the tick, records by their
// `Visit` fields, lists and maps of those. One JSON object per file.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Serialize.h"

namespace eng {

class SaveStore {
public:
    static constexpr const char* kDefaultFile = "SaveFile.json";

    virtual ~SaveStore() = default;

    // False (and logged) when the value could not be written. The file then
    // keeps its previous content, with one exception: when only the final
    // flush of the folder failed, the new content has already replaced the
    // old one (and later loads read it) but may not survive a power loss.
    template <class T>
    bool Save(std::string_view key, const T& value, std::string_view fileName = kDefaultFile) {
        if constexpr (std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::string>) {
            return Save(key, std::string(std::string_view(value)), fileName);
        } else {
            static_assert(!std::is_enum_v<T> || ReflectedEnum<T>, "declare the enumeration with ENG_ENUM");
            SerialContext ctx;
            return WriteValue(fileName, key, JsonCodec<T>::Write(value, ctx));
        }
    }

    // The stored value, or `defaultValue` when the key or the file is absent
    // or holds a value of another type (logged). A record starts from the
    // default, so fields missing from the file keep the default's values.
    template <class T>
    T Load(std::string_view key, T defaultValue, std::string_view fileName = kDefaultFile) {
        static_assert(!std::is_enum_v<T> || ReflectedEnum<T>, "declare the enumeration with ENG_ENUM");
        std::optional<Json> stored = ReadValue(fileName, key);
        if (!stored) return defaultValue;
        SerialContext ctx;
        ctx.where = "Save key \"" + std::string(key) + "\" in " + std::string(fileName);
        T value = defaultValue;
        if (!JsonCodec<T>::Read(*stored, value, ctx)) {
            Log::Error(ctx.where + " holds a value of another type; the default is used");
            return defaultValue;
        }
        return value;
    }
    std::string Load(std::string_view key, const char* defaultValue,
                     std::string_view fileName = kDefaultFile) {
        return Load(key, std::string(defaultValue), fileName);
    }

    bool Exists(std::string_view key, std::string_view fileName = kDefaultFile) {
        return ReadValue(fileName, key).has_value();
    }

    // Removes the whole file; true when it is gone (or was never there).
    virtual bool DeleteFile(std::string_view fileName);

    // While one is alive, saves update the store's copies at once (loads see
    // them) and reach the files when the outermost batch ends, each changed
    // file written once: a group of saves made together (the quit's) costs
    // one write and one flush per file instead of one per key. A save inside
    // a batch reports true; a failure shows when the batch commits.
    class Batch {
    public:
        explicit Batch(SaveStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Ends this batch early; when it is the outermost, writes what is
        // held. False (and logged) when a file could not be written.
        bool Commit();

    private:
        SaveStore& store;
        bool open = true;
    };

protected:
    // The JSON form of one key. This store keeps them in files of the data
    // folder; a test may put in a store of its own.
    virtual bool WriteValue(std::string_view fileName, std::string_view key, Json value);
    virtual std::optional<Json> ReadValue(std::string_view fileName, std::string_view key);

private:
    // What the file was when its copy was taken: a change of any of these
    // means someone else wrote it. A missing file has no stamp.
    struct Stamp {
        unsigned long long device = 0, inode = 0, size = 0;
        long long modifiedSeconds = 0, modifiedNanoseconds = 0;
        bool present = false;
        bool operator==(const Stamp&) const = default;
    };
    struct Copy {
        Stamp stamp;
        Json document;  // the file's object, empty when the file is missing
    };
    static std::optional<Stamp> StampOf(const std::string& path);
    // The parsed copy of the file, read when there is none or the file
    // changed; null when the file cannot be read (it must not be overwritten).
    const Json* Document(const std::string& path);

    std::map<std::string, Copy> copies;  // by full path
    std::set<std::string> swept;         // files whose leftover temporary files were removed
    int batches = 0;
    std::set<std::string> held;  // files whose copies changed inside a batch
    bool WriteHeld();
};

}  // namespace eng
