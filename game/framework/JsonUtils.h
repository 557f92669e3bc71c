// The JSON copy of an object in the persistent data folder: overlay an
// existing object from it, or write the whole object to it.
#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/GeneralJson.h"

namespace Orvik::Utilities {

class JsonUtils {
public:
    // False when the file is not valid JSON; the members read before the fault stay set.
    template <class T>
    static bool LoadFromPersistentData(T& object, const std::string& fileName) {
        std::string path = eng::Files::PathOf(fileName);
        eng::Log::Info("LoadFromPersistentData: Load file \"" + path + "\"");
        if (!eng::Files::Exists(fileName)) {
            eng::Log::Info("LoadFromPersistentData: File not found ");
            return true;
        }
        auto text = eng::Files::ReadText(fileName);
        if (!text) return false;
        eng::Log::Info("LoadFromPersistentData: File content: " + *text);
        std::string error;
        if (!eng::GeneralJson::Populate(*text, object, &error)) {
            eng::Log::Error("LoadFromPersistentData: " + fileName + " is not valid JSON: " + error);
            return false;
        }
        return true;
    }

    template <class T>
    static bool SaveToPersistentData(const T& object, const std::string& fileName) {
        std::string path = eng::Files::PathOf(fileName);
        eng::Log::Info("SaveToPersistentData: Save to file \"" + path + "\"");
        std::string text = eng::GeneralJson::Write(object);
        eng::Log::Info("SaveToPersistentData: File content: " + text);
        return eng::Files::WriteText(fileName, text);
    }
};

}  // namespace Orvik::Utilities
