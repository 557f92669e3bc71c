// Names of enumerators both ways, for save keys, scene data and logs.
// Declare next to the enum: ENG_ENUM(ManagerStatus, Idle, Starting, Finished)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

struct EnumInfo {
    std::vector<std::pair<long long, std::string>> entries;

    std::string_view NameOf(long long value) const;
    std::optional<long long> ValueOf(std::string_view name) const;

    // `names` is the stringised enumerator list, "A, B, C".
    static EnumInfo Make(std::string_view names, const std::vector<long long>& values);
};

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E* e) {
    EnumInfoOf(e);
};

// The enumerator's name, or its number as text when it has none.
template <ReflectedEnum E>
std::string EnumName(E value) {
    const EnumInfo& info = EnumInfoOf(static_cast<E*>(nullptr));
    std::string_view name = info.NameOf(static_cast<long long>(value));
    return name.empty() ? std::to_string(static_cast<long long>(value)) : std::string(name);
}

template <ReflectedEnum E>
std::optional<E> EnumParse(std::string_view name) {
    auto v = EnumInfoOf(static_cast<E*>(nullptr)).ValueOf(name);
    if (!v) return std::nullopt;
    return static_cast<E>(*v);
}

template <ReflectedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> out;
    for (const auto& [v, n] : EnumInfoOf(static_cast<E*>(nullptr)).entries) out.push_back(static_cast<E>(v));
    return out;
}

}  // namespace eng

#define ENG_ENUM(E, ...)                                                             \
    [[maybe_unused]] inline const ::eng::EnumInfo& EnumInfoOf(E*) {                  \
        static const ::eng::EnumInfo info = ::eng::EnumInfo::Make(#__VA_ARGS__, [] { \
            using enum E;                                                            \
            std::vector<long long> v;                                                \
            for (E e : {__VA_ARGS__}) v.push_back(static_cast<long long>(e));        \
            return v;                                                                \
        }());                                                                        \
        return info;                                                                 \
    }
