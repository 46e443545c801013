// Tells a view that a clip on this node has reached `<Event call="Animation_Trigger" argument="Opened"/>`.
#pragma once

#include "engine/clips/animation.h"

namespace Corvantis::Shared::Kestrow {

class AnimationEventDispatcher final : public Engine::Component {
public:
    /// Carries the event's argument.
    Helmsa::Event<std::string> EventTriggered;

private:
    void OnCreated() override {
        _animation->EventReached.Add(this, [this](const std::string& method, const std::string& trigger) {
            if (method == "Animation_Trigger")
                EventTriggered(trigger);
        });
    }

    Engine::Ref<Engine::Animation> _animation{this, "animation"};
};

} // namespace Corvantis::Shared::Kestrow
