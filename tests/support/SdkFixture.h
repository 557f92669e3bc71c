// A world with the simulated services fresh from the code's defaults, a UI
// screen and a driver to tap it; everything the services left (screens,
// journal, callbacks) goes at the end.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/SdkDesktop.h"
#include "engine/sdk/SdkJournal.h"
#include "engine/sdk/SdkScreens.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

class SdkTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        UseFreshDataFolder(assets.parent_path() / "data");
        eng::UiSystem::Get().SetScreenSize({1280, 720});
        eng::SdkDesktop::Reset();
        eng::SdkDesktop::Attach(*rt);
        driver = std::make_unique<eng::UiDriver>(*rt);
        mainThread = std::this_thread::get_id();
    }
    void TearDown() override {
        driver.reset();
        eng::SdkDesktop::Reset();
        EngineTest::TearDown();
    }

    // The service's callbacks by name, in delivery order.
    static std::vector<std::string> Callbacks(const std::string& service) {
        return eng::SdkJournal::Names(service, eng::SdkEntryKind::Callback);
    }
    // Frames until `done` holds, at most `limit`; whether it held.
    template <class F>
    bool FramesUntil(F done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool OnMain() const { return std::this_thread::get_id() == mainThread; }

    std::unique_ptr<eng::UiDriver> driver;
    std::thread::id mainThread;
};
