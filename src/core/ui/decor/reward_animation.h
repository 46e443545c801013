// A reward that fills the screen until the player taps it away: the template "RewardReveal".
#pragma once

#include "core/config/reward.h"
#include "core/ui/styles/style_setter.h"
#include "engine/clips/animation.h"
#include "engine/ui/controls/button.h"

namespace Corvantis::Tessary {

class RewardAnimationComponent final : public Engine::Component {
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

private:
    void OnCreated() override {
        _collect->Clicked.Add(this, [this] { _animation->Play("RewardScaleOut"); });
        _animation->On("AnimationEvent", this, [this] {
            if (const auto onClose = _onClose)
                onClose();
            SetActive(false);
        });
    }

    Engine::Ref<Engine::Button> _collect{this, "collect"};
    Engine::Ref<StyleSetter> _rewardView{this, "rewardView"};
    Engine::Ref<Engine::Animation> _animation{this, "animation"};
    std::function<void()> _onClose;
};

} // namespace Corvantis::Tessary
