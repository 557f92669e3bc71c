/*
 * Tests that a desktop opens web addresses through an external opener process and refuses
 * everything else. The launcher tests pass their own command line, with the address added as the
 * last argument, and judge the result by the return value, the log and, for the shell opener, the
 * file it writes. The last test calls through DeviceServices instead, putting a recorder in the
 * shared slot and clearing it again.
 */
#include <chrono>
#include <thread>

#include "engine/device/DesktopLauncher.h"
#include "engine/device/DeviceServices.h"
#include "support/EngineFixture.h"

namespace {

class DesktopLauncherTest : public EngineTest {
public:
    // The opener is a separate process: wait (bounded) for what it wrote.
    std::string WaitForFile(const std::filesystem::path& path, const std::string& expected) {
        // The steady clock keeps the limit at five seconds even if the system time is changed
        // meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::string text;
        while (std::chrono::steady_clock::now() < deadline) {
            // Opened anew on each pass, because the opener may not have created the file yet; a
            // missing file simply reads as empty text.
            std::ifstream in(path);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            // Only the whole text ends the wait, so a file that exists but is half written is read
            // again.
            if (text == expected) break;
            std::this_thread::yield();
        }
        return text;
    }
};

TEST_F(DesktopLauncherTest, TheAddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    // With sh -c, the first argument after the script becomes $0 and the next one $1, so the
    // output path is $0 and the address the launcher appends is $1.
    const auto out = assets.parent_path() / "opened.txt";
    // The stand-in opener writes its last argument, quoted, so the address stays data.
    eng::DesktopLauncher launcher({"/bin/sh", "-c", "printf '%s' \"$1\" > \"$0\"", out.string()});
    // If a shell parsed this address, the substitution would run touch, with ${IFS} standing in
    // for the space, and leave a file named pwned in the working directory.
    const std::string url =
        "https://play.example/store/apps/details?id=com.sixisles.game&x=$(touch${IFS}pwned);'\"`id`";
    ASSERT_TRUE(launcher.OpenUrl(url));
    EXPECT_EQ(WaitForFile(out, url), url);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Info, "Open URL: " + url));
}

TEST_F(DesktopLauncherTest, OnlyWebAddressesAreOpened) {
    eng::DesktopLauncher launcher({"/bin/false"});
    // Covers other schemes, a missing host, a space, a line break and a leading option.
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x",
                             "https://",           "http:///path",        "https://a b",
                             "https://x\n--help",  "-x https://a"};
    for (const char* url : refused) {
        EXPECT_FALSE(launcher.OpenUrl(url)) << url;
        // The opener here could itself only report failure, so the warning is what proves that the
        // address check refused it.
        EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Warning,
                                   std::string("Open URL refused, not a web address: ") + url));
    }
    EXPECT_TRUE(eng::DesktopLauncher::IsWebAddress("HTTP://example.com"));
}

TEST_F(DesktopLauncherTest, AMissingOpenerFailsAndTheWiFiSettingsAreLogged) {
    eng::DesktopLauncher launcher({"/nonexistent/opener"});
    EXPECT_FALSE(launcher.OpenUrl("https://example.com/privacy"));
    EXPECT_EQ(log.Lines(eng::LogLevel::Error).size(), 1u);
    EXPECT_FALSE(launcher.OpenWiFiSettings()) << "a desktop has no such screen";
    EXPECT_TRUE(log.ContainsAt(
        eng::LogLevel::Info,
        "Open the Wi-Fi settings (android.settings.WIFI_SETTINGS): no such screen on this desktop"));
}

TEST_F(DesktopLauncherTest, ARecordingLauncherKeepsWhatTheGameOpened) {
    auto recorder = std::make_shared<eng::RecordingLauncher>();
    eng::DeviceServices::SetLauncher(recorder);
    eng::DeviceServices::Launcher().OpenUrl("https://example.com/privacy");
    eng::DeviceServices::Launcher().OpenWiFiSettings();
    // The slot outlives this test, so it is cleared before the checks; the local shared pointer
    // keeps the recorder alive for them.
    eng::DeviceServices::SetLauncher(nullptr);
    EXPECT_EQ(recorder->openedUrls, std::vector<std::string>{"https://example.com/privacy"});
    EXPECT_EQ(recorder->wifiSettingsOpened, 1);
}

}  // namespace
