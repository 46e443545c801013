#include "models/lobby/lobby_queue.h"

#include "core/application/work_priority_queue.h"
#include "core/view_management/view_names.h"
#include "helmsa/aggregate.h"
#include "helmsa/logger.h"
#include "models/lobby/lobby_step.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

constexpr const char* MainScreenActionQueueBlock = "MainScreenActionQueueBlock";
constexpr double WorkQueueDelay = 0.2;

int PriorityOf(LobbyStep step) {
    switch (step) {
    case LobbyStep::NoAdsOffer: return Priorities::NoAdsOffer;
    case LobbyStep::DailyReward: return Priorities::DailyReward;
    case LobbyStep::PortalItems: return Priorities::Hammers;
    case LobbyStep::EndlessSale: return Priorities::EndlessSale;
    case LobbyStep::ColorBlast: return Priorities::ColorBlast;
    case LobbyStep::WinXEvent: return Priorities::WinXEvent;
    case LobbyStep::PlaneRush: return Priorities::Rush;
    case LobbyStep::Race: return Priorities::Race;
    default: return Priorities::ModalWindows;
    }
}

class LobbyQueue final : public ILobbyQueue {
public:
    LobbyQueue(IWorkPriorityQueue& queue, Engine::Scheduler& scheduler, Plinthos::IViewManager& views,
               Plinthos::All<ILobbyStep> steps, Plinthos::All<ILobbyDetour> detours)
        : _queue(queue), _scheduler(scheduler), _views(views), _steps(std::move(steps)), _detours(std::move(detours)) {
        std::ranges::stable_sort(_steps, {}, &ILobbyStep::Step);
    }

    void Hold() override {
        _isHeld = true;
        _queue.Block(MainScreenActionQueueBlock);
    }

    Helmsa::Promise<> Run(Helmsa::Scope screen) override {
        co_await TakeDetours();

        for (ILobbyStep* step : _steps) {
            step->OnQueued();
            _queue.AddAction([this, step] { return RunOnAFreePopupLayer(*step); }, PriorityOf(step->Step()));
        }
        const Helmsa::ControllablePromise<> allShown;
        _queue.AddAction([allShown] { allShown.TrySuccess(); }, Priorities::UnlockLobbyInput);

        co_await _scheduler.Delay(screen, WorkQueueDelay);
        _isHeld = false;
        _queue.Unblock(MainScreenActionQueueBlock);
        co_await allShown;
    }

private:
    // A detour that works replaces the screen, which cancels Run. After one that fails the lobby opens as usual.
    Helmsa::Promise<> TakeDetours() {
        for (ILobbyDetour* detour : _detours) {
            try {
                if (detour->NeedInstantOpening())
                    co_await detour->OpenInstantly();
            } catch (const std::exception& error) {
                Helmsa::Logger::LogException(error);
            }
        }
    }

    // A step's popup must not take the place of one that the player opened from an earlier step's, nor cut into an
    // opening that has already closed that earlier popup. Nor may it show once the queue is held again: the player
    // may have left for a level while it waited.
    Helmsa::Promise<> RunOnAFreePopupLayer(ILobbyStep& step) {
        const auto isFree = [this](const auto&...) { return !_views.IsLayerBusy(LayerNames::PopupLayer); };
        while (!isFree()) {
            const Helmsa::IBindable<bool> free =
                Helmsa::Aggregate(isFree, _views.GetLayer(LayerNames::PopupLayer).CurrentView(), _views.OpeningLayer());
            co_await free.WillBe([](bool isFree) { return isFree; });
            co_await _scheduler.NextFrame({}); // out of the change that freed it
        }
        if (!_isHeld)
            co_await step.Run();
    }

    IWorkPriorityQueue& _queue;
    Engine::Scheduler& _scheduler;
    Plinthos::IViewManager& _views;
    Plinthos::All<ILobbyStep> _steps;
    Plinthos::All<ILobbyDetour> _detours;
    bool _isHeld = false;
};

} // namespace

void InstallLobbyQueue(Plinthos::Installer& installer) {
    installer.FastBind<LobbyQueue, ILobbyQueue>();
}

} // namespace Corvantis::Tessary
