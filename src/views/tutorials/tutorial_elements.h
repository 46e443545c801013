// The finger and the message box of the tutorial overlay.
#pragma once

#include "core/ui/decor/animated_show_hide.h"
#include "engine/clips/animation.h"
#include "engine/ui/label.h"
#include "models/tutorials/tutorial.h"

#include <limits>

namespace Corvantis::Tessary {

/// Its node is the fingertip.
class PointSelectComponent final : public Engine::Component {
public:
    /// Follows the finger's point until it is hidden or shown anew.
    void Show(const TutorialFinger& finger);

private:
    void OnDisabled() override { _following.End(); }

    Engine::Ref<Engine::Node> _sized{this, "sized"};
    Engine::Ref<Engine::Animation> _hand{this, "hand"};
    Engine::Param<float> _drawnHeight{this, "drawnHeight", 256};
    Helmsa::Lifetime _following;
};

class MessageAtPointComponent final : public Engine::Component {
public:
    /// Succeeds when the box has opened.
    Helmsa::Promise<> Show(const TutorialMessageData& message);
    Helmsa::Promise<> HideAnimated();

private:
    void OnCreated() override { _sideMargin = GetNode().OffsetMin().x; }
    void FitWidth();
    void PlaceMascot(bool isShown);

    Engine::Ref<AnimatedShowHideComponent> _showHide{this, "showHide"};
    Engine::Ref<Engine::Label> _text{this, "text"};
    Engine::Ref<Engine::Node> _mascot{this, "speaker"};
    Engine::Param<float> _mascotWidth{this, "speakerWidth"};
    Engine::Param<float> _textMargin{this, "textMargin"};
    Engine::Param<float> _maxWidth{this, "maxWidth", std::numeric_limits<float>::infinity()};
    float _sideMargin = 0;
};

} // namespace Corvantis::Tessary
