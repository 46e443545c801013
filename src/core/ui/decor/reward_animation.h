// A reward that fills the screen until the player taps it away: the template "RewardReveal".
#pragma once

#include "core/config/reward.h"
#include "core/ui/styles/style_setter.h"
#include "engine/clips/animation.h"
#include "engine/ui/pointer.h"

namespace Corvantis::Tessary {

class RewardAnimationComponent final : public Engine::Component, public Engine::IPressHandler {
public:
    /// The badge takes the style of the reward's id; its value is not shown.
    void Init(const Reward& reward, std::function<void()> onClose) {
        _rewardView->SetStyle(reward.Id);
        _onClose = std::move(onClose);
    }

    void Show() {
        SetActive(true);
        _animation->Play("RewardScaleIn");
    }

    void OnPointerClick(const Engine::PointerEvent&) override { _animation->Play("RewardScaleOut"); }

private:
    void OnCreated() override {
        _animation->On("AnimationEvent", this, [this] {
            if (const auto onClose = _onClose)
                onClose();
            SetActive(false);
        });
    }

    Engine::Ref<StyleSetter> _rewardView{this, "rewardView"};
    Engine::Ref<Engine::Animation> _animation{this, "animation"};
    std::function<void()> _onClose;
};

} // namespace Corvantis::Tessary
