/*
 * Checks an address by its text alone, then starts the opener as a child process and leaves a
 * detached thread to wait for it, so the caller is not held up.
 */
#include "engine/device/DesktopLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace eng {

DesktopLauncher::DesktopLauncher(std::vector<std::string> opener) : opener(std::move(opener)) {}

bool DesktopLauncher::IsWebAddress(std::string_view url) {
    // The cast keeps bytes above 0x7f, as in UTF-8 text, from turning negative and being refused
    // as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t hostStart = lower.starts_with("https://") ? 8 : lower.starts_with("http://") ? 7 : 0;
    return hostStart != 0 && url.size() > hostStart && url[hostStart] != '/';
}

bool DesktopLauncher::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Open URL refused, not a web address: " + url);
        return false;
    }
    if (opener.empty()) return false;
    std::vector<char*> argv;
    for (std::string& a : opener) argv.push_back(a.data());
    // argv points into this copy and the opener's strings, so they must outlive the spawn call.
    std::string address = url;
    argv.push_back(address.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ); error != 0) {
        Log::Error("Cannot start " + opener.front() + " to open " + url + ": " + std::strerror(error));
        return false;
    }
    Log::Info("Open URL: " + url);
    // The opener may outlive this call; reap it when it ends.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    // True means the opener started, not that a page was shown.
    return true;
}

bool DesktopLauncher::OpenWiFiSettings() {
    Log::Info("Open the Wi-Fi settings (android.settings.WIFI_SETTINGS): no such screen on this desktop");
    return false;
}

}  // namespace eng
