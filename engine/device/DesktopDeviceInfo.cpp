/*
 * Answers from three sources: build-time macros for the version and names, environment variables
 * for the language, and SDL's display 0 for refresh rate and screen. Nothing is cached, so the
 * display answers change once SDL's video is running.
 */
#include "engine/device/DesktopDeviceInfo.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace eng {

std::string DesktopDeviceInfo::AppVersion() {
    return ISLES_APP_VERSION;
}

std::string DesktopDeviceInfo::ProductName() {
    return ISLES_PRODUCT_NAME;
}

std::string DesktopDeviceInfo::AppIdentifier() {
    return ISLES_APP_IDENTIFIER;
}

DeviceLanguage DesktopDeviceInfo::LanguageOfLocale(std::string_view locale) {
    // "es_ES.UTF-8" is cut at the underscore to "es"; "ja" has no separator and stays whole.
    std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
    struct Entry {
        std::string_view code;
        DeviceLanguage language;
    };
    static constexpr Entry kLanguages[] = {
        {"en", DeviceLanguage::English},    {"es", DeviceLanguage::Spanish},
        {"ja", DeviceLanguage::Japanese},   {"ko", DeviceLanguage::Korean},
        {"pt", DeviceLanguage::Portuguese}, {"vi", DeviceLanguage::Vietnamese},
    };
    for (const Entry& e : kLanguages)
        if (code == e.code) return e.language;
    // Also reached by "C" and by upper-case codes, since the comparison is exact.
    return DeviceLanguage::Other;
}

DeviceLanguage DesktopDeviceInfo::Language() {
    // The variables in the order the C library gives them precedence for messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            return LanguageOfLocale(value);
    // Reached only when all three are unset or empty; the first one with text decides, even if it
    // maps to Other.
    return DeviceLanguage::Other;
}

RefreshRate DesktopDeviceInfo::DisplayRefreshRate() {
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when it does not know it.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetCurrentDisplayMode(0, &mode) != 0 ||
        mode.refresh_rate <= 0)
        return RefreshRate{};
    return RefreshRate{static_cast<uint32_t>(mode.refresh_rate), 1};
}

ScreenMetrics DesktopDeviceInfo::Screen() {
    SDL_DisplayMode mode{};
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetCurrentDisplayMode(0, &mode) != 0) return kHeadlessScreen;
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || dpi <= 0) dpi = 96;
    return ScreenMetrics{mode.w, mode.h, dpi};
}

}  // namespace eng
