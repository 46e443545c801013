// The desktop as a device.
#include "platform/device.h"

#include "engine/regex/regex.h"
#include "engine/scene/random.h"
#include "engine/storage/data_folder.h"
#include "helmsa/logger.h"

#include <SDL.h>
#include <fmt/format.h>
#include <sys/utsname.h>

namespace Corvantis::Tessary {
namespace {

// Answers from the system at each call, except for the id, which is read or made once and then
// kept in memory.
constexpr std::string_view IdFileName = "device_id";
constexpr const char* FallbackRegion = "US";

} // namespace

std::string Device::Id() {
    if (!_id.empty())
        return _id;
    _id = _folder.Read(IdFileName).value_or("");
    // A missing file reads as empty and fails this test as a damaged one does, so either gets a
    // new id.
    if (!Engine::Regex(R"(\A[0-9a-f]{32}\z)").IsFoundIn(_id)) {
        // Drawn in its own statement because arguments are evaluated in no specified order, which
        // could swap the halves.
        const std::uint64_t firstHalf = _random.Bits();
        _id = fmt::format("{:016x}{:016x}", firstHalf, _random.Bits());
        _folder.Write(IdFileName, _id);
    }
    return _id;
}

std::string Device::Model() const {
    utsname system{};
    uname(&system);
    return fmt::format("{} {}", system.sysname, system.machine);
}

std::string Device::PlatformName() const {
    const std::string_view name = SDL_GetPlatform();
    return name == "Android" ? "android" : name == "iOS" ? "ios" : "unknown";
}

std::string Device::Region() const {
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(), SDL_free);
    // A locale may lack a country, as plain "en" does, which gives "US".
    return locales && locales->language && locales->country ? locales->country : FallbackRegion;
}

void Device::OpenUrl(const std::string& url) {
    // Listeners hear of every link, even an empty one.
    UrlOpened(url);
    if (_usesSystemBrowser && !url.empty() && SDL_OpenURL(url.c_str()) != 0)
        Helmsa::Logger::LogWarning(std::string("A link could not be opened: ") + SDL_GetError());
}

} // namespace Corvantis::Tessary
