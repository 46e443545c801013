// The mascot, as views steer him. His clips are in `content/clips/mascot.xml`.
#pragma once

#include "engine/clips/animation.h"

namespace Corvantis::Tessary {

class RacoonAnimationComponent final : public Engine::Component {
public:
    /// Plays it at once, and answers its length in seconds.
    float SetAnimation(std::string_view animationName, bool loop) {
        _animation->Play(animationName, loop);
        return GetAnimationTime(animationName);
    }

    /// Plays it after what is playing, and answers its length in seconds.
    float AddAnimation(std::string_view animationName, bool loop, float delay = 0) {
        _animation->Queue(animationName, loop, delay);
        return GetAnimationTime(animationName);
    }

    float GetAnimationTime(std::string_view animationName) const { return _animation->Length(animationName); }
    float GetCurrentAnimationTime() const { return _animation->Time(); }

private:
    Engine::Ref<Engine::Animation> _animation{this, "animation"};
};

} // namespace Corvantis::Tessary
