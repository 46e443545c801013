// How a reward's amount is written, and the cross-fade between two styles of it.
#include "views/reward/reward_view.h"

#include "core/assets/asset_paths.h"
#include "core/localization/localization_model.h"
#include "core/view_management/view_names.h"
#include "engine/tween/tweens.h"
#include "helmsa/logger.h"
#include "models/rewards/rewards.h"
#include "models/weekly_challenge/weekly_challenge_service.h"
#include "plinthos/installer.h"

#include <fmt/format.h>

#include <algorithm>

namespace Corvantis::Tessary {
namespace {

// Turns a reward's id and value into an amount text, an icon and a text style, which the view
// follows through bindings. Values given to the view before it has a view model are held and
// handed over when the model arrives. A text style changes either at once or by a cross-fade with
// a temporary second label, and the fade ends by setting the same style on the model. The icon is
// loaded by a coroutine, apart from the text.
constexpr int SecondsPerMinute = 60;

constexpr std::string_view CountedRewards[] = {RewardIds::Lives,  RewardIds::LightningPregame, RewardIds::ClockPregame,
                                               RewardIds::Magnet, RewardIds::Freeze,           RewardIds::Undo,
                                               RewardIds::Fan};

// Gives nullopt for an id that fits none of the three kinds, and leaves it to the caller what to
// show then.
std::optional<std::string> AmountTextOf(const Reward& reward, AmountWording wording,
                                        const ILocalizationModel& localization) {
    if (reward.Id == RewardIds::Coins)
        return fmt::to_string(static_cast<int>(reward.Value));
    if (std::ranges::count(CountedRewards, reward.Id) > 0)
        return fmt::format("x{}", static_cast<int>(reward.Value));
    if (IsShownAsDuration(reward)) {
        // Whole minutes, rounded down: 3600 seconds give 60, 90 give 1, and anything under 60
        // gives 0.
        const int minutes = static_cast<int>(reward.Value) / SecondsPerMinute;
        return wording == AmountWording::Fixed ? fmt::format("{}m", minutes)
                                               : localization.Format("TIME_MINUTES", minutes);
    }
    return std::nullopt;
}

} // namespace

void RewardViewModel::SetReward(const Reward& reward, AmountWording wording) {
    _rewardId.SetValue(reward.Id);
    if (const std::optional<std::string> amount = AmountTextOf(reward, wording, _localization)) {
        _amountText.SetValue(*amount);
    } else {
        Helmsa::Logger::LogError("Unknown reward!");
        if (wording == AmountWording::Fixed)
            _amountText.SetValue(fmt::format("x{}", reward.Value));
    }
    // Not awaited, so the id and the text are published without waiting for the picture.
    LoadIcon(reward.Id);
}

// Takes the id by value, because the coroutine may go on after the caller's reward is gone.
Helmsa::Promise<> RewardViewModel::LoadIcon(std::string rewardId) {
    // This reward borrows the picture of the current weekly item. Without such an item the
    // coroutine ends here and the icon keeps its former value.
    const bool isWeekly = rewardId == RewardIds::DoubleWeeklyItems;
    const std::string weeklyItem = _weeklyChallenge.RequiredItemId().Value();
    // The reward can be won in a week that has no item.
    if (isWeekly && weeklyItem.empty())
        co_return;
    const std::string path = isWeekly ? AssetPaths::SpecialItemIcon(weeklyItem) : AssetPaths::RewardIconPath(rewardId);
    _icon.SetValue(co_await _assets.LoadAsset<Engine::Sprite>(path));
}

// Before the view model arrives only the latest reward is kept; an earlier one is overwritten.
void RewardView::SetReward(const Reward& reward) {
    if (HasViewModel())
        Model().SetReward(reward);
    else
        _rewardToSet = reward;
}

void RewardView::SetTextStyleName(std::string style) {
    if (HasViewModel())
        Model().SetTextStyle(std::move(style));
    else
        _textStyleToSet = std::move(style);
}

void RewardView::OnViewModelSet() {
    Model().SelfRectTransform = &GetNode();
    Model().AnimateTextStyle = [this](const std::string& style, float seconds) { return CrossFade(style, seconds); };
    // May pass an empty name, which ShowTextStyle ignores, so the template's style stays.
    Model().SetTextStyle(_textStyleToSet);
    if (_rewardToSet)
        Model().SetReward(*_rewardToSet);

    SmartBind(Model().RewardId(), [this](const std::string& id) { _icon->SetStyle(id); });
    SmartBind(Model().AmountText(), [this](const std::string& text) { _amount->SetText(text); });
    SmartBind(Model().TextStyleName(), &RewardView::ShowTextStyle);
    // Raised last, so that whoever waits for it finds the held values applied and the bindings
    // made.
    _initialized.SetValue(true);
}

void RewardView::OnViewModelClear() {
    _crossFade.Complete();
    // The former function captured this view. The replacement lets a later caller get an empty
    // tween without reaching into it.
    Model().AnimateTextStyle = [](const std::string&, float) { return Engine::Tween(); };
}

void RewardView::ShowTextStyle(const std::string& style) {
    if (!style.empty())
        _amount->GetNode().Get<BaseStyle>()->SetStyle(style);
}

Engine::Tween RewardView::CrossFade(const std::string& style, float seconds) {
    // Ends a fade still under way, so that two do not work on the same label.
    _crossFade.Complete();
    auto& twin = _twin.Instantiate<Engine::Label>(GetNode());
    twin.SetText(_amount->Text());
    twin.GetNode().Get<BaseStyle>()->SetStyle(style);
    twin.SetAlpha(0);

    _crossFade = Sequence(*this).Append(FadeTo(twin, 1, seconds)).Join(FadeTo(*_amount, 0, seconds));
    // Style and handle are captured by value, since they are needed after this call has returned.
    // The real label takes the new style before its alpha is restored, so the old style does not
    // flash up, and the twin is destroyed only if it still exists.
    return _crossFade.AppendCallback([this, style, copy = Engine::Handle<Engine::Node>(&twin.GetNode())] {
        Model().SetTextStyle(style);
        _amount->SetAlpha(1);
        if (copy)
            copy->Destroy();
    });
}

void InstallRewardViews(Plinthos::Installer& installer) {
    installer.InstallView<RewardView>(ViewNames::RewardView);
    installer.InstallView<RewardView>(ViewNames::RewardLayoutView);
}

} // namespace Corvantis::Tessary
