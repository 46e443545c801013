// Hands fly-out requests to their one player, each after the one before has ended.
#include "models/procedural_animation/procedural_animation_service.h"

#include "helmsa/promise_tool.h"
#include "models/procedural_animation/procedural_animation_source.h"
#include "plinthos/installer.h"

#include <deque>
#include <utility>
#include <vector>

namespace Corvantis::Tessary {
namespace {

using Request = std::shared_ptr<ProceduralAnimationSource>;

// Submitters add requests to one queue, and a single consumer takes them out through
// GetNextAnimation. Each request's completion handle links the two sides: the submitter awaits it,
// and the queue holds back the next request until it has ended. A request that has been handed out
// is no longer in the waiting list, so a stop reaches it through the scope it was built with.
class ProceduralAnimationService final : public IProceduralAnimationService, public Helmsa::Owner {
public:
    ~ProceduralAnimationService() override { CancelWaiting(); }

    Helmsa::Promise<> ScheduleAndPlayAnimation(SubmitAnimationData data) override {
        const auto request = std::make_shared<ProceduralAnimationSource>(
            std::move(data), _untilStopped, [this](ContainerType container) { RewardReachTarget(container); });
        // The request must be in the queue before the signal, because a consumer woken by it looks
        // at the queue again.
        _waiting.push_back(request);
        // A fresh promise takes the member's place before the old one succeeds, so a consumer that
        // finds the queue empty again waits for the next submission and not for a signal already
        // spent.
        std::exchange(_submitted, {}).Success();
        return request->CompletionHandle();
    }

    void StopAnimation() override {
        CancelWaiting();
        _untilStopped.End();
    }

    StateType State() const override { return _state; }
    void SetAnimationsGlobalState(StateType state) override { _state = state; }

    Helmsa::Promise<Request> GetNextAnimation([[maybe_unused]] Helmsa::Scope consumer) override {
        // The refused second caller throws before the guard below exists, so it does not clear the
        // flag that the first caller still holds.
        if (std::exchange(_isFetching, true))
            throw std::logic_error(
                "Procedural animation service does not support handling animations queue by two consumers.");
        const Helmsa::ScopeExit fetched([this] { _isFetching = false; });

        // Empty until the first request is handed out. Waiting for the end, not for success, lets
        // a cancelled or failed request free the queue too.
        if (_playing)
            co_await Helmsa::Ended(_playing);
        while (_waiting.empty())
            co_await _submitted;

        const Request request = _waiting.front();
        _waiting.pop_front();
        _playing = request->CompletionHandle();
        co_return request;
    }

    void AddCounting(Helmsa::Promise<> counting) override {
        // Finished countings are dropped on each addition, so the list does not grow with every
        // landing.
        DropCounted();
        // Wrapped so that a counting that fails or is cancelled still counts as ended for whoever
        // awaits them all.
        _counting.push_back(Helmsa::Ended(counting));
    }

    Helmsa::Promise<> Counted() override {
        DropCounted();
        return Helmsa::PromiseTool::AwaitAll(_counting);
    }

private:
    void DropCounted() {
        std::erase_if(_counting, [](const Helmsa::Promise<>& counting) { return !counting.IsPending(); });
    }

    void CancelWaiting() {
        // The list is emptied before anything is cancelled, so a request submitted in response to
        // a cancellation joins the new list and this loop does not touch it.
        for (const Request& request : std::exchange(_waiting, {}))
            request->Cancel();
    }

    StateType _state = StateType::Main;
    std::deque<Request> _waiting;
    Helmsa::Promise<> _playing;
    Helmsa::ControllablePromise<> _submitted;
    Helmsa::Lifetime _untilStopped;
    std::vector<Helmsa::Promise<>> _counting;
    bool _isFetching = false;
};

} // namespace

void InstallProceduralAnimation(Plinthos::Installer& installer) {
    installer.FastBind<ProceduralAnimationService, IProceduralAnimationService>()
        .ForViews<IProceduralAnimationService>();
}

} // namespace Corvantis::Tessary
