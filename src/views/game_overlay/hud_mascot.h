// The mascot beside the goals, who fidgets, cheers and despairs with the player.
#pragma once

#include "core/ui/decor/racoon_animation.h"
#include "engine/scene/fields.h"

namespace Corvantis::Tessary {

/// Each call ends whatever the one before it started.
class HudMascot final : public Engine::Component {
public:
    void Idle();
    /// Cheers at the first goal and at every third one after it.
    void OnGoalCollected();
    void Cheer();
    /// He stays that way until the next call.
    void Despair();

private:
    void OnDestroyed() override { _routine.End(); }

    Helmsa::Promise<> RunIdle(Helmsa::Scope routine);
    Helmsa::Promise<> RunCheer(Helmsa::Scope routine);
    Helmsa::Promise<> PlayOnce(Helmsa::Scope routine, const std::string& clip);

    Engine::Ref<RacoonAnimationComponent> _mascot{this, "mascot"};
    Engine::Param<std::string> _idleAnimation{this, "idleAnimation"};
    Engine::Param<std::vector<std::string>> _idleAnimations{this, "idleAnimations"};
    Engine::Param<std::string> _collectAnimation{this, "collectAnimation"};
    Engine::Param<std::vector<std::string>> _loseAnimations{this, "loseAnimations"};

    Helmsa::Lifetime _routine;
    size_t _idleCount = 0;
    int _goalCollectedCount = 0;
};

} // namespace Corvantis::Tessary
