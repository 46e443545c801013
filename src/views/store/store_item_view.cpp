// How a card writes its rewards, and how it arrives.
#include "views/store/store_item_view.h"

#include "engine/tween/tweens.h"
#include "models/rewards/reward_ids.h"
#include "models/rewards/rewards.h"

#include <cmath>

namespace Corvantis::Tessary {
namespace {

using namespace Engine;

// A card is filled from its item and then moved by tweens. Filling stores the item and gives its
// rewards to cells by index, and the same index later picks the glow and the stars that bounce
// with a reward. The start scales are set at once, without a tween, and the bounces then bring
// things up from there. Only the slide is kept in a member, so that a new slide or a new item can
// end it; bounces run on by themselves.
constexpr float DistanceBetweenStoreItems = -50;
constexpr float BaseStoreItemAnimationDuration = 0.5f;
constexpr float DurationBetweenAnimateStoreItems = 0.1f;
/// Two frames, so that building the window does not eat the start of the motion.
constexpr float SlideDelay = 2.0f / 60;

/// "15 000": from five digits on, the thousands stand apart, with a space that never breaks the line.
std::string CoinsText(long long coins) {
    std::string digits = std::to_string(coins);
    if (digits.size() < 5)
        return digits;
    // The gap goes in from the right, so the positions still to come are not shifted by it. For
    // 1234567 it goes in at 4 and then at 1, giving 1 234 567; for 150000 it goes in at 3, and the
    // loop stops at 0, so no gap leads the number.
    constexpr std::string_view Gap = "\u00A0";
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), Gap);
    return digits;
}

std::string_view KindOf(const Reward& reward) {
    // Coins are tested first, so they are never taken for a duration. The names returned here are
    // the keys that a template uses in `countMask`.
    if (reward.Id == RewardIds::Coins)
        return "coins";
    return IsShownAsDuration(reward) ? "time" : "count";
}

} // namespace

void StoreRewardItem::Init(const StoreRewardModel& model) {
    const Reward& reward = model.Reward;
    if (_icon)
        _icon->SetSprite(model.Sprite);
    if (_picture)
        _picture->SetStyle(reward.Id);
    if (_caption)
        _caption->SetKey("STORE_PERK_" + reward.Id);
    // A count hidden for a reward of nothing stays hidden.
    if (!_count)
        return;
    if (reward.Value <= 0)
        return _count->SetActive(false);
    // Coins are rounded to a whole number, halves upwards here since the value is above zero:
    // 1499.5 is written as 1500 before it is grouped.
    std::string value = reward.Id == RewardIds::Coins ? CoinsText(std::llround(reward.Value)) : GetValueString(reward);
    if (const std::string* mask = _countTextMask->Find(KindOf(reward)); mask && !mask->empty())
        _count->SetKey(*mask, {std::move(value)});
    else
        _count->SetText(std::move(value));
}

void StoreItemView::OnCreated() {
    // The fixed cells come first and `ShowRewards` only adds behind them, so a cell's index stays
    // the index of its reward.
    _cells.assign(_fixedCells.begin(), _fixedCells.end());
    // The item is read at the time of the press, so a card that is filled again sells what it was
    // last given.
    if (_buy)
        _buy->Clicked.Add(this, [this] { PurchaseButtonClick(_item); });
}

void StoreItemView::Init(const StoreItemModel& item) {
    _item = item;
    // Brings a slide that is still running to its end, so that a card filled again in the middle
    // of it stands in its place.
    _slide.Complete();
    GetNode().SetName(item.Id);
    if (_price)
        _price->SetText(item.Price);
    if (_title)
        _title->SetKey(item.LabelKey);
    if (_description)
        _description->SetKey(item.DescriptionKey);
    if (_picture)
        _picture->SetStyle(item.Id);
    ShowRewards();
}

void StoreItemView::ShowRewards() {
    // Cells are added when an item needs more and are never removed. With two fixed cells, five
    // rewards make three copies; three rewards after that hide the last two cells. Without an
    // `extras` node, rewards past the fixed cells are not shown.
    while (_extras && _cells.size() < _item.Rewards.size())
        _cells.push_back(&_extraCell.Instantiate<StoreRewardItem>(_extras));
    for (std::size_t index = 0; index < _cells.size(); ++index) {
        const bool hasReward = index < _item.Rewards.size();
        _cells[index]->SetActive(hasReward);
        if (hasReward)
            _cells[index]->Init(_item.Rewards[index]);
    }
}

void StoreItemView::SlideIn(int index) {
    const BundleAnimationData& data = _bundleAnimationData;
    const auto place = static_cast<float>(index);
    // Killed rather than completed, because the next line sets the position anyway.
    _slide.Kill();
    // The start is set at once, before the delay runs, so the card waits away from its place. Card
    // 0 starts at x 1900 and takes 0.5 s; card 3 starts at 1900 - 150 = 1750 and takes 0.5 + 0.3 =
    // 0.8 s.
    _card->SetAnchoredPosition(Vec2(data.StartPosition) + Vec2(place * DistanceBetweenStoreItems, 0));
    _slide = AnchorTo(_card, Vec2(data.EndPosition),
                      BaseStoreItemAnimationDuration + place * DurationBetweenAnimateStoreItems)
                 .SetDelay(SlideDelay)
                 .SetEase(data.Curve);
}

void StoreItemView::SetStartScale(float scale) {
    _card->SetLocalScale(scale);
    SetStartVFXScale(scale);
}

void StoreItemView::SetStartRewardsScale(float scale) {
    // Scales the cells and leaves the card itself alone, so its frame and texts keep their size
    // while the rewards wait to pop up.
    for (StoreRewardItem* cell : _cells)
        cell->GetNode().SetLocalScale(scale);
    SetStartVFXScale(scale);
}

void StoreItemView::SetStartVFXScale(float scale) {
    for (Node* effect : _glows)
        effect->SetLocalScale(scale);
    for (Node* effect : _stars)
        effect->SetLocalScale(scale);
}

void StoreItemView::AnimateBounceBundle() {
    const BundleAnimationData& data = _bundleAnimationData;
    // The card goes to 1.12 in 0.18 s and back to 1 in 0.12 s, 0.3 s in all, which is as long as
    // the effects take to grow. The effects get a single tween, so they stay at the scale they
    // reach.
    Bounce(_card);
    if (_glows.size() >= 2)
        for (const std::size_t index : {FirstVfxIndex, SecondVfxIndex})
            ScaleTo(_glows[index], data.GlowVfxScale, data.VfxScaleDuration);
    if (_stars.size() >= 2)
        for (const std::size_t index : {FirstVfxIndex, SecondVfxIndex})
            ScaleTo(_stars[index], data.StarVfxScale, data.VfxScaleDuration);
}

void StoreItemView::AnimateBounceStoreItemObject(std::size_t index, int customGlowScale, int customStarScale) {
    if (index >= _cells.size())
        return;
    const BundleAnimationData& data = _bundleAnimationData;
    // A custom 1 gives 1.0, while 0 gives the card's own scale, such as 1.25 for a glow.
    const auto scaleOr = [](int custom, float own) { return custom >= 1 ? static_cast<float>(custom) : own; };
    Bounce(_cells[index]->GetNode());
    // Glows and stars are checked apart from the cells, since a template may have fewer effects
    // than rewards; the reward then bounces without them.
    if (index < _glows.size())
        ScaleTo(_glows[index], scaleOr(customGlowScale, data.GlowVfxScale), data.VfxScaleDuration);
    if (index < _stars.size())
        ScaleTo(_stars[index], scaleOr(customStarScale, data.StarVfxScale), data.VfxScaleDuration);
}

// An earlier bounce is left to finish: the rewards of a card bounce one after the other, each in its own time.
void StoreItemView::Bounce(Node& node) {
    const BundleAnimationData& data = _bundleAnimationData;
    // The second tween starts only when the first has ended, so the two never pull at the scale
    // together.
    Sequence(*this)
        .Append(ScaleTo(node, data.FirstPartScale, data.FirstPartDuration).SetEase(data.FirstPartCurve))
        .Append(ScaleTo(node, data.SecondPartScale, data.SecondPartDuration).SetEase(data.SecondPartCurve));
}

} // namespace Corvantis::Tessary
