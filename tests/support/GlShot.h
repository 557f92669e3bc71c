// Draws a renderer's frame, writes it as a PNG to $ISLES_SHOT_DIR when that is
// set (so a person can look at it) or to the test's own folder, and reads it
// back for the test to measure.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/GlRenderer.h"
#include "engine/storage/Png.h"

inline eng::RgbaImage DrawAndSave(eng::GlRenderer& renderer, int width, int height,
                                  const std::filesystem::path& testDir, const std::string& name) {
    renderer.DrawFrame(width, height);
    std::filesystem::path dir = testDir;
    if (const char* out = std::getenv("ISLES_SHOT_DIR"); out && *out) dir = out;
    std::filesystem::create_directories(dir);
    const auto path = dir / (name + ".png");
    EXPECT_TRUE(renderer.SaveScreenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = eng::Png::Decode(bytes);
    return image ? *image : eng::RgbaImage{};
}
