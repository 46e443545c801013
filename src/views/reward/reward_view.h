// One reward as an icon and an amount. Include the template RewardItem, or create "RewardView" or "RewardLayoutView".
#pragma once

#include "core/assets/assets_model.h"
#include "core/config/reward.h"
#include "core/ui/styles/style_setter.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "helmsa/mutable.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {

class ILocalizationModel;
class IWeeklyChallengeModel;

/// `Localised` takes the units of the chosen language and leaves the amount of an unknown id as it was. `Fixed` writes
/// "m" for minutes in every language and counts an unknown id, as the plane rush's bubble does.
enum class AmountWording { Localised, Fixed };

class RewardViewModel final : public Plinthos::ViewModel {
public:
    RewardViewModel(IAssetsModel& assets, IWeeklyChallengeModel& weeklyChallenge, ILocalizationModel& localization)
        : _assets(assets), _weeklyChallenge(weeklyChallenge), _localization(localization) {}

    void SetReward(const Reward& reward, AmountWording wording = AmountWording::Localised);
    Helmsa::IBindable<std::string> RewardId() const { return _rewardId; }
    /// "250" for coins, "x2" for a count, "60m" for a duration, in the chosen language.
    Helmsa::IBindable<std::string> AmountText() const { return _amountText; }
    /// For views that want the bare icon; this one takes its picture from its style.
    Helmsa::IBindable<AssetPtr<Engine::Sprite>> RewardIcon() const { return _icon; }

    /// Takes one of `TextStyleNames`.
    void SetTextStyle(std::string style) { _textStyle.SetValue(std::move(style)); }
    Helmsa::IBindable<std::string> TextStyleName() const { return _textStyle; }

    /// Supplied by the view: cross-fades the amount to a style in so many seconds.
    std::function<Engine::Tween(const std::string& style, float seconds)> AnimateTextStyle;
    /// Supplied by the view, for callers that place things over the reward.
    Engine::Handle<Engine::Node> SelfRectTransform;

private:
    Helmsa::Promise<> LoadIcon(std::string rewardId);

    IAssetsModel& _assets;
    IWeeklyChallengeModel& _weeklyChallenge;
    ILocalizationModel& _localization;
    Helmsa::Mutable<std::string> _rewardId;
    Helmsa::Mutable<std::string> _amountText;
    Helmsa::Mutable<std::string> _textStyle;
    Helmsa::Mutable<AssetPtr<Engine::Sprite>> _icon;
};

class RewardView final : public Plinthos::ViewBehaviour<RewardViewModel> {
public:
    /// Both may be called before the view has its view model.
    void SetReward(const Reward& reward);
    void SetTextStyleName(std::string style);

    Helmsa::IBindable<bool> Initialized() const { return _initialized; }

private:
    void OnViewModelSet() override;
    void OnViewModelClear() override;
    void ShowTextStyle(const std::string& style);
    Engine::Tween CrossFade(const std::string& style, float seconds);

    Engine::Ref<BaseStyle> _icon{this, "icon"};
    Engine::Ref<Engine::Label> _amount{this, "amount"};
    Engine::Prefab _twin{this, "twin"};
    Helmsa::Mutable<bool> _initialized;
    std::optional<Reward> _rewardToSet;
    std::string _textStyleToSet;
    Engine::Tween _crossFade;
};

} // namespace Corvantis::Tessary
