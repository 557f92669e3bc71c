// The platform's key-value preferences: integers (and floats and texts) by
// key in one file of the data folder, each change written at once and
// atomically, so the platform commits without a flush. Reached through
// StorageServices::Prefs(); skin unlocks, played time and consent use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"

namespace eng {

class Preferences {
public:
    static constexpr const char* kFileName = "Preferences.json";

    virtual ~Preferences() = default;

    bool HasKey(std::string_view key);
    // A key that holds another type reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // False (and logged) when the value could not be written.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

protected:
    // The stored JSON form of one key; this class keeps them in kFileName.
    virtual std::optional<Json> ReadValue(std::string_view key);
    virtual bool WriteValue(std::string_view key, Json value);
};

}  // namespace eng
