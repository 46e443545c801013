// What travels through an await when the awaited thing did not succeed, and how to put it into words.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Helmsa {

/// Unwinds a coroutine whose scope has ended or whose awaited promise was cancelled. Cancellation is not failure, so
/// this is no std::exception: `catch (const std::exception&)` lets it pass, and it is never logged.
struct Cancelled {};

/// Thrown by awaiting a failed promise. An error is wrapped once for every coroutine that it passes through.
class PromiseFailed : public std::runtime_error {
public:
    PromiseFailed(const char* message, std::exception_ptr inner) : runtime_error(message), _inner(std::move(inner)) {}
    const std::exception_ptr& Inner() const { return _inner; }

private:
    std::exception_ptr _inner;
};

/// A call was given nothing where it needs something: an empty function, or a handle without a value.
class ArgumentNull : public std::invalid_argument {
public:
    explicit ArgumentNull(const std::string& paramName)
        : invalid_argument("Argument must not be null: " + paramName), _paramName(paramName) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

/// The error inside all PromiseFailed wrappers.
std::exception_ptr RootCause(std::exception_ptr error);

/// The message of the root cause.
std::string ErrorText(const std::exception_ptr& error);
std::string ErrorText(const std::exception& error);

} // namespace Helmsa
