/*
 * Each log call becomes a level and a text, is offered to the thread's current Runtime, and is
 * printed to standard error if not taken there.
 */
#include "helmsa/logger.h"

#include "helmsa/runtime.h"

#include <cstdio>

namespace Helmsa {
namespace {

void Write(LogLevel level, std::string_view message) {
    Runtime* runtime = Runtime::Current();
    // A string_view need not end in a null character, hence the explicit length in the format.
    if (!runtime || !runtime->Deliver(level, message))
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

} // namespace

void Logger::LogInfo(std::string_view message) {
    Write(LogLevel::Info, message);
}

void Logger::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}

void Logger::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Logger::LogException(const std::exception& error) {
    Write(LogLevel::Exception, ErrorText(error));
}

void Logger::LogException(const std::exception_ptr& error) {
    Write(LogLevel::Exception, ErrorText(error));
}

std::string Logger::Excerpt(std::string_view text) {
    constexpr std::size_t Longest = 64;
    std::string excerpt(text.substr(0, Longest));
    for (char& each : excerpt)
        if (each < ' ' || each > '~')
            each = '?';
    // 64 bytes get no suffix; 100 bytes give 64 characters and "... (100 bytes)".
    return text.size() <= Longest ? excerpt : excerpt + "... (" + std::to_string(text.size()) + " bytes)";
}

} // namespace Helmsa
