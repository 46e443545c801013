// What came with a removal of ads flies to its counters as soon as the main screen is there to show it.
#include "core/view_management/view_names.h"
#include "models/lobby/lobby_step.h"
#include "models/offers/offers.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/rewards/reward_ids.h"
#include "models/store/store_item.h"
#include "plinthos/installer.h"
#include "plinthos/view_manager.h"

namespace Corvantis::Tessary {
namespace {

// The rewards can set off by two ways, a direct call or the lobby step, and whichever first finds
// the main screen takes them.
class NoAdsOfferService final : public INoAdsOfferService, public ILobbyStep {
public:
    NoAdsOfferService(IProceduralAnimationService& animations, Plinthos::IViewManager& views)
        : _animations(animations), _views(views) {}

    void SetStoreItem(const StoreItemModel& item) override {
        // A new item replaces the last one, including rewards that have not flown yet. An item
        // with the ad removal and two other rewards leaves two in the list.
        _rewardsToFly.clear();
        for (const StoreRewardModel& entry : item.Rewards)
            if (entry.Reward.Id != RewardIds::RemoveAds)
                _rewardsToFly.push_back(entry.Reward);
    }

    void AnimateCollectNoAdsRewards() override {
        // On another screen the rewards stay in the list for a later call. The exchange empties
        // the list as it hands them over, so a second call plays nothing.
        if (!_rewardsToFly.empty() && _views.GetViewName(LayerNames::ScreenLayer) == ViewNames::MainScreen)
            _animations.ScheduleAndPlayAnimation({.Rewards = std::exchange(_rewardsToFly, {})});
    }

    LobbyStep Step() const override { return LobbyStep::NoAdsOffer; }

    // Completes without waiting for the flight to end, so it does not hold up the lobby.
    Helmsa::Promise<> Run() override {
        AnimateCollectNoAdsRewards();
        co_return;
    }

private:
    IProceduralAnimationService& _animations;
    Plinthos::IViewManager& _views;
    std::vector<Reward> _rewardsToFly;
};

} // namespace

void InstallNoAdsOffer(Plinthos::Installer& installer) {
    installer.FastBind<NoAdsOfferService, INoAdsOfferService>().ForServices<ILobbyStep>();
}

} // namespace Corvantis::Tessary
