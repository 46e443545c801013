// Pops the letters of a label in, one after another.
#pragma once

#include "engine/tween/ease.h"
#include "engine/ui/label.h"

namespace Corvantis::Tessary {

/// The letters are hidden until it starts, and again whenever the text changes.
class TextAnim final : public Engine::Component {
public:
    void StartAnimation();
    /// The letters stay as they are.
    void StopAnimation() { WantUpdate(false); }

private:
    void OnEnabled() override;
    void OnUpdate(float deltaTime) override;
    void ScaleLetters(Engine::TextLayout& layout) const;

    Engine::Ref<Engine::Label> _text{this, "label"};
    Engine::Param<Engine::Ease> _scaleCurve{this, "scaleCurve", Engine::Ease::OutBack};
    Engine::Param<float> _letterAnimDuration{this, "letterDuration", 0.3f};
    Engine::Param<float> _nextLetterDelay{this, "nextLetterDelay", 0.05f};
    /// What a letter grows from: 0 is the middle of its bottom edge, 1 of its top edge.
    Engine::Param<float> _scaleCenterBottomToTop{this, "scaleCenter", 0.3f};
    std::optional<float> _time;
};

} // namespace Corvantis::Tessary
