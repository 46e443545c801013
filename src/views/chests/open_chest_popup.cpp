// The chest that every feature pays through: one tap opens it, the next takes what was inside.
#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "core/ui/styles/style_setter.h"
#include "core/view_management/view_names.h"
#include "engine/clips/animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/button.h"
#include "helmsa/enum_names.h"
#include "models/bonus_chest/open_chest_payload.h"
#include "models/procedural_animation/procedural_animation_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"
#include "views/reward/reward_view.h"

namespace Corvantis::Tessary {
namespace {

// One button drives this popup through two taps. The first plays the opening animation and runs
// the payload's Opener, whose result the view model keeps; the animation's "Opened" event then
// lays the rewards out as cards, and "Completed" lets the button be tapped again. The second tap
// finds rewards already there, sends them flying unless the payload says otherwise, and closes.
// The stored rewards are the one record of whether the chest has been opened, so a chest that
// yields nothing closes on the first tap.
constexpr float RewardPopTime = 0.35f;
constexpr float RewardStagger = 0.09f;

class OpenChestViewModel final : public Plinthos::ViewModel {
public:
    OpenChestViewModel(std::shared_ptr<OpenChestPayload> chest, IAudioService& audio,
                       IProceduralAnimationService& flyOuts)
        : _chest(std::move(chest)), _audio(audio), _flyOuts(flyOuts) {}

    ChestType Type() const { return _chest->Type; }
    const std::vector<Reward>& Rewards() const { return _rewards; }
    bool IsOpened() const { return !_rewards.empty(); }

    void OpenChest() {
        // Also when the opener throws: the popup has no other way out.
        const Helmsa::ScopeExit closeIfEmpty([this] {
            if (_rewards.empty())
                Close();
        });
        _audio.PlayFX(AudioClipKeys::ChimesLoop, true);
        // The Opener runs on the tap and not when the popup is created. If it throws, the
        // assignment does not happen, so _rewards is still empty when the guard looks at it.
        _rewards = _chest->Opener();
    }

    void TakeRewards() {
        _audio.StopFX(AudioClipKeys::ChimesLoop);
        // A payload can opt out of the flight; the coin sound is then left out too.
        if (!_chest->IsWithoutProceduralAnimation) {
            _flyOuts.ScheduleAndPlayAnimation({.Rewards = _rewards});
            _audio.PlayFX(AudioClipKeys::CoinAppear);
        }
        Close();
    }

    void ShowReward(const Reward& reward, Engine::Node& container) {
        CreateSubView<RewardViewModel>(ViewNames::RewardView, container)->SetReward(reward);
    }

private:
    // Also for a chest that closes with nothing in it, or by any other way than the tap that takes the rewards.
    void OnDestroyInternal() override { _audio.StopFX(AudioClipKeys::ChimesLoop); }

    std::shared_ptr<OpenChestPayload> _chest;
    IAudioService& _audio;
    IProceduralAnimationService& _flyOuts;
    std::vector<Reward> _rewards;
};

class OpenChestView final : public Plinthos::ViewBehaviour<OpenChestViewModel> {
public:
    explicit OpenChestView(IAudioService& audio) : _audio(audio) {}

private:
    void OnViewModelSet() override {
        _audio.PlayFX(AudioClipKeys::ChestAppearance);
        _look->SetStyle(Helmsa::NameOf(Model().Type()));
        SmartBind(_open->Clicked, &OpenChestView::OnTapped);
        _animation->On("Opened", Bound(), [this] { ShowRewards(); });
        _animation->On("Completed", Bound(), [this] { _open->SetInteractable(true); });
    }

    void OnTapped() {
        // Locked until "Completed", so a quick second tap cannot take the rewards while the chest
        // is still opening. The tap that takes them leaves the button locked, so they are taken
        // once.
        _open->SetInteractable(false);
        if (Model().IsOpened())
            return Model().TakeRewards();
        _animation->Play("Open");
        Model().OpenChest();
    }

    /// Each count up to three has a layout of its own, made for it; more go into the general one, a card each.
    void ShowRewards() {
        _audio.PlayFX(AudioClipKeys::ChestOpen);
        const std::vector<Reward>& rewards = Model().Rewards();
        // The count less one is an index below, and for zero it would wrap round to a huge
        // unsigned number.
        if (rewards.empty())
            return;
        Engine::Node* const layouts[] = {&*_oneReward, &*_twoRewards, &*_threeRewards, &*_generalRewards};
        // One reward gives index 0 and three give 2; six are capped at 4 and give 3, the general
        // layout. The order of the array is therefore part of the rule.
        Engine::Node& layout = *layouts[std::min(rewards.size(), std::size(layouts)) - 1];
        const bool isGeneral = &layout == &*_generalRewards;
        std::vector<Engine::Node*> cards;
        // A fixed layout brings its cards as children, matched to the rewards by position, so it
        // needs at least as many children as rewards.
        if (!isGeneral)
            for (const std::shared_ptr<Engine::Node>& child : layout.Children())
                cards.push_back(child.get());
        layout.SetActive(true);
        if (isGeneral)
            for (std::size_t index = 0; index < rewards.size(); ++index)
                cards.push_back(&_card.Instantiate(layout));
        float delay = 0;
        for (std::size_t index = 0; index < rewards.size(); ++index) {
            Model().ShowReward(rewards[index], *cards[index]->Find("holder"));
            ScaleTo(*cards[index], 1, RewardPopTime).From(0.0f).SetDelay(delay).SetEase(Engine::Ease::OutBack);
            // Three cards start at 0, 0.09 and 0.18. The step is shorter than the pop, so they
            // overlap, and the last is done at 0.53.
            delay += RewardStagger;
        }
    }

    IAudioService& _audio;
    Engine::Ref<Engine::Button> _open{this, "open"};
    Engine::Ref<StyleSetter> _look{this, "chest"};
    Engine::Ref<Engine::Animation> _animation{this, "stage"};
    Engine::Ref<Engine::Node> _oneReward{this, "oneReward"};
    Engine::Ref<Engine::Node> _twoRewards{this, "twoRewards"};
    Engine::Ref<Engine::Node> _threeRewards{this, "threeRewards"};
    Engine::Ref<Engine::Node> _generalRewards{this, "generalRewards"};
    Engine::Prefab _card{this, "card"};
};

} // namespace

void InstallOpenChestPopup(Plinthos::Installer& installer) {
    installer.InstallView<OpenChestView>(ViewNames::OpenChestPopup);
}

} // namespace Corvantis::Tessary
