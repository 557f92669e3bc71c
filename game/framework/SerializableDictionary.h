// A dictionary that the engine's serialiser can store: it keeps parallel key
// and value lists, refilled before it is written and rebuilt after it is read.
// Enumeration follows insertion order.
#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Serialize.h"

namespace Orvik::Utilities {

// The live data is the entries vector; keys and values are only transfer lists for the serialiser.
// A vector of pairs keeps insertion order and needs only equality from K, at the price of a linear
// search per lookup.
template <class K, class V>
class SerializableDictionary {
public:
    // Add, Remove and Clear leave both lists untouched, so they can be out of date until
    // OnBeforeSerialize refills them. Read the contents through the dictionary's methods instead.
    std::vector<K> keys;
    std::vector<V> values;

    SerializableDictionary() = default;
    // A duplicate key in the input makes Add throw, so no dictionary is constructed.
    explicit SerializableDictionary(const std::vector<std::pair<K, V>>& dictionary) {
        for (const auto& [k, v] : dictionary) {
            keys.push_back(k);
            values.push_back(v);
            Add(k, v);
        }
    }

    int Count() const { return static_cast<int>(entries.size()); }
    bool ContainsKey(const K& key) const { return Find(key) != entries.end(); }
    // Adding a key that is already there is refused with an exception, as the store never holds one twice.
    void Add(const K& key, const V& value) {
        if (ContainsKey(key))
            throw std::invalid_argument("An item with the same key has already been added.");
        entries.emplace_back(key, value);
    }
    bool Remove(const K& key) {
        auto it = Find(key);
        if (it == entries.end()) return false;
        // Erasing shifts the later entries down, which keeps their order but invalidates iterators
        // and references to them.
        entries.erase(it);
        return true;
    }
    // When the key is missing, out keeps its former value.
    bool TryGetValue(const K& key, V& out) const {
        auto it = Find(key);
        if (it == entries.end()) return false;
        out = it->second;
        return true;
    }
    // Looking up a missing key inserts a default value, so use TryGetValue or ContainsKey for a
    // pure query. The returned reference can dangle after the next insertion, because the vector
    // may reallocate.
    V& operator[](const K& key) {
        auto it = Find(key);
        if (it != entries.end()) return it->second;
        entries.emplace_back(key, V{});
        return entries.back().second;
    }
    void Clear() { entries.clear(); }
    // Only const iterators are handed out, so a loop cannot change a key into a duplicate.
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    void OnBeforeSerialize() {
        // Without clearing, each further write would append the entries again.
        keys.clear();
        values.clear();
        for (const auto& [k, v] : entries) {
            keys.push_back(k);
            values.push_back(v);
        }
    }

    void OnAfterDeserialize() {
        entries.clear();
        if (keys.size() != values.size())
            eng::Log::Error("Tried to deserialize a SerializableDictionary, but the amount of keys (" +
                            std::to_string(keys.size()) + ") does not match the number of values (" +
                            std::to_string(values.size()) + ") which indicates that something went wrong");
        // Only complete pairs are restored: with 3 keys and 2 values, the first 2 pairs are used
        // and the third key is dropped.
        size_t n = std::min(keys.size(), values.size());
        for (size_t i = 0; i < n; ++i) {
            // Hand-edited data may list a key twice: the first one stays.
            if (ContainsKey(keys[i])) {
                eng::Log::Error("SerializableDictionary: the key " + KeyText(keys[i]) +
                                " is listed more than once; the first entry is kept");
                continue;
            }
            entries.emplace_back(keys[i], values[i]);
        }
    }

private:
    using Entries = std::vector<std::pair<K, V>>;
    typename Entries::const_iterator Find(const K& key) const {
        return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
    }
    typename Entries::iterator Find(const K& key) {
        return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
    }
    static std::string KeyText(const K& key) {
        // The check is made at compile time, so a key type without a stream operator still
        // compiles and gets the placeholder text.
        if constexpr (requires(std::ostream & os) { os << key; }) {
            std::ostringstream os;
            os << '"' << key << '"';
            return os.str();
        } else {
            return "(unprintable)";
        }
    }
    Entries entries;
};

}  // namespace Orvik::Utilities

// Stored as {"keys": [...], "values": [...]}.
template <class K, class V>
struct eng::JsonCodec<Orvik::Utilities::SerializableDictionary<K, V>> {
    using D = Orvik::Utilities::SerializableDictionary<K, V>;
    static bool Read(const Json& j, D& d, SerialContext& ctx) {
        if (!j.is_object()) return false;
        auto k = j.find("keys");
        auto v = j.find("values");
        // A missing list leaves an empty dictionary, as nothing was stored.
        if (k == j.end() || v == j.end() || k->is_null() || v->is_null()) {
            d.keys.clear();
            d.values.clear();
            d.Clear();
            return true;
        }
        // If either list fails to read, the entries keep their old contents, because they are
        // rebuilt only after both succeed.
        if (!JsonCodec<std::vector<K>>::Read(*k, d.keys, ctx) ||
            !JsonCodec<std::vector<V>>::Read(*v, d.values, ctx))
            return false;
        d.OnAfterDeserialize();
        return true;
    }
    static Json Write(const D& d, SerialContext& ctx) {
        // The cast lets a const dictionary refresh its transfer lists; its entries stay as they
        // are.
        D& m = const_cast<D&>(d);
        m.OnBeforeSerialize();
        return Json{{"keys", JsonCodec<std::vector<K>>::Write(m.keys, ctx)},
                    {"values", JsonCodec<std::vector<V>>::Write(m.values, ctx)}};
    }
};
