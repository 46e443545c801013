// How a fly-out request reports its arrivals and its end.
#include "models/procedural_animation/procedural_animation_source.h"

#include "helmsa/logger.h"

#include <utility>

namespace Corvantis::Tessary {
namespace {

// Words for the error logs below. "Pending" is what remains when none of the three ends applies.
const char* StatusName(const Helmsa::Promise<>& handle) {
    if (handle.IsSucceeded())
        return "Succeeded";
    if (handle.IsFailed())
        return "Faulted";
    return handle.IsCancelled() ? "Canceled" : "Pending";
}

} // namespace

ProceduralAnimationSource::ProceduralAnimationSource(SubmitAnimationData data, Helmsa::Scope untilStopped,
                                                     std::function<void(ContainerType)> itemReached)
    : _data(std::move(data)), _untilStopped(std::move(untilStopped)), _itemReached(std::move(itemReached)) {}

// A submitter awaiting the handle, and the queue that waits for it before handing out the next
// request, would otherwise wait forever. A request already completed or cancelled goes quietly.
ProceduralAnimationSource::~ProceduralAnimationSource() {
    if (!_completion.IsPending())
        return;
    const std::string message = "ProceduralAnimationSource was not completed during its lifetime.";
    Helmsa::Logger::LogError(message);
    _completion.Fail(message);
}

void ProceduralAnimationSource::OnItemReached(ContainerType container) {
    // The callback is taken out before it is called, so it cannot run twice, even if it leads back
    // here. With three items, the first call runs it and then reports the item, and the next two
    // only report theirs. A request without a callback skips this step.
    if (const auto firstReached = std::exchange(_data.RewardReachedContainer, nullptr))
        firstReached();
    _itemReached(container);
}

void ProceduralAnimationSource::Complete() {
    // Checked first, so a stopped request is not reported as played. The handle stays pending
    // here, and its holder still has to call Cancel.
    if (_untilStopped.IsEnded())
        Helmsa::Logger::LogError("Cancelled animation can not be completed");
    else if (!_completion.TrySuccess())
        Helmsa::Logger::LogError(std::string("Fail to set result for animation completion handle\nTask status = ") +
                                 StatusName(_completion));
}

// Does not look at the scope, so it also works after a stop, which is how the playing request is
// meant to end. A second call finds the handle ended and only logs its status.
void ProceduralAnimationSource::Cancel() {
    if (_completion.IsPending())
        _completion.Cancel();
    else
        Helmsa::Logger::LogError(std::string("Fail to set handle cancelled.\nStatus = ") + StatusName(_completion));
}

} // namespace Corvantis::Tessary
