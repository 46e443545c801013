/*
 * Switches contest screens, keeps small counters in storage and pays out a place. The counters
 * live under the caller's key and are read afresh on each call, so callers that pass the same key
 * share a count. Paying grants the rewards first and hands back a payload for the caller to open
 * the chest with.
 */
#include "views/contests/contest_flow.h"

#include "core/storage/storage_model.h"
#include "core/ui/event_chest_id_by_place.h"
#include "core/view_management/view_names.h"
#include "models/bonus_chest/open_chest_payload.h"
#include "models/rewards/rewards.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

constexpr int HowItWorksShownMaxCount = 2;
constexpr int Milestones[] = {5, 10, 20};

class ContestFlow final : public IContestFlow {
public:
    ContestFlow(Plinthos::IViewManager& views, IProceduralAnimationService& flyOuts, IStorageModel& storage,
                IRewardsService& rewards)
        : _views(views), _flyOuts(flyOuts), _storage(storage), _rewards(rewards) {}

    // The name is taken by value, so the coroutine has its own copy. The fly-outs are stopped and
    // given their new state before the view opens.
    Helmsa::Promise<> OpenScreen(StateType flyOutState, std::string viewName) override {
        _flyOuts.StopAnimation();
        _flyOuts.SetAnimationsGlobalState(flyOutState);
        co_await _views.Open(LayerNames::ScreenLayer, std::move(viewName));
    }

    bool CountGuideShowing(std::string_view key) override {
        // Stored counts of 0 and 1 answer true and become 1 and 2. From 2 on the answer is false
        // and nothing more is written.
        const int shown = _storage.LoadInt(key);
        if (shown >= HowItWorksShownMaxCount)
            return false;
        _storage.SaveInt(key, shown + 1);
        return true;
    }

    std::optional<int> CountMilestone(std::string_view key) override {
        const int count = AddToCount(_storage.LoadInt(key), 1);
        _storage.SaveInt(key, count);
        // The count is saved each time but answered only at a milestone: a stored 4 gives 5, a
        // stored 5 gives nothing.
        return std::ranges::count(Milestones, count) > 0 ? std::optional(count) : std::nullopt;
    }

    Plinthos::Payload PayPlace(int place, const std::vector<Reward>& rewards) override {
        for (const Reward& reward : rewards)
            _rewards.CollectReward(reward);
        return std::make_shared<OpenChestPayload>(EventChestIdByPlace::GetChestType(place),
                                                  [rewards] { return rewards; });
    }

private:
    Plinthos::IViewManager& _views;
    IProceduralAnimationService& _flyOuts;
    IStorageModel& _storage;
    IRewardsService& _rewards;
};

} // namespace

void InstallContestFlow(Plinthos::Installer& installer) {
    installer.FastBind<ContestFlow, IContestFlow>();
}

} // namespace Corvantis::Tessary
