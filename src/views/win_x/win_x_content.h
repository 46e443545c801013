// The tall picture in the WinX window: the path with its steps, checkpoints and chests, and the mascot's balloon.
#pragma once

#include "core/ui/decor/racoon_animation.h"
#include "core/ui/styles/style_setter.h"
#include "engine/tween/ease.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "models/win_x/win_x.h"

namespace Corvantis::Tessary {

/// How far along the path a step lies, from 0 to 1. Each checkpoint ends a stretch of the same length, however many
/// steps it has.
float ShareOfPath(const std::vector<int>& checkPoints, int step);

class WinXContentItemView final : public Engine::Component {
public:
    /// Builds the path, and shows the step that the player saw last.
    void Init(std::shared_ptr<const WinX> winX);
    /// Fills the bar to the current step.
    Helmsa::Promise<> ShowProgress();
    /// Takes the balloon to the current step.
    Helmsa::Promise<> Fly();

private:
    float HeightOf(int step) const;
    Engine::Node& Place(const Engine::Prefab& item, Engine::Node& container, int step, float rise = 0) const;
    void AddChest(const WinXReward& chest);
    void MarkCheckpoints(int step);

    Engine::Ref<Engine::Image> _foreground{this, "foreground"};
    Engine::Ref<Engine::Slider> _progressbar{this, "progress"};
    Engine::Ref<Engine::Label> _handlerLevelText{this, "handleStep"};
    // Each container sits where its item for step 0 would.
    Engine::Ref<Engine::Node> _chestContainer{this, "chests"};
    Engine::Ref<Engine::Node> _checkpointsContainer{this, "checkpoints"};
    Engine::Ref<Engine::Node> _lineContainer{this, "lines"};
    Engine::Prefab _chest{this, "chest"};
    Engine::Prefab _checkpoint{this, "checkpoint"};
    Engine::Prefab _line{this, "line"};
    Engine::Ref<Engine::Node> _balloon{this, "balloon"};
    Engine::Ref<Engine::Animation> _burner{this, "burner"};
    Engine::Ref<RacoonAnimationComponent> _racoonAnimation{this, "mascot"};
    Engine::Param<std::string> _raccoonIdle{this, "idleClip", "Idle"};
    Engine::Param<std::string> _raccoonUp{this, "upClip"};
    Engine::Param<std::string> _raccoonDown{this, "downClip"};
    Engine::Param<Engine::Ease> _raccoonUpMovementCurve{this, "upEase"};
    Engine::Param<Engine::Ease> _raccoonDownMovementCurve{this, "downEase"};
    Engine::Param<float> _sizeMultiplier{this, "stretchHeight", 1040};
    Engine::Param<float> _progressbarAnimationTime{this, "progressTime", 1.5f};

    std::shared_ptr<const WinX> _winX;
    /// In the order of the checkpoints.
    std::vector<Engine::Handle<StyleSetter>> _checkpointStyles;
};

} // namespace Corvantis::Tessary
