// Promises that are already complete, combinations of promises, and conversions between them.
#pragma once

#include "helmsa/promise.h"

namespace Helmsa {

namespace PromiseTool {

Promise<> GetSuccessful();

template <class T>
Promise<T> GetSuccessful(T result) {
    const ControllablePromise<T> promise;
    promise.Success(std::move(result));
    return promise;
}

/// `error` is an exception_ptr or a message.
template <class T = void, class Error>
Promise<T> GetFailed(const Error& error) {
    const ControllablePromise<T> promise;
    promise.Fail(error);
    return promise;
}

/// Awaits them in order, so a failure shows only once everything before it has succeeded.
Promise<> AwaitAll(std::vector<Promise<>> promises);

/// Succeeds when the first of them ends, however it ends. With none, it never does.
Promise<> AwaitAny(const std::vector<Promise<>>& promises);

} // namespace PromiseTool

/// The same outcome with the result passed through `converter`. If that throws, the new promise fails with its
/// exception, which also reaches whoever completed `source`.
template <class Source, class Converter>
auto Convert(const Promise<Source>& source, Converter converter) {
    auto convert = [converter](const auto& result) mutable {
        if constexpr (std::is_invocable_v<Converter&>)
            return converter();
        else
            return converter(result);
    };
    using Stored = typename ControllablePromise<Source>::Result;
    using Target = decltype(convert(std::declval<Stored>()));

    const ControllablePromise<Target> target;
    source.OnSuccess([target, convert](const Stored& result) mutable {
        try {
            if constexpr (std::is_void_v<Target>) {
                convert(result);
                target.Success();
            } else {
                target.Success(convert(result));
            }
        } catch (...) {
            if (target.IsPending())
                target.Fail(std::current_exception());
            throw;
        }
    });
    source.OnFail([target](const std::exception_ptr& error) { target.Fail(error); });
    return Promise<Target>(target);
}

/// The same outcome without the result.
template <class T>
Promise<> Wrap(const Promise<T>& source) {
    return Convert(source, [] {});
}

/// The same outcome with the getter's value, read when `source` succeeds.
template <class Getter>
auto Wrap(const Promise<>& source, Getter resultGetter) {
    return Convert(source, std::move(resultGetter));
}

/// The same outcome, unless `scope` ends first: then it is cancelled.
template <class T>
Promise<T> Until([[maybe_unused]] Scope scope, Promise<T> source) {
    co_return co_await source;
}

/// Succeeds however `source` ends: for going on after a cancellation. A failure is still logged.
template <class T>
Promise<> Ended(const Promise<T>& source) {
    const ControllablePromise<> ended;
    source.Finally([ended] { ended.Success(); });
    return ended;
}

} // namespace Helmsa
