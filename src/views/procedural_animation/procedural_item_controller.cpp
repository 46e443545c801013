// Spawns the items of a request one by one and waits for them all.
#include "views/procedural_animation/procedural_item_controller.h"

#include "engine/scene/templates.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "helmsa/promise_tool.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "models/rewards/reward_ids.h"

#include <fmt/format.h>

#include <utility>

namespace Corvantis::Tessary {
namespace {

// Lets the last hit effect and label play out.
constexpr float LingerSeconds = 1;

} // namespace

// Works through the rewards in order, showing an amount label and then spawning items with pauses
// between them, and removes its own node once all have arrived. SpawnItems waits only for the
// pauses, so items of several rewards can be in the air together. Each spawned item goes into
// _items, which StopAnimation uses to cancel it, and its promise into _arrivals, which is awaited
// at the end.
Helmsa::Promise<> ProceduralItemController::PlayAnimation(std::vector<AnimationData> rewards, ItemReached itemReached) {
    for (const AnimationData& reward : rewards) {
        if (!reward.Target)
            continue;
        if (reward.RewardId != ProceduralIds::LevelChest)
            ShowAmount(reward);
        co_await SpawnItems(reward, itemReached);
    }
    co_await Helmsa::PromiseTool::AwaitAll(_arrivals);
    GetNode().Destroy(LingerSeconds);
}

void ProceduralItemController::StopAnimation() {
    // The list is detached from the member before any item is cancelled, and items that are
    // already gone are skipped.
    for (const auto& item : std::exchange(_items, {})) {
        if (item)
            item->Cancel();
    }
    GetNode().DestroyNow();
}

Helmsa::Promise<> ProceduralItemController::SpawnItems(AnimationData reward, ItemReached itemReached) {
    auto& templates = GetWorld().Get<Engine::Templates>();
    float delayAfter = 0;
    // An amount of 3 gives three items, and so does 2.5, because index 2 is still below it. An
    // amount of 0 gives none, and the delay after it stays 0.
    for (int index = 0; index < MostFlyingItemsPerReward && static_cast<float>(index) < reward.RewardAmount; ++index) {
        auto& item = *templates.Instantiate(reward.ItemTemplate, GetNode()).Get<ProceduralItem>();
        // Must come before PlayAnimation, which takes the item's position as the start of its
        // flight.
        item.GetNode().SetLocalPosition(StartOf(reward));
        _items.emplace_back(&item);
        _arrivals.push_back(item.PlayAnimation(reward).OnSuccess(
            [itemReached, container = reward.Container] { itemReached(container); }));
        // The delays belong to the item's template, so they are known only once an item exists.
        delayAfter = item.DelayAfterSpawn();
        co_await Delay(item.DelayBetweenSpawns());
    }
    co_await Delay(delayAfter);
}

void ProceduralItemController::ShowAmount(const AnimationData& reward) {
    auto& label = _amount.Instantiate<Engine::Label>(GetNode());
    label.SetText(fmt::format("+{}", reward.RewardAmount));
    label.SetAlpha(0);
    label.GetNode().SetLocalPosition(StartOf(reward) + Engine::Vec3(*_amountFrom, 0));

    Sequence(label)
        .Append(FadeTo(label, 1, _fadeTime))
        .Join(LocalMoveTo(label.GetNode(), StartOf(reward) + Engine::Vec3(*_amountTo, 0), _moveTime))
        .Append(FadeTo(label, 0, _fadeTime))
        .OnComplete([&label] { label.GetNode().Destroy(); });
}

Engine::Vec3 ProceduralItemController::StartOf(const AnimationData& reward) const {
    // Labels and items are children of this node, so the spawn point is brought into its local
    // space.
    return GetNode().InverseTransformPoint(reward.SpawnPoint->WorldPosition());
}

} // namespace Corvantis::Tessary
