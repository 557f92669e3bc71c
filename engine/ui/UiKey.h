// A running hash of the fields of UI components that can move or resize
// something, walked through each class's `Visit`. The UI lays out again only
// when the key of the whole tree differs from the one it last laid out.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

struct UiKey {
    uint64_t hash = 1469598103934665603ull;

    void Mix(uint64_t v) { hash ^= v + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); }
    template <class T>
    void Bits(const T& v) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof(T) < sizeof(bits) ? sizeof(T) : sizeof(bits));
        Mix(bits);
    }

    template <class T>
    void operator()(const char* name, const T& value) {
        // Colours and fill amounts change only how a graphic is drawn.
        if (std::string_view(name) == "color" || std::string_view(name) == "fillAmount") return;
        Add(value);
    }

    template <class T>
    void Add(const T& value) {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            Bits(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            Mix(std::hash<std::string>{}(value));
        } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                             std::is_same_v<T, glm::vec4>) {
            for (int i = 0; i < T::length(); ++i) Bits(value[i]);
        } else if constexpr (requires { value.Get(); }) {
            Bits(reinterpret_cast<uintptr_t>(value.Get()));
        } else if constexpr (requires {
                                 value.begin();
                                 value.size();
                             }) {
            Mix(value.size());
            for (const auto& item : value) Add(item);
        } else if constexpr (requires(T & t, UiKey & k) { t.Visit(k); }) {
            const_cast<T&>(value).Visit(*this);
        } else if constexpr (requires { value.get(); }) {
            Bits(reinterpret_cast<uintptr_t>(value.get()));
        }
    }
};

}  // namespace eng
