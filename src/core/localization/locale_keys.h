// The keys that code builds from a number. All others are written where they are used.
#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>

namespace Corvantis::Tessary::LocaleKeys {

inline constexpr int RetentionNotificationCount = 11;

/// The reminders are numbered from 1; there is no key beyond them.
inline std::optional<std::string> GetRetentionNotificationKey(int number, std::string_view part) {
    if (number < 1 || number > RetentionNotificationCount)
        return std::nullopt;
    return fmt::format("NOTIFICATION_RETENTION{}_{}", number, part);
}

inline std::optional<std::string> GetRetentionNotificationTitle(int number) {
    return GetRetentionNotificationKey(number, "TITLE");
}

inline std::optional<std::string> GetRetentionNotificationText(int number) {
    return GetRetentionNotificationKey(number, "TEXT");
}

} // namespace Corvantis::Tessary::LocaleKeys
