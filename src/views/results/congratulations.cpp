// The short celebration between the last triple and the win popup. It takes no input and closes itself.
#include "core/audio/audio_clip_keys.h"
#include "core/audio/audio_service.h"
#include "core/ui/decor/racoon_animation.h"
#include "core/ui/decor/text_anim.h"
#include "core/view_management/view_names.h"
#include "engine/particles/particles.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "models/plane_rush/plane_rush_service.h"
#include "plinthos/installer.h"
#include "plinthos/view_behaviour.h"

namespace Corvantis::Tessary {
namespace {

// Seconds the banner rests in place, counted from the moment Cheer runs to the moment the rush
// streak is closed.
constexpr float HoldTime = 2;
constexpr float ScrimAlpha = 0.8f;
constexpr float ScrimFadeTime = 0.3f;

class CongratulationsViewModel final : public Plinthos::ViewModel {
public:
    explicit CongratulationsViewModel(IPlaneRushService& planeRush) : _planeRush(planeRush) {}

    // The state is read once, as the mascot cheers. If no rush is running then, _rushStreak stays
    // null and HideRushStreakView has nothing to close.
    void ShowRushStreakSubView() {
        if (_planeRush.StateType().Value() == PlaneRushStateType::InProcess)
            _rushStreak = CreateSubView(ViewNames::RushStreakView);
    }

    void HideRushStreakView() {
        if (_rushStreak)
            _rushStreak->Close();
    }

private:
    IPlaneRushService& _planeRush;
    std::shared_ptr<ViewModel> _rushStreak;
};

class CongratulationsView final : public Plinthos::ViewBehaviour<CongratulationsViewModel> {
public:
    explicit CongratulationsView(IAudioService& audio) : _audio(audio) {}

private:
    // With the default times the banner slides in from 0 to 0.35 s, Cheer runs at 0.35 s, the hold
    // lasts until 2.35 s, the streak closes, the banner leaves by 2.7 s and the view model closes.
    // The inserted callbacks count from the start of the sequence, so sound, fireworks and
    // headline begin at 0.05, 0.15 and 0.25 s, while the banner is still moving. The callbacks
    // capture this, so the sequence is tied to Bound().
    void OnViewModelSet() override {
        // The node's own height, so the banner enters from and leaves to one full height away from
        // its resting place at 0.
        const float offScreen = GetNode().Size().y;
        Sequence(*this)
            .Append(AnchorYTo(_banner, 0, _animationTime).From(offScreen).SetEase(Engine::Ease::OutBack))
            .Insert(0, FadeTo(*_scrim, ScrimAlpha, ScrimFadeTime).From(0.0f))
            .AppendCallback([this] { Cheer(); })
            .AppendInterval(HoldTime)
            .AppendCallback([this] { Model().HideRushStreakView(); })
            .Append(AnchorYTo(_banner, offScreen, _animationTime).SetEase(Engine::Ease::InBack))
            .InsertCallback(_soundTime, [this] { _audio.PlayFX(AudioClipKeys::Victory); })
            .InsertCallback(_fireworksTime, [this] { _fireworks->Play(); })
            .InsertCallback(_textAnimationTime, [this] { _text->StartAnimation(); })
            .OnComplete([this] { Model().Close(); })
            .TiedTo(Bound());
    }

    void Cheer() {
        Model().ShowRushStreakSubView();
        _mascot->SetAnimation("Cheer", false);
        _mascot->AddAnimation("Dance", false);
    }

    IAudioService& _audio;
    Engine::Ref<Engine::Image> _scrim{this, "scrim"};
    Engine::Ref<Engine::Node> _banner{this, "banner"};
    Engine::Ref<RacoonAnimationComponent> _mascot{this, "mascot"};
    Engine::Ref<Engine::Particles> _fireworks{this, "fireworks"};
    Engine::Ref<TextAnim> _text{this, "headline"};
    Engine::Param<float> _animationTime{this, "animationTime", 0.35f};
    // A longer animationTime does not shift these three cues; retune them together if they should
    // keep their place within the entrance.
    Engine::Param<float> _soundTime{this, "soundTime", 0.05f};
    Engine::Param<float> _fireworksTime{this, "fireworksTime", 0.15f};
    Engine::Param<float> _textAnimationTime{this, "textAnimationTime", 0.25f};
};

} // namespace

void InstallCongratulations(Plinthos::Installer& installer) {
    installer.InstallView<CongratulationsView>(ViewNames::CongratulationsView);
}

} // namespace Corvantis::Tessary
