// The handler behind every wait for a value or a firing.
#pragma once

#include "helmsa/errors.h"
#include "helmsa/promise.h"

namespace Helmsa {

/// Completes its promise with the first value that meets the predicate. Bind it within Waiting(), and it leaves its
/// list before it completes, so a nested notification cannot complete it twice. An empty predicate is refused here,
/// before anything is bound, rather than at every later notification.
template <class T>
class FirstMatch {
public:
    explicit FirstMatch(std::function<bool(const T&)> predicate) : _wait(std::make_shared<Wait>()) {
        if (!predicate)
            throw ArgumentNull("predicate");
        _wait->predicate = std::move(predicate);
    }

    Scope Waiting() const { return _wait->lifetime; }
    Promise<T> Result() const { return _wait->promise; }

    void operator()(const T& value) const {
        const auto wait = _wait;
        if (!wait->predicate(value))
            return;
        wait->lifetime.Close();
        wait->promise.TrySuccess(value);
    }

private:
    struct Wait {
        std::function<bool(const T&)> predicate;
        ControllablePromise<T> promise;
        Lifetime lifetime;
    };
    std::shared_ptr<Wait> _wait;
};

} // namespace Helmsa
