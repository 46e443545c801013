// What the openers of "OutOfLivesPopup" hand it.
#pragma once

#include "plinthos/payload.h"

#include <functional>
#include <string>

namespace Corvantis::Tessary {

namespace OutOfLivesPopupKeys {
inline constexpr const char* HeaderMain = "OUT_OF_LIVES_HEADER_MAIN";
inline constexpr const char* HeaderGetMore = "OUT_OF_LIVES_HEADER_GET_MORE";
} // namespace OutOfLivesPopupKeys

/// At most one of the callbacks runs, after the popup has closed; neither does when something else closes it.
struct OutOfLivesPopupPayload : Plinthos::IPayload {
    OutOfLivesPopupPayload(std::string headerKey, std::string screen, std::function<void()> getLivesCallback = {},
                           std::function<void()> closeCallback = {})
        : HeaderLocalizationKey(std::move(headerKey)), Screen(std::move(screen)),
          GetLivesCallback(std::move(getLivesCallback)), CloseCallback(std::move(closeCallback)) {}

    std::string HeaderLocalizationKey;
    /// Tells the store where it was opened from: "lobby" or "game".
    std::string Screen;
    std::function<void()> GetLivesCallback;
    std::function<void()> CloseCallback;
};

} // namespace Corvantis::Tessary
