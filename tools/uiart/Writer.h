// Where uiart's pictures go. Pictures of the panels and the HUD are packed
// into one texture, UI/Atlas.png, listed by the sprite atlas UI/Atlas.json;
// each also keeps its own sprite resource UI/<name>.json cut from that
// texture, so a scene names it by path. Large or many-of-a-kind pictures
// (the title art, the skill icons) stay pictures of their own.
#pragma once

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/uiart/Canvas.h"

namespace uiart {

class Writer {
public:
    explicit Writer(std::filesystem::path out) : out(std::move(out)) {}

    // `border`: left, bottom, right, top pixels a sliced image keeps unstretched.
    void Save(const std::string& name, const Canvas& c, std::array<int, 4> border = {0, 0, 0, 0});
    // A data file beside the pictures (a skeleton of atlas parts): `name`.json.
    void SaveData(const std::string& name, const nlohmann::ordered_json& data);
    // Packs and writes the atlas and its sprites; false when they do not fit.
    bool Finish();

    const std::vector<std::string>& written() const { return names; }

    static constexpr const char* kAtlas = "UI/Atlas";

private:
    struct Packed {
        std::string name;
        eng::RgbaImage image;
        std::array<int, 4> border;
        int x = 0, y = 0;  // top-left corner in the atlas
    };
    void WriteAlone(const std::string& name, const eng::RgbaImage& image, std::array<int, 4> border);
    void WritePng(const std::string& name, const eng::RgbaImage& image) const;

    std::filesystem::path out;
    std::vector<std::string> names;
    std::vector<Packed> packed;
};

// The sprite names (without "UI/") an atlas resource lists.
std::vector<std::string> AtlasSpriteNames(const std::filesystem::path& atlasJson);

// Every reference under `assets` (scenes, templates, resources) to a picture
// under UI/ that the atlas lacks, and every atlas sprite name a
// SpriteFromAtlas asks for that it lacks: one line each, naming the file.
std::vector<std::string> MissingAtlasSprites(const std::filesystem::path& assets,
                                             const std::vector<std::string>& atlasNames);

}  // namespace uiart
