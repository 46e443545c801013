#include "helmsa/promise_tool.h"

namespace Helmsa::PromiseTool {

Promise<> GetSuccessful() {
    co_return;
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
