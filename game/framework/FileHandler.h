// Files of the persistent data folder for scenes and tools: text, JSON
// records and lists, and PNG pictures. Names are relative to the data folder
// and must stay inside it: an absolute name or one with ".." is refused and
// logged. The full-path calls (WriteFile, ReadFile) take what GetPath gives.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/storage/RecordJson.h"
#include "engine/ui/Sprite.h"

class FileHandler {
public:
    // Data folder + "/" + filename; "" when the name is refused.
    static std::string GetPath(const std::string& filename);
    // Creates or replaces the file; false (logged) when refused or not written.
    static bool WriteFile(const std::string& path, const std::string& content);
    // The whole file; "" when it does not exist or is refused.
    static std::string ReadFile(const std::string& path);
    // Writes directoryName/pictureName.png, making the folder when missing.
    static bool SavePicture(const eng::Texture* texture, const std::string& directoryName,
                            const std::string& pictureName);
    // A sprite over the whole picture, pivot at its centre, 100 pixels per
    // unit; null when the picture is missing or unreadable.
    static eng::Sprite* LoadPicture(const std::string& directoryName, const std::string& pictureName);

    // Empty text or "{}" gives the default record; so does text that is not a
    // record, with an error logged.
    template <class T>
    static T ReadFromJSON(const std::string& filename) {
        const std::string text = ReadFile(GetPath(filename));
        if (IsEmptyJson(text)) return T{};
        std::string error;
        if (auto record = eng::RecordJson::FromJson<T>(text, &error)) return *record;
        eng::Log::Error("FileHandler:ReadFromJSON: " + filename + " is not valid JSON: " + error);
        return T{};
    }

    // Empty text or "{}" gives an empty list; otherwise the "Items" of {"Items": [...]}.
    template <class T>
    static std::vector<T> ReadListFromJSON(const std::string& filename) {
        const std::string text = ReadFile(GetPath(filename));
        if (IsEmptyJson(text)) return {};
        std::string error;
        if (auto items = eng::RecordJson::ItemsFromJson<T>(text, &error)) return *items;
        eng::Log::Error("FileHandler:ReadListFromJSON: " + filename + " is not valid JSON: " + error);
        return {};
    }

    template <class T>
    static void SaveToJSON(const T& record, const std::string& filename) {
        WriteFile(GetPath(filename), eng::RecordJson::ToJson(record));
    }

    // Pretty-printed {"Items": [...]}.
    template <class T>
    static void SaveToJSON(const std::vector<T>& list, const std::string& filename) {
        const std::string path = GetPath(filename);
        eng::Log::Info(path);
        WriteFile(path, eng::RecordJson::ItemsToJson(list, true));
    }

private:
    static bool IsEmptyJson(const std::string& text);
    // The full path of a name inside the data folder, or nothing (logged).
    static std::optional<std::filesystem::path> Inside(const std::string& name);
    // A full path inside the data folder, or a name taken as above.
    static std::optional<std::filesystem::path> FullPathInside(const std::string& path);
};
