// One request for a fly-out, as the view that plays it sees it.
#pragma once

#include "models/procedural_animation/procedural_animation_service.h"

namespace Corvantis::Tessary {

/// Its holder must complete or cancel it. Dropping it unfinished is an error, which fails the submitter's promise.
class ProceduralAnimationSource {
public:
    ProceduralAnimationSource(SubmitAnimationData data, Helmsa::Scope untilStopped,
                              std::function<void(ContainerType)> itemReached);
    ProceduralAnimationSource(const ProceduralAnimationSource&) = delete;
    ~ProceduralAnimationSource();

    const std::vector<Reward>& Rewards() const { return _data.Rewards; }
    std::optional<ContainerType> Container() const { return _data.Container; }

    /// Ends when the queue is stopped.
    Helmsa::Scope UntilStopped() const { return _untilStopped; }
    Helmsa::Promise<> CompletionHandle() const { return _completion; }

    /// To be called once for every item that arrives.
    void OnItemReached(ContainerType container);

    /// Each logs an error, and does nothing else, for a request that has ended.
    void Complete();
    void Cancel();

private:
    SubmitAnimationData _data;
    Helmsa::Scope _untilStopped;
    std::function<void(ContainerType)> _itemReached;
    Helmsa::ControllablePromise<> _completion;
};

} // namespace Corvantis::Tessary
