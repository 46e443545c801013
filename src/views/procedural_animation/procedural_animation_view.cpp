// The one player of the fly-out queue. It decides what flies for each reward, from where and to which anchor.
#include "core/assets/asset_paths.h"
#include "core/assets/assets_model.h"
#include "core/view_management/view_names.h"
#include "helmsa/enum_names.h"
#include "helmsa/logger.h"
#include "models/procedural_animation/procedural_animation_source.h"
#include "models/rewards/reward_ids.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/procedural_animation/procedural_item_controller.h"

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

using Request = std::shared_ptr<ProceduralAnimationSource>;
using enum ContainerType;

// Turns each request from the queue into flights, and settles the request when they are over. For
// every reward the view model picks a route, which gives the item template, the anchor to fly to
// and perhaps a spawn point, and adds the amount, the icon and the target as they stand at that
// moment. The view then adds the spawn node, which only it can know. The finished list goes to a
// controller instantiated for that request alone, and arrivals travel back through a callback to
// the request.
struct Route {
    std::string_view RewardId;
    const char* Item;
    ContainerType Container;
    /// Names a spawn point. Without one the flight starts at the fallback point.
    std::optional<ContainerType> Spawn;
};

// Serves every id that the table does not list. It has no spawn point of its own.
constexpr Route CommonRoute{{}, "CommonProceduralItem", Boosters, {}};
// This route and the next have names because RouteOf also returns them by container, without
// looking at the id.
constexpr Route WeeklyRoute{ProceduralIds::Weekly, "WeeklyProceduralItem", Weekly, Weekly};
constexpr Route PortalRoute{ProceduralIds::Portal, "PortalProceduralItem", Portal, Portal};

// Searched from the top by id. The boosters show that the two ends are independent: they fly to
// the Boosters anchor but leave from the Coin spawn point.
constexpr Route Routes[] = {
    {RewardIds::Lives, "LivesProceduralItem", Heart, Heart},
    {RewardIds::InfinityLives, "LivesProceduralItem", Heart, Heart},
    {RewardIds::Coins, "CoinProceduralItem", Coin, Coin},
    {RewardIds::ClockPregame, "BoosterProceduralItem", Boosters, Coin},
    {RewardIds::InfinityClock, "BoosterProceduralItem", Boosters, Coin},
    {RewardIds::LightningPregame, "BoosterProceduralItem", Boosters, Coin},
    {RewardIds::InfinityLightning, "BoosterProceduralItem", Boosters, Coin},
    {RewardIds::Magnet, "BoosterProceduralItem", Boosters, Coin},
    {RewardIds::Freeze, "BoosterProceduralItem", Boosters, Coin},
    {RewardIds::Undo, "BoosterProceduralItem", Boosters, Coin},
    {RewardIds::Fan, "BoosterProceduralItem", Boosters, Coin},
    {ProceduralIds::PlaneRush, "ChestProceduralItem", PlaneRush, {}},
    {ProceduralIds::ColorBlast, "ColorBlastProceduralItem", ColorBlast, {}},
    {ProceduralIds::StarChest, "ChestProceduralItem", Boosters, StarChallenge},
    {ProceduralIds::GemChest, "ChestProceduralItem", Boosters, GemChallenge},
    {ProceduralIds::CoinChest, "ChestProceduralItem", Boosters, CoinChallenge},
    {ProceduralIds::LevelChest, "LevelChestProceduralItem", Boosters, LevelChallenge},
    WeeklyRoute,
    PortalRoute,
};

// In a request for the weekly challenge or the portal the id is that of an item, and says nothing of the route.
const Route& RouteOf(const std::string& rewardId, std::optional<ContainerType> container) {
    // The container is tested before the id, so a request for Weekly whose reward is Coins gets
    // WeeklyProceduralItem and not CoinProceduralItem.
    if (container == Weekly)
        return WeeklyRoute;
    if (container == Portal)
        return PortalRoute;
    const auto route = std::ranges::find(Routes, rewardId, &Route::RewardId);
    return route == std::end(Routes) ? CommonRoute : *route;
}

float AmountOf(const Reward& reward) {
    // For these three ids Value does not count items. A Value of 3600 gives 1, so one item flies
    // under the label +1, where the plain value would fill the stream up to its cap.
    const bool isDuration = reward.Id == RewardIds::InfinityClock || reward.Id == RewardIds::InfinityLightning ||
                            reward.Id == RewardIds::InfinityLives;
    return isDuration ? 1 : reward.Value;
}

class ProceduralAnimationViewModel final : public Plinthos::ViewModel {
public:
    ProceduralAnimationViewModel(IProceduralAnimationService& queue, IViewsContainerManager& anchors,
                                 IAssetsModel& assets)
        : _queue(queue), _anchors(anchors), _assets(assets) {}

    Helmsa::Promise<Request> GetNextAnimation() { return _queue.GetNextAnimation(this); }

    // The test is by exclusion: a state counts as an event window unless it is one of these three,
    // and so will any state added later.
    bool IsEventWindowShown() const {
        const StateType state = _queue.State();
        return state != StateType::Main && state != StateType::Game && state != StateType::EndlessSale;
    }

    /// Everything but the spawn point, which belongs to the view.
    Helmsa::Promise<AnimationData> Prepare(Reward reward, std::optional<ContainerType> container) {
        // The reward is a by-value parameter and the route a constant with static storage, so both
        // outlast the suspension below.
        const Route& route = RouteOf(reward.Id, container);
        AnimationData data{.ItemTemplate = route.Item, .RewardId = reward.Id, .RewardAmount = AmountOf(reward)};
        // The weekly icon comes from the cache without waiting, while the portal icon is loaded
        // with the reward id as its path. Otherwise Icon stays empty and the item uses a style
        // named after the reward.
        if (container == Weekly)
            data.Icon = _assets.GetCachedAsset<Engine::Sprite>(AssetPaths::SpecialItemIcon(reward.Id));
        else if (container == Portal)
            data.Icon = co_await _assets.LoadAsset<Engine::Sprite>(reward.Id);

        // A container named by the request wins over the route's. The anchor is looked up after
        // the load, so it is the one registered when the icon is ready.
        Aim(data, container.value_or(route.Container));
        // Where its own counter is not on the screen, a reward flies to the boosts instead.
        const bool hasCounter = route.Container == Heart || route.Container == Coin || route.Container == Weekly;
        // Coins without a Coin anchor are aimed at Boosters, for example, but only if the request
        // named no container. If that anchor is missing too, Target stays empty and the controller
        // leaves the reward out.
        if (!data.Target && !container && hasCounter)
            Aim(data, Boosters);
        co_return data;
    }

private:
    // Sets both fields together, because Container is what gets reported on arrival and must match
    // the place the item really flew to.
    void Aim(AnimationData& data, ContainerType container) const {
        data.Container = container;
        data.Target = _anchors.GetView<BaseViewComponent>(container);
    }

    IProceduralAnimationService& _queue;
    IViewsContainerManager& _anchors;
    IAssetsModel& _assets;
};

class ProceduralAnimationView final : public Plinthos::ViewBehaviour<ProceduralAnimationViewModel> {
    void OnViewModelSet() override { Consume(); }

    // The queue hands out a request only when the one before has ended, so they never overlap.
    Helmsa::Promise<> Consume() {
        // Serve is not awaited. The waiting is done by GetNextAnimation, and the loop has no exit
        // of its own.
        while (true)
            Serve(co_await Model().GetNextAnimation());
    }

    Helmsa::Promise<> Serve(Request request) {
        // However this ends short of completing it, the submitter and the queue must not be left waiting.
        const Helmsa::ScopeExit cancel([&] {
            if (request->CompletionHandle().IsPending())
                request->Cancel();
        });
        try {
            co_await Play(request->UntilStopped(), request);
            // Reached only when Play returns without throwing. After an exception the request is
            // still pending, and the guard above cancels it.
            request->Complete();
        } catch (const std::exception& error) {
            Helmsa::Logger::LogException(error);
        }
    }

    Helmsa::Promise<> Play(Helmsa::Scope untilStopped, Request request) {
        std::vector<AnimationData> rewards;
        // Rewards are prepared one after another, which keeps their order and means that nothing
        // flies until the last icon has loaded.
        for (const Reward& reward : request->Rewards()) {
            rewards.push_back(co_await Model().Prepare(reward, request->Container()));
            rewards.back().SpawnPoint = &SpawnPointOf(RouteOf(reward.Id, request->Container()));
        }

        // A handle and not a reference, because the controller destroys its own node and the guard
        // below must be able to tell.
        const Engine::Handle<ProceduralItemController> controller =
            &_controller.Instantiate<ProceduralItemController>(GetNode());
        // Acts only when the request was stopped midway. After a normal finish the controller is
        // left to linger and remove itself.
        const Helmsa::ScopeExit stop([&] {
            if (controller && untilStopped.IsEnded())
                controller->StopAnimation();
        });
        // The callback holds its own share of the request, so a late arrival still has something
        // to report to. It runs once per item, not once per reward.
        co_await controller->PlayAnimation(std::move(rewards),
                                           [request](ContainerType container) { request->OnItemReached(container); });
    }

    Engine::Node& SpawnPointOf(const Route& route) const {
        // An event window overrides the route, so all flights then start from one point. Otherwise
        // a route without a spawn point and a name with no matching child both end at the
        // fallback.
        if (Model().IsEventWindowShown())
            return _eventSpawnPoint;
        Engine::Node* point = route.Spawn ? _spawnPoints->Find(Helmsa::NameOf(*route.Spawn)) : nullptr;
        return point ? *point : *_fallbackSpawnPoint;
    }

    /// Its children are named after container types.
    Engine::Ref<Engine::Node> _spawnPoints{this, "spawnPoints"};
    Engine::Ref<Engine::Node> _eventSpawnPoint{this, "eventSpawnPoint"};
    Engine::Ref<Engine::Node> _fallbackSpawnPoint{this, "fallbackSpawnPoint"};
    Engine::Prefab _controller{this, "controller"};
};

} // namespace

void InstallProceduralAnimationView(Plinthos::Installer& installer) {
    // Both components come to life inside templates and prefabs, so they are registered here
    // beside the view.
    installer.InstallComponent<ProceduralItem>();
    installer.InstallComponent<ProceduralItemController>();
    installer.InstallView<ProceduralAnimationView>(ViewNames::ProceduralAnimationView);
}

} // namespace Corvantis::Tessary
