/*
 * Keeps small values by key as members of one JSON file in the data folder. Getters fetch the raw
 * value with ReadValue and let Stored check its type; setters turn theirs into Json for
 * WriteValue. Those two are virtual, so a subclass can change where values live and keep the same
 * checks. Nothing is cached here: both go back to JsonFile on each call.
 */
#include "engine/storage/Preferences.h"

#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Serialize.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonFile.h"

namespace eng {

bool Preferences::HasKey(std::string_view key) {
    // True for a value of any type, so a getter can still return its default for a key that
    // exists.
    return ReadValue(key).has_value();
}

namespace {

// The stored value as T, or the default with a log line when it is of another
// type or out of T's range.
template <class T>
T Stored(const std::optional<Json>& stored, std::string_view key, T defaultValue, const char* what) {
    if (!stored) return defaultValue;
    SerialContext ctx;
    T value = defaultValue;
    const bool fits =
        (!std::is_integral_v<T> || stored->is_number_integer()) && JsonCodec<T>::Read(*stored, value, ctx);
    if (fits) return value;
    Log::Error("Preference \"" + std::string(key) + "\" holds " + JsonSummary(*stored) + ", not " + what +
               " the game can use; the default is used");
    return defaultValue;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    return Stored<int>(ReadValue(key), key, defaultValue, "an integer");
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Stored<float>(ReadValue(key), key, defaultValue, "a number");
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Stored<std::string>(ReadValue(key), key, std::string(defaultValue), "a text");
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
    // No path reads like an absent key, so the getters return their defaults.
    if (!path) return std::nullopt;
    return JsonFile::ReadMember(*path, key);
}

bool Preferences::WriteValue(std::string_view key, Json value) {
    auto path = DataFolder::Resolve(DataFile(kFileName));
    // This text is logged when there is no path, as WriteMember is then not called to set its own.
    std::string error = "no data folder";
    if (path && JsonFile::WriteMember(*path, key, std::move(value), error)) return true;
    Log::Error("Preference \"" + std::string(key) + "\" not written: " + error);
    return false;
}

}  // namespace eng
