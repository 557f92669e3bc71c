/*
 * Stores a mesh as a fixed header followed by the raw tile bytes, and reads the same layout back.
 * The header carries a magic mark, a format version, the six bake settings and the tile's length.
 * Load checks all of it before touching the object, so a failed load leaves the previous contents
 * in place.
 */
#include "engine/nav/NavMeshData.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr char kMagic[4] = {'S', 'I', 'N', 'M'};
constexpr uint32_t kVersion = 1;

// Written as raw memory: ten 4-byte fields, 40 bytes without padding, in the machine's byte order.
// A change to the layout needs a new kVersion.
struct Header {
    char magic[4];
    uint32_t version;
    float settings[6];
    int32_t polygonCount;
    uint32_t tileBytes;
};

}  // namespace

bool NavMeshData::Save(const std::string& path) const {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kVersion;
    // Load unpacks these by position, so both lists must keep the same order.
    const float s[6] = {settings.agentRadius, settings.agentHeight, settings.agentClimb,
                        settings.agentSlope,  settings.cellSize,    settings.cellHeight};
    std::memcpy(h.settings, s, sizeof s);
    h.polygonCount = polygonCount;
    h.tileBytes = static_cast<uint32_t>(tile.size());
    // Written beside and renamed, so a reader never sees half a file.
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(tile.data()), static_cast<std::streamsize>(tile.size()));
        if (!out) {
            Log::Error("Cannot write navigation mesh " + path);
            return false;
        }
    }
    // The stream's scope has ended, so the temporary file is closed before it is renamed. The
    // error code overload reports failure without throwing.
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Error("Cannot write navigation mesh " + path + ": " + ec.message());
        return false;
    }
    return true;
}

bool NavMeshData::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot open navigation mesh " + path);
        return false;
    }
    Header h{};
    in.read(reinterpret_cast<char*>(&h), sizeof h);
    if (!in || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kVersion) {
        Log::Error("Navigation mesh " + path + " is not a mesh of this version");
        return false;
    }
    std::vector<uint8_t> bytes(h.tileBytes);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // An empty mesh has zero tile bytes to read and passes this check.
    if (!in) {
        Log::Error("Navigation mesh " + path + " is cut short");
        return false;
    }
    settings = {h.settings[0], h.settings[1], h.settings[2], h.settings[3], h.settings[4], h.settings[5]};
    polygonCount = h.polygonCount;
    tile = std::move(bytes);
    return true;
}

}  // namespace eng
