// Several failures reported as one.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace Helmsa {

/// Several failures at once, as of requests that were awaited together. The message may be empty: the failures then
/// speak for themselves.
class Failures : public std::runtime_error {
public:
    explicit Failures(std::vector<std::exception_ptr> inners, const std::string& message = {})
        : runtime_error(message), _inners(std::move(inners)) {}
    /// In the order in which they were awaited.
    const std::vector<std::exception_ptr>& Inners() const { return _inners; }

private:
    std::vector<std::exception_ptr> _inners;
};

} // namespace Helmsa
