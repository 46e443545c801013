// Shows and hides its node with two clips, each of which carries one event, at its end.
#pragma once

#include "kestrow/animation_event_dispatcher.h"

namespace Corvantis::Tessary {

/// A call made before the last one's clip has ended releases that one's waiter at once, with a warning.
class AnimatedShowHideComponent final : public Engine::Component {
public:
    Helmsa::Promise<> Show();
    Helmsa::Promise<> Hide();

private:
    void OnCreated() override;

    Helmsa::Promise<> PlayAnimation(const std::string& clipName);
    void EndWait();

    Engine::Ref<Engine::Animation> _animation{this, "animation"};
    Engine::Ref<Shared::Kestrow::AnimationEventDispatcher> _eventDispatcher{this, "eventDispatcher"};
    Engine::Param<std::string> _showAnimationName{this, "showClip", "Show"};
    Engine::Param<std::string> _hideAnimationName{this, "hideClip", "Hide"};

    std::optional<Helmsa::ControllablePromise<>> _clipEnd;
    bool _isWanted = false;
};

} // namespace Corvantis::Tessary
