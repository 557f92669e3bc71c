/*
 * Finds enumerators by value or name with a linear scan in which the first match wins, over a
 * table that Make builds by pairing names and values by position.
 */
#include "engine/core/Enum.h"

namespace eng {

std::string_view EnumInfo::NameOf(long long value) const {
    for (const auto& [v, n] : entries)
        if (v == value) return n;
    // An empty view means no match; otherwise the view points into entries and must not outlive
    // them.
    return {};
}

std::optional<long long> EnumInfo::ValueOf(std::string_view name) const {
    for (const auto& [v, n] : entries)
        if (n == name) return v;
    return std::nullopt;
}

EnumInfo EnumInfo::Make(std::string_view names, const std::vector<long long>& values) {
    EnumInfo info;
    size_t i = 0;
    // Stops at the shorter of the two lists.
    while (!names.empty() && i < values.size()) {
        size_t comma = names.find(',');
        std::string_view item = names.substr(0, comma);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\n')) item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\n')) item.remove_suffix(1);
        info.entries.emplace_back(values[i++], std::string(item));
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
    }
    return info;
}

}  // namespace eng
