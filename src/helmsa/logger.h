// The log facade. Entries go, unchanged, to whoever listens to the thread's Runtime, or else to standard error.
#pragma once

#include "helmsa/errors.h"

#include <string>
#include <string_view>

namespace Helmsa {

enum class LogLevel { Info, Warning, Error, Exception };

/// What a test or a trial fails on, unless it expects it.
constexpr bool IsFault(LogLevel level) {
    return level == LogLevel::Error || level == LogLevel::Exception;
}

class Logger {
public:
    /// For facts worth keeping in the log, such as what the device reported at the start.
    static void LogInfo(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& error);
    static void LogException(const std::exception_ptr& error);

    /// A text from outside as the log may quote it: a short one as it is, any other cut short and told by its size,
    /// and whatever cannot be printed as "?".
    static std::string Excerpt(std::string_view text);

    /// Runs `action` and logs what it throws: for loops in which one bad entry must not stop the rest.
    template <class Action>
    static void Guard(Action&& action) noexcept {
        try {
            action();
        } catch (const Cancelled&) {
        } catch (...) {
            LogException(std::current_exception());
        }
    }
};

} // namespace Helmsa
