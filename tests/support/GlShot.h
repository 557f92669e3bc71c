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

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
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

// The game's outdoor look for offscreen shots: the main camera under a pale
// sky with light fog, and a sun. The caller places the camera.
inline eng::Camera* MakeOutdoorCamera() {
    eng::Camera* camera = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
    camera->gameObject()->SetTag("MainCamera");
    camera->backgroundColor = {0.55f, 0.78f, 0.93f, 1};
    camera->fogDensity = 0.01f;
    camera->fieldOfView = 50;
    eng::GameObject::Create("Sun")->AddComponent<eng::Light>()->transform()->SetEulerAngles({50, 30, 0});
    return camera;
}

inline eng::Material* GrassMaterial() {
    eng::Material* grass = eng::Material::Create("grass");
    grass->color = {0.45f, 0.68f, 0.32f, 1};
    return grass;
}
