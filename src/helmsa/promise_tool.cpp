#include "helmsa/promise_tool.h"

namespace Helmsa::PromiseTool {

// A settled promise keeps no callbacks and never changes again, so every caller and every game can share one.
Promise<> GetSuccessful() {
    static const Promise<> succeeded = [] {
        const ControllablePromise<> promise;
        promise.Success();
        return Promise<>(promise);
    }();
    return succeeded;
}

Promise<> AwaitAll(std::vector<Promise<>> promises) {
    for (const Promise<>& promise : promises)
        co_await promise;
}

Promise<> AwaitAny(const std::vector<Promise<>>& promises) {
    if (promises.empty())
        return Promise<>(std::make_shared<ResultState<void>>());
    const ControllablePromise<> any;
    for (const Promise<>& promise : promises)
        promise.Finally([any] { any.TrySuccess(); });
    return any;
}

} // namespace Helmsa::PromiseTool
