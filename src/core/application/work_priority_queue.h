// Lines up what features want to show on the main screen, so that it appears one thing at a time.
#pragma once

#include "helmsa/promise_tool.h"

#include <functional>
#include <string>

namespace Corvantis::Tessary {

class IWorkPriorityQueue {
public:
    virtual ~IWorkPriorityQueue() = default;

    /// `work` returns nothing, or a promise that the queue waits for. The highest priority runs first, equal ones in
    /// the order added; an idle queue starts at once. A failure is logged and the next item runs.
    template <class Work>
    void AddAction(Work work, int priority) {
        if constexpr (std::is_void_v<std::invoke_result_t<Work>>)
            Enqueue(
                [work] {
                    work();
                    return Helmsa::PromiseTool::GetSuccessful();
                },
                priority);
        else
            Enqueue(std::move(work), priority);
    }

    /// No further item starts until every block is lifted.
    virtual void Block(const std::string& blockName) = 0;
    virtual void Unblock(const std::string& blockName) = 0;
    /// Drops the waiting items; the running one and the blocks stay.
    virtual void Clear() = 0;

private:
    virtual void Enqueue(std::function<Helmsa::Promise<>()> work, int priority) = 0;
};

} // namespace Corvantis::Tessary
