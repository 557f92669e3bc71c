// Text forms the game's logs, labels and keys rely on, independent of locale:
// decimal integers, floats in the shortest form that reads back exactly with
// '.', bools as "True"/"False", enumerators by name; and composite formats
// with numbered holes: Format("{0} [Lv.{1}]", name, level), "{0:D2}" pads an
// integer to at least two digits.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Enum.h"

namespace eng {

template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (value != value) return "NaN";
        if (value == std::numeric_limits<T>::infinity()) return "Infinity";
        if (value == -std::numeric_limits<T>::infinity()) return "-Infinity";
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
        return std::string(buf, end);
    } else if constexpr (ReflectedEnum<T>) {
        return EnumName(value);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else {
        return std::string(value);
    }
}

namespace detail {
// `option` is what follows ':' in a hole ("D2"), empty when none.
using HoleWriter = std::string (*)(const void* value, std::string_view option);

template <class T>
std::string WriteHole(const void* value, std::string_view option) {
    const T& v = *static_cast<const T*>(value);
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (!option.empty() && (option[0] == 'D' || option[0] == 'd')) {
            int width = 0;
            std::from_chars(option.data() + 1, option.data() + option.size(), width);
            std::string digits =
                std::to_string(v < 0 ? -static_cast<long long>(v) : static_cast<long long>(v));
            if (static_cast<int>(digits.size()) < width)
                digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
            return v < 0 ? "-" + digits : digits;
        }
    }
    return ToText(v);
}

std::string FormatHoles(std::string_view format, const std::vector<std::pair<const void*, HoleWriter>>& args);
}  // namespace detail

// A hole whose number has no argument is left as written; "{{" and "}}" give braces.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    std::vector<std::pair<const void*, detail::HoleWriter>> holes{
        {static_cast<const void*>(&args), &detail::WriteHole<Args>}...};
    return detail::FormatHoles(format, holes);
}

}  // namespace eng
