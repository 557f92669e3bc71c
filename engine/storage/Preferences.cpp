#include "engine/storage/Preferences.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonFile.h"

namespace eng {

bool Preferences::HasKey(std::string_view key) {
    return ReadValue(key).has_value();
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    auto v = ReadValue(key);
    if (!v || !v->is_number_integer()) return defaultValue;
    if (v->is_number_unsigned()) {
        auto u = v->get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u)
                                                                           : defaultValue;
    }
    auto i = v->get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(i);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    auto v = ReadValue(key);
    return v && v->is_number() ? v->get<float>() : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    auto v = ReadValue(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

bool Preferences::SetInt(std::string_view key, int value) {
    return WriteValue(key, value);
}

bool Preferences::SetFloat(std::string_view key, float value) {
    return WriteValue(key, value);
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    return WriteValue(key, std::string(value));
}

std::optional<Json> Preferences::ReadValue(std::string_view key) {
    auto path = DataFolder::Resolve(DataFile(kFileName));
    if (!path) return std::nullopt;
    return JsonFile::ReadMember(*path, key);
}

bool Preferences::WriteValue(std::string_view key, Json value) {
    auto path = DataFolder::Resolve(DataFile(kFileName));
    std::string error = "no data folder";
    if (path && JsonFile::WriteMember(*path, key, std::move(value), error)) return true;
    Log::Error("Preference \"" + std::string(key) + "\" not written: " + error);
    return false;
}

}  // namespace eng
