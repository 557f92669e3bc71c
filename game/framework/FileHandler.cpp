/*
 * Turns relative names into full paths under one data folder, and reads or writes text and PNG
 * pictures there. A name goes through GetPath to WriteFile or ReadFile, which test the path again
 * through FullPathInside; the picture calls take a folder name and join the picture name
 * themselves. DataRoot asks for the folder anew on each call, so no path is kept between calls.
 */
#include "game/framework/FileHandler.h"

#include <algorithm>
#include <memory>
#include <span>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Png.h"

namespace fs = std::filesystem;

namespace {

void Refuse(const std::string& name) {
    eng::Log::Error("FileHandler: refused \"" + name + "\": outside the persistent data folder");
}

// Compares whole path parts, so "a/../b" is caught while "a..b" passes.
bool HasParentStep(const fs::path& p) {
    return std::any_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be -61 there, below 0x20,
// and accented names would be refused.
bool HasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

std::optional<fs::path> DataRoot() {
    const std::string root = eng::DataFolder::Path();
    if (root.empty()) {
        eng::Log::Error("FileHandler: no persistent data folder is set");
        return std::nullopt;
    }
    fs::path normal = fs::path(root).lexically_normal();
    // A trailing separator leaves an empty last part: "/data/game/" becomes "/data/game", the one
    // form that Inside joins to and FullPathInside measures against.
    if (!normal.has_filename()) normal = normal.parent_path();
    return normal;
}

}  // namespace

std::optional<fs::path> FileHandler::Inside(const std::string& name) {
    auto root = DataRoot();
    if (!root) return std::nullopt;
    const fs::path p(name);
    // These tests come before the join because operator/ drops its left side when the right one is
    // absolute, which would lose the root.
    if (name.empty() || HasControlCharacter(name) || p.is_absolute() || p.has_root_name() ||
        HasParentStep(p)) {
        Refuse(name);
        return std::nullopt;
    }
    return (*root / p).lexically_normal();
}

std::optional<fs::path> FileHandler::FullPathInside(const std::string& path) {
    const fs::path p(path);
    if (!p.is_absolute()) return Inside(path);
    auto root = DataRoot();
    if (!root) return std::nullopt;
    const fs::path normal = p.lexically_normal();
    // The comparison goes part by part. With root "/data/game", "/data/game/saves/a.json" gives
    // "saves/a.json", but "/data/game2/a.json" gives "../game2/a.json" and is refused, though it
    // begins with the same text. A result of "." is the folder itself.
    const fs::path rel = normal.lexically_relative(*root);
    if (HasControlCharacter(path) || HasParentStep(p) || rel.empty() || rel == "." || HasParentStep(rel)) {
        Refuse(path);
        return std::nullopt;
    }
    return normal;
}

// An exact match: "{ }" or a trailing newline goes on to the parser. The "" that ReadFile returns
// for a missing, refused or failed file also lands here, which is how those give defaults.
bool FileHandler::IsEmptyJson(const std::string& text) {
    return text.empty() || text == "{}";
}

std::string FileHandler::GetPath(const std::string& filename) {
    auto full = Inside(filename);
    return full ? full->string() : "";
}

bool FileHandler::WriteFile(const std::string& path, const std::string& content) {
    // A refused name was reported by GetPath already.
    if (path.empty()) return false;
    auto full = FullPathInside(path);
    if (!full) return false;
    std::string error;
    if (!eng::AtomicFile::Write(*full, content, error)) {
        eng::Log::Error("FileHandler:WriteFile: cannot write " + full->string() + ": " + error);
        return false;
    }
    return true;
}

std::string FileHandler::ReadFile(const std::string& path) {
    if (path.empty()) return "";
    auto full = FullPathInside(path);
    if (!full) return "";
    std::string text, error;
    switch (eng::AtomicFile::Read(*full, text, error)) {
        case eng::AtomicFile::ReadResult::Ok:
            return text;
        case eng::AtomicFile::ReadResult::Missing:
            return "";
        case eng::AtomicFile::ReadResult::Failed:
            eng::Log::Error("FileHandler:ReadFile: cannot read " + full->string() + ": " + error);
            return "";
    }
    return "";
}

bool FileHandler::SavePicture(const eng::Texture* texture, const std::string& directoryName,
                              const std::string& pictureName) {
    // Inside refuses an empty name, so an empty directoryName is turned into the root here.
    auto dir = directoryName.empty() ? DataRoot() : Inside(directoryName);
    if (!dir) return false;
    if (!eng::DataFolder::IsValidName(pictureName + ".png")) {
        Refuse(pictureName);
        return false;
    }
    if (texture == nullptr || !texture->image() || !texture->image()->IsValid()) {
        eng::Log::Error("FileHandler:SavePicture: no picture to save as " + pictureName);
        return false;
    }
    std::error_code ec;
    fs::create_directories(*dir, ec);
    const fs::path full = *dir / (pictureName + ".png");
    eng::Log::Info(full.string());
    const std::vector<uint8_t> png = eng::Png::Encode(*texture->image());
    std::string error;
    // An empty encoding skips the write, so a picture already on disk stays. The explicit size
    // matters because PNG data holds zero bytes.
    if (png.empty() ||
        !eng::AtomicFile::Write(full, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                                error)) {
        eng::Log::Error("FileHandler:SavePicture: cannot write " + full.string() + ": " + error);
        return false;
    }
    return true;
}

eng::Sprite* FileHandler::LoadPicture(const std::string& directoryName, const std::string& pictureName) {
    auto dir = directoryName.empty() ? DataRoot() : Inside(directoryName);
    if (!dir) return nullptr;
    if (!eng::DataFolder::IsValidName(pictureName + ".png")) {
        Refuse(pictureName);
        return nullptr;
    }
    std::string bytes, error;
    const fs::path full = *dir / (pictureName + ".png");
    const auto read = eng::AtomicFile::Read(full, bytes, error);
    if (read == eng::AtomicFile::ReadResult::Missing) return nullptr;
    if (read == eng::AtomicFile::ReadResult::Failed) {
        eng::Log::Error("FileHandler:LoadPicture: cannot read " + full.string() + ": " + error);
        return nullptr;
    }
    auto image = eng::Png::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!image) return nullptr;
    auto pixels = std::make_shared<eng::RgbaImage>(std::move(*image));
    eng::Texture* texture = eng::Texture::Create(pixels);
    // The shared pointer is still held here for its size: a 256 by 128 picture covers {0, 0, 256,
    // 128}, which is 2.56 by 1.28 units.
    return eng::Sprite::Create(texture,
                               {0, 0, static_cast<float>(pixels->width), static_cast<float>(pixels->height)},
                               {0.5f, 0.5f}, 100);
}
