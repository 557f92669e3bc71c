// A fresh runtime per test, with its own assets folder for scene and resource
// files the test writes, and a capture of every log line.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

class EngineTest : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so clocks add up exactly

    void SetUp() override {
        assets = TempDir() / "assets";
        std::filesystem::create_directories(assets / "scenes");
        std::filesystem::create_directories(assets / "Resources");
        rt = std::make_unique<eng::Runtime>();
        rt->SetAssetsDir(assets.string());
    }

    void TearDown() override {
        rt.reset();
        std::error_code ec;
        std::filesystem::remove_all(assets.parent_path(), ec);
    }

    void Frames(int n, float dt = kFrame) { rt->RunFrames(n, dt); }
    void Frame() { rt->Step(kFrame); }

    // Writes `text` to assets/<relative>.
    void WriteAsset(const std::string& relative, const std::string& text) {
        auto path = assets / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    static std::filesystem::path TempDir() {
        const char* base = std::getenv("ISLES_TEST_TMP");
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        return std::filesystem::path(base ? base : "/tmp/isles-tests") /
               (name + "-" + std::to_string(getpid()));
    }

    eng::LogCapture log;
    std::filesystem::path assets;
    std::unique_ptr<eng::Runtime> rt;
};
