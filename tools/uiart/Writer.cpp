/*
 * Stores drawn pictures as PNG files with JSON sprite resources beside them, and checks the
 * assets' references against the result. Save either queues a picture in memory or writes it at
 * once, depending on its name. The queued ones reach the disk in Finish, which places them on
 * shelves, copies them into one texture and writes a sprite file for each plus the list of them
 * all, so Finish has to follow the last Save. The free functions work on that output: one reads
 * the listed names back, the other walks the assets' JSON for names the list lacks.
 */
#include "tools/uiart/Writer.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/storage/Png.h"

namespace uiart {

namespace fs = std::filesystem;

namespace {

// Empty pixels round each packed picture, filled with its own edge, so the
// filtering of a scaled image never reads its neighbour.
constexpr int kGutter = 2;
constexpr int kAtlasWidth = 1024;
constexpr int kMaxAtlasHeight = 4096;

// Decides by name alone: "UI/Circle" is packed, "Icons/Skills/X" is not. The shelf loop in Finish
// does not test a single picture's width, so whatever passes here must be at most 1020 pixels
// wide, the atlas width less two gutters.
bool Packs(const std::string& name) {
    return name.rfind("UI/", 0) == 0 && name != "UI/TitleArt";
}

// The sprite's name is the last part of the path, so "UI/Gold" is listed as "Gold".
// MissingAtlasSprites compares against these short names.
nlohmann::ordered_json SpriteFields(const std::string& name, const std::string& texture,
                                    std::array<int, 4> rect, std::array<int, 4> border) {
    return {{"name", fs::path(name).filename().string()},
            {"texture", texture},
            {"rect", {rect[0], rect[1], rect[2], rect[3]}},
            {"pixelsPerUnit", 100},
            {"border", {border[0], border[1], border[2], border[3]}}};
}

// A file stream does not create folders, so the parent has to be made first. The stream is a
// temporary, closed and flushed when the statement ends.
void WriteJson(const fs::path& file, const nlohmann::ordered_json& data) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << data.dump(1) << "\n";
}

}  // namespace

void Writer::Save(const std::string& name, const Canvas& c, std::array<int, 4> border) {
    names.push_back(name);
    if (Packs(name))
        packed.push_back({name, c.Image(), border});
    else
        WriteAlone(name, c.Image(), border);
}

void Writer::SaveData(const std::string& name, const nlohmann::ordered_json& data) {
    names.push_back(name);
    WriteJson(out / (name + ".json"), data);
}

// Binary mode matters: on Windows a text stream would expand newline bytes and corrupt the PNG.
void Writer::WritePng(const std::string& name, const eng::RgbaImage& image) const {
    const fs::path png = out / (name + ".png");
    fs::create_directories(png.parent_path());
    const std::vector<uint8_t> bytes = eng::Png::Encode(image);
    std::ofstream(png, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Writer::WriteAlone(const std::string& name, const eng::RgbaImage& image, std::array<int, 4> border) {
    WritePng(name, image);
    WriteJson(out / (name + ".json"),
              {{"type", "Sprite"},
               {"fields", SpriteFields(name, name + ".png", {0, 0, image.width, image.height}, border)}});
}

bool Writer::Finish() {
    // Shelves, tallest first; ties by name so the atlas is the same every run.
    std::vector<Packed*> order;
    // The pointers stay valid because nothing is added to `packed` during Finish, and the
    // positions set through them are what the later loops over `packed` read.
    for (Packed& p : packed) order.push_back(&p);
    std::sort(order.begin(), order.end(), [](const Packed* a, const Packed* b) {
        if (a->image.height != b->image.height) return a->image.height > b->image.height;
        return a->name < b->name;
    });
    int x = 0, y = 0, shelf = 0;
    for (Packed* p : order) {
        const int w = p->image.width + 2 * kGutter, h = p->image.height + 2 * kGutter;
        // A 128-pixel picture takes 132 with its gutters: seven fill 924, and an eighth would end
        // at 1056, past 1024, so it opens the next shelf below the tallest picture of this one.
        if (x + w > kAtlasWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // The stored corner is that of the picture itself, inside its gutter; the first one lands
        // at (2, 2).
        p->x = x + kGutter;
        p->y = y + kGutter;
        x += w;
        shelf = std::max(shelf, h);
    }
    // Doubles up to a power of two: 700 used rows give 1024, and no pictures at all give 1. A need
    // of 4097 rows gives 8192 and fails before any packed picture is written, though those saved
    // alone are already on disk.
    int height = 1;
    while (height < y + shelf) height *= 2;
    if (height > kMaxAtlasHeight) return false;

    eng::RgbaImage atlas;
    atlas.width = kAtlasWidth;
    atlas.height = height;
    atlas.pixels.assign(static_cast<size_t>(atlas.width) * atlas.height * 4, 0);
    for (const Packed& p : packed)
        for (int ty = -kGutter; ty < p.image.height + kGutter; ++ty)
            for (int tx = -kGutter; tx < p.image.width + kGutter; ++tx) {
                // Clamping repeats the nearest edge pixel in the gutter: for a width of 128,
                // columns -2 and -1 read column 0, and 128 and 129 read 127. Both sides of a
                // picture must be at least one pixel.
                const int sx = std::clamp(tx, 0, p.image.width - 1),
                          sy = std::clamp(ty, 0, p.image.height - 1);
                const uint8_t* from = &p.image.pixels[(static_cast<size_t>(sy) * p.image.width + sx) * 4];
                uint8_t* to = &atlas.pixels[(static_cast<size_t>(p.y + ty) * atlas.width + p.x + tx) * 4];
                std::copy(from, from + 4, to);
            }
    WritePng(kAtlas, atlas);

    const std::string texture = std::string(kAtlas) + ".png";
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    std::vector<const Packed*> byName;
    for (const Packed& p : packed) byName.push_back(&p);
    std::sort(byName.begin(), byName.end(),
              [](const Packed* a, const Packed* b) { return a->name < b->name; });
    // A picture 128 high at y 2 in a texture 1024 high gets 1024 - 2 - 128 = 894 as its
    // rectangle's y.
    for (const Packed* p : byName) {
        // Sprite rectangles count from the picture's lower left.
        const std::array<int, 4> rect{p->x, atlas.height - p->y - p->image.height, p->image.width,
                                      p->image.height};
        const nlohmann::ordered_json fields = SpriteFields(p->name, texture, rect, p->border);
        WriteJson(out / (p->name + ".json"), {{"type", "Sprite"}, {"fields", fields}});
        entries.push_back({{"name", fields["name"]},
                           {"rect", fields["rect"]},
                           {"pivot", {0.5, 0.5}},
                           {"border", fields["border"]}});
    }
    WriteJson(out / (std::string(kAtlas) + ".json"),
              {{"type", "SpriteAtlas"},
               {"fields", {{"texture", texture}, {"pixelsPerUnit", 100}, {"sprites", entries}}}});
    return true;
}

// A file that is absent or is not JSON gives an empty list, since parsing is told not to throw;
// the caller has to treat empty as "no atlas".
std::vector<std::string> AtlasSpriteNames(const fs::path& atlasJson) {
    std::vector<std::string> out;
    std::ifstream in(atlasJson);
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) return out;
    for (const auto& entry : data["fields"]["sprites"])
        if (entry.contains("name") && entry["name"].is_string()) out.push_back(entry["name"]);
    return out;
}

std::vector<std::string> MissingAtlasSprites(const fs::path& assets,
                                             const std::vector<std::string>& atlasNames) {
    const std::set<std::string> known(atlasNames.begin(), atlasNames.end());
    std::vector<std::string> faults;
    std::vector<fs::path> files;
    for (const char* folder : {"scenes", "templates", "Resources"}) {
        const fs::path dir = assets / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
        if (data.is_discarded()) continue;  // the loaders report text that is not JSON
        const std::string where = fs::relative(file, assets).string();
        // Kept per file: a missing name is reported once for each file that uses it, however often
        // it occurs there.
        std::set<std::string> reported;
        auto report = [&](const std::string& name) {
            if (!known.count(name) && reported.insert(name).second)
                faults.push_back(where + ": the UI atlas has no sprite \"" + name + "\"");
        };
        // A std::function, because the lambda has to call itself by name.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
            if (node.is_object()) {
                if (auto a = node.find("asset"); a != node.end() && a->is_string()) {
                    const std::string path = *a;
                    // UI/TitleArt is a picture of its own; UI/Atlas is the atlas itself.
                    if (path.rfind("UI/", 0) == 0 && path != "UI/TitleArt" && path != Writer::kAtlas)
                        report(path.substr(3));
                }
                if (auto t = node.find("type"); t != node.end() && *t == "SpriteFromAtlas")
                    if (auto f = node.find("fields"); f != node.end() && f->is_object())
                        if (auto s = f->find("spriteName"); s != f->end() && s->is_string())
                            if (f->value("atlas", nlohmann::json::object()).value("asset", "") ==
                                Writer::kAtlas)
                                report(*s);
                // Descends even below a node that matched. The atlas reference inside a
                // SpriteFromAtlas is visited this way too, which is why the asset test above lets
                // the atlas's own path pass.
                for (const auto& [key, value] : node.items()) walk(value);
            } else if (node.is_array()) {
                for (const auto& value : node) walk(value);
            }
        };
        walk(data);
    }
    return faults;
}

}  // namespace uiart
