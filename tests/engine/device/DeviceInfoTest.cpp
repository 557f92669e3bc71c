/*
 * Tests what a desktop run reports about its device: language, build identity, refresh rate and
 * screen class. The language tests drive the process environment, which a guard object clears and
 * later restores, while the rate and tablet rules are checked as plain tables of values. The last
 * test swaps the shared device information for a fixed one and puts the desktop's back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/device/DesktopDeviceInfo.h"
#include "engine/device/DeviceServices.h"

namespace {

using eng::DeviceLanguage;

// Sets locale variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    // Starts the test with no locale variable set, whatever the machine running it uses.
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            // Copied into a string at once, since the pointer from getenv may not survive later
            // changes to the environment. An unset variable is kept as nullopt, apart from one set
            // to an empty string.
            saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    // Runs even when an assertion leaves the test early, so later tests see the original
    // environment.
    ~LocaleEnvironment() {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (saved[i])
                setenv(kNames[i], saved[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

private:
    // The position in this list is also the index into saved, so both loops must walk it in the
    // same order.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
};

TEST(DesktopDeviceInfo, LocalesMapToTheGamesLanguages) {
    // Region, encoding and modifier do not affect the result: ko_KR.eucKR gives Korean just as a
    // bare vi gives Vietnamese. The last entry shows that the language code must match as a whole,
    // not merely begin with "en".
    const std::pair<const char*, DeviceLanguage> cases[] = {
        {"en_US.UTF-8", DeviceLanguage::English},
        {"es_ES.UTF-8", DeviceLanguage::Spanish},
        {"ja_JP", DeviceLanguage::Japanese},
        {"ko_KR.eucKR", DeviceLanguage::Korean},
        {"pt_BR.UTF-8", DeviceLanguage::Portuguese},
        {"vi", DeviceLanguage::Vietnamese},
        {"de_DE@euro", DeviceLanguage::Other},
        {"C.UTF-8", DeviceLanguage::Other},
        {"POSIX", DeviceLanguage::Other},
        {"", DeviceLanguage::Other},
        {"english", DeviceLanguage::Other},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(eng::DesktopDeviceInfo::LanguageOfLocale(locale), language) << locale;
}

TEST(DesktopDeviceInfo, TheLanguageComesFromTheStrongestLocaleVariable) {
    LocaleEnvironment env;
    // One object serves all the steps, so the changing answers also show that the variables are
    // read at each call and not remembered from construction.
    eng::DesktopDeviceInfo info;
    EXPECT_EQ(info.Language(), DeviceLanguage::Other);
    // Variables are added from weakest to strongest, LANG, then LC_MESSAGES, then LC_ALL, and the
    // earlier ones stay set, so each new answer proves that the later variable wins.
    setenv("LANG", "ko_KR.UTF-8", 1);
    EXPECT_EQ(info.Language(), DeviceLanguage::Korean);
    setenv("LC_MESSAGES", "vi_VN.UTF-8", 1);
    EXPECT_EQ(info.Language(), DeviceLanguage::Vietnamese);
    setenv("LC_ALL", "es_MX.UTF-8", 1);
    EXPECT_EQ(info.Language(), DeviceLanguage::Spanish);
}

TEST(DesktopDeviceInfo, AHeadlessRunAnswersFromTheBuildAndAsAPhoneAt60Hz) {
    eng::DesktopDeviceInfo info;
    EXPECT_EQ(info.AppVersion(), "1.0.11");
    EXPECT_EQ(info.ProductName(), "Six Isles");
    EXPECT_EQ(info.AppIdentifier(), "com.sixisles.game");
    EXPECT_EQ(info.Platform(), eng::DevicePlatform::Linux);
    EXPECT_EQ(info.DisplayRefreshRate().Hz(), 60.0);
    const eng::ScreenMetrics screen = info.Screen();
    EXPECT_EQ(screen.width, 1920);
    EXPECT_EQ(screen.height, 1080);
    EXPECT_FALSE(screen.IsTablet());
}

TEST(RefreshRate, RatiosGiveTheirRateAndUnknownRatesCountAs60) {
    // A rate is numerator over denominator, so 60000/1001 is about 59.94 Hz. A zero on either side
    // means the rate is unknown and gives 60, which also avoids dividing by zero.
    const std::tuple<uint32_t, uint32_t, double> cases[] = {
        {60, 1, 60.0}, {120, 1, 120.0}, {60000, 1001, 60000.0 / 1001},
        {0, 1, 60.0},  {144, 0, 60.0},  {0, 0, 60.0},
    };
    for (const auto& [num, den, hz] : cases)
        EXPECT_EQ((eng::RefreshRate{num, den}.Hz()), hz) << num << "/" << den;
}

TEST(ScreenMetrics, TabletsHaveAShortSideOfAtLeast600DensityIndependentPixels) {
    // The short side in density-independent pixels is pixels * 160 / dpi: 1080 at 420 gives about
    // 411, a phone either way up, and 1600 at 320 gives 800, a tablet. 600 at 160 gives exactly
    // 600, so the limit is inclusive, and a dpi of 0 gives the same answer as 160.
    const std::tuple<int, int, float, bool> cases[] = {
        {1080, 2400, 420, false}, {2400, 1080, 420, false}, {1600, 2560, 320, true},
        {1080, 1920, 320, false}, {600, 1024, 160, true},   {600, 1024, 0, true},
    };
    for (const auto& [w, h, dpi, tablet] : cases)
        EXPECT_EQ((eng::ScreenMetrics{w, h, dpi}.IsTablet()), tablet) << w << "x" << h << "@" << dpi;
}

TEST(DeviceServices, TestsPutInTheirOwnAndNullPutsBackTheDesktops) {
    auto fixed = std::make_shared<eng::FixedDeviceInfo>();
    fixed->appVersion = "1.0.5";
    fixed->refreshRate = {90, 1};
    eng::DeviceServices::SetInfo(fixed);
    EXPECT_EQ(eng::DeviceServices::Info().AppVersion(), "1.0.5");
    EXPECT_EQ(eng::DeviceServices::Info().DisplayRefreshRate().Hz(), 90.0);
    eng::DeviceServices::SetInfo(nullptr);
    // The cast succeeds only if the object now served is the desktop's own type, not the fixed
    // one.
    EXPECT_NE(dynamic_cast<eng::DesktopDeviceInfo*>(&eng::DeviceServices::Info()), nullptr);
}

}  // namespace
