// Shows and hides its node with the clips "Show" and "Hide" of its `animation`.
#pragma once

#include "engine/clips/animation.h"

namespace Corvantis::Tessary {

/// Each call succeeds when its clip is over. A call that interrupts another releases that one's waiter at once, with a
/// warning, and has the last word on whether the node shows.
class AnimatedShowHideComponent final : public Engine::Component {
public:
    Helmsa::Promise<> Show();
    Helmsa::Promise<> Hide();
    /// Its clips' events reach listeners through it.
    Engine::Animation& GetAnimation() const { return *_animation; }

private:
    Helmsa::Promise<> PlayAnimation(std::string_view clipName);

    Engine::Ref<Engine::Animation> _animation{this, "animation"};
    bool _isWanted = false;
};

} // namespace Corvantis::Tessary
