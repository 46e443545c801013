// The card of one store item. Its template decides which of the item's parts it shows.
#pragma once

#include "core/ui/styles/style_setter.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "models/store/store_item.h"
#include "views/store/store_animations.h"

namespace Corvantis::Tessary {

/// One reward on a card: any of its icon, its amount and its name.
class StoreRewardItem final : public Engine::Component {
public:
    void Init(const StoreRewardModel& model);

private:
    Engine::OptionalRef<Engine::Image> _icon{this, "icon"};
    /// In place of the icon: a picture by the reward's id, for the rewards that share one icon.
    Engine::OptionalRef<BaseStyle> _picture{this, "picture"};
    Engine::OptionalRef<Engine::Label> _count{this, "count"};
    Engine::OptionalRef<Engine::Label> _caption{this, "caption"};
    /// By the kind of reward ("coins", "time" for the rewards counted in hours, "count" for the rest), the key of the
    /// text with one placeholder that the value goes into: `countMask="count: STORE_COUNT, time: TIME_HOURS"`. One
    /// cell can show several kinds, as a bundle's extras do. A kind without a mask shows the value alone.
    Engine::Param<StyleTable<std::string>> _countTextMask{this, "countMask"};
};

class StoreItemView final : public Engine::Component {
public:
    Helmsa::Event<const StoreItemModel&> PurchaseButtonClick;

    void Init(const StoreItemModel& item);
    const StoreItemModel& Item() const { return _item; }

    /// Comes in from the right. The later its place in the list, the longer it takes.
    void SlideIn(int index);

    // The glows and the stars follow every start scale, so that they come and go with what they light.
    void SetStartScale(float scale);
    void SetStartRewardsScale(float scale);
    void SetStartVFXScale(float scale);
    /// The card, with its first two glows and its first two stars. A card with fewer than two of either leaves those
    /// as they are.
    void AnimateBounceBundle();
    /// One reward, with the glow and the stars of its place. A custom scale below 1 takes the card's own. Nothing
    /// happens for a reward that the card does not show.
    void AnimateBounceStoreItemObject(std::size_t index, int customGlowScale, int customStarScale);

private:
    static constexpr std::size_t FirstVfxIndex = 0;
    static constexpr std::size_t SecondVfxIndex = 1;

    void OnCreated() override;
    void ShowRewards();
    void Bounce(Engine::Node& node);

    Engine::Ref<Engine::Node> _card{this, "card"};
    Engine::OptionalRef<Engine::Button> _buy{this, "buy"};
    Engine::OptionalRef<Engine::Label> _price{this, "buy"};
    Engine::OptionalRef<Engine::Label> _title{this, "title"};
    Engine::OptionalRef<Engine::Label> _description{this, "description"};
    /// Takes the item's id.
    Engine::OptionalRef<BaseStyle> _picture{this, "picture"};
    /// The first rewards go in these, and the rest in copies of `extraCell` under `extras`.
    Engine::Refs<StoreRewardItem> _fixedCells{this, "cell"};
    Engine::OptionalRef<Engine::Node> _extras{this, "extras"};
    Engine::Prefab _extraCell{this, "extraCell", Engine::Prefab::Optional};
    /// Particle effects, in the order of the rewards that they go with.
    Engine::Refs<Engine::Node> _glows{this, "glow"};
    Engine::Refs<Engine::Node> _stars{this, "stars"};
    const BundleAnimationData& _bundleAnimationData = StoreAnimations::Bundle;

    StoreItemModel _item;
    std::vector<StoreRewardItem*> _cells;
    Engine::Tween _slide;
};

} // namespace Corvantis::Tessary
