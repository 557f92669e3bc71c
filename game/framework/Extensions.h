// Small shared helpers on texts and lists: lenient number parsing, a hash that
// is the same on every run and platform, and duplicate detection. Stateless;
// called by the data loader, the skills and the panels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"

namespace eng {
class NavMeshAgent;
}

class Extensions {
public:
    // Decimal, surrounding white space allowed; `errVal` for anything else.
    static int32_t ToInt(std::string_view text, int32_t errVal);
    static int64_t ToLong(std::string_view text, int64_t errVal);
    // `text` with every `placeholder` in it replaced by `value`, left to right;
    // a placeholder that the value brings in is not replaced again.
    static std::string ReplaceAll(std::string text, std::string_view placeholder, std::string_view value);
    // Replaces every listener added in code by `callback`; listeners joined in
    // scene data stay.
    template <class... Args>
    static void SetListener(eng::Event<Args...>& event,
                            std::type_identity_t<std::function<void(Args...)>> callback) {
        event.RemoveAllListeners();
        event.AddListener(std::move(callback));
    }
    // The last corner of the agent's path toward destination (partial paths
    // count), else of a path to the mesh point nearest it within twice the
    // agent's speed, else the agent's own position.
    static glm::vec3 NearestValidDestination(eng::NavMeshAgent* agent, const glm::vec3& destination);
    // Drops the agent's path and stops it dead.
    static void ResetMovement(eng::NavMeshAgent* agent);
    // h = 23, then h = h * 31 + c over the text's UTF-16 code units, wrapping.
    static int32_t GetStableHashCode(std::string_view text);

    // The keys two or more elements share, each once, in first-seen order.
    template <class T, class KeyOf>
    static auto FindDuplicates(const std::vector<T>& list, KeyOf keySelector) {
        using Key = std::decay_t<decltype(keySelector(list.front()))>;
        std::vector<Key> seen;
        std::vector<Key> duplicates;
        for (const T& item : list) {
            Key key = keySelector(item);
            if (std::find(seen.begin(), seen.end(), key) == seen.end()) {
                seen.push_back(key);
            } else if (std::find(duplicates.begin(), duplicates.end(), key) == duplicates.end()) {
                duplicates.push_back(key);
            }
        }
        // Kept in the order of each key's first occurrence, not of its second.
        std::vector<Key> ordered;
        for (const Key& key : seen)
            if (std::find(duplicates.begin(), duplicates.end(), key) != duplicates.end())
                ordered.push_back(key);
        return ordered;
    }

    template <class T>
    static bool HasDuplicates(const std::vector<T>& list) {
        std::vector<T> distinct;
        for (const T& item : list)
            if (std::find(distinct.begin(), distinct.end(), item) == distinct.end()) distinct.push_back(item);
        return distinct.size() != list.size();
    }
};
