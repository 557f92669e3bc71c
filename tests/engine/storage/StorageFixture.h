// A fresh data folder per test (under the test's temporary folder, never the
// home folder), a fixed device clock for the time stamps of set-aside files,
// and no fault hook left behind.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Services.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "support/EngineFixture.h"

class StorageTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        data = assets.parent_path() / "data";
        ASSERT_TRUE(eng::DataFolder::Set(data.string()));
        clock = std::make_shared<eng::FixedDeviceClock>(eng::DateTime(2024, 3, 5, 23, 59, 58));
        eng::Services::SetDeviceClock(clock);
    }

    void TearDown() override {
        eng::AtomicFile::SetFaultHook(nullptr);
        eng::Services::SetDeviceClock(nullptr);
        EngineTest::TearDown();
    }

    // True when a line at `level` holds `part` (the capture itself matches whole lines).
    bool Logged(eng::LogLevel level, std::string_view part) const {
        for (const std::string& line : log.Lines(level))
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::string ReadData(const std::string& name) const {
        std::ifstream in(data / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    void WriteData(const std::string& name, const std::string& bytes) const {
        std::ofstream(data / name, std::ios::binary) << bytes;
    }

    // Every entry of the data folder, temporary files included.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(data))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path data;
    std::shared_ptr<eng::FixedDeviceClock> clock;
};
