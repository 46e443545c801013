// The meter under the stash that quick triples charge. The ball drops when the bar, not just the meter, is full.
#pragma once

#include "core/ui/decor/flourishes.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/label.h"
#include "models/disco_ball/disco_ball.h"

namespace Corvantis::Tessary {

class GameOverlayViewModel;

class DiscoBallBar final : public Engine::Component {
public:
    /// A bar that starts the level closed or locked stays so until its end.
    void Bind(GameOverlayViewModel& model);
    Engine::Node& Icon() const { return _icon; }

private:
    void ShowState(DiscoBallStateType state);
    void ShowMergePercent(float percent);

    Engine::Ref<Engine::Node> _icon{this, "ball"};
    Engine::Ref<Engine::Slider> _progress{this, "progress"};
    Engine::Ref<Engine::Slider> _cooldown{this, "cooldown"};
    Engine::Ref<Engine::Label> _cooldownText{this, "cooldownText"};
    Engine::Ref<Engine::Node> _lock{this, "lock"};
    Engine::Ref<Engine::Label> _lockText{this, "lockText"};
    Engine::Ref<PortalProgressBarAnimation> _flash{this, "flash"};

    GameOverlayViewModel* _model = nullptr;
    float _previousPercent = 0;
    Engine::Tween _fill;
};

} // namespace Corvantis::Tessary
