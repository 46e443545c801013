// The row of ticket multipliers, with the one that the next win pays lit.
#pragma once

#include "engine/clips/animation.h"
#include "engine/ui/label.h"

namespace Corvantis::Tessary {

class StreakViewComponent final : public Engine::Component {
public:
    void SetMultiplier(int multiplier) {
        for (std::size_t index = 0; index < _texts.size(); ++index)
            _texts[index].SetText("x" + std::to_string(multiplier));
    }

    void Light() { _lit->SetActive(true); }
    void PlayActivate() { _animation->Play("ActivateMultiplier"); }
    void PlayDeactivate() { _animation->Play("DeactivateMultiplier"); }

private:
    Engine::Refs<Engine::Label> _texts{this, "multiplier"};
    Engine::Ref<Engine::Node> _lit{this, "lit"};
    Engine::Ref<Engine::Animation> _animation{this, "animation"};
};

class StreakBar final : public Engine::Component {
public:
    /// The light moves on from `previousStreak`, unless both streaks share a multiplier.
    void Init(const std::vector<int>& multipliers, int streak, int previousStreak) {
        const int last = static_cast<int>(multipliers.size()) - 1;
        const int to = std::min(streak, last);
        const int from = std::min(previousStreak, last);
        for (int index = 0; index <= last; ++index) {
            auto& step = _step.Instantiate<StreakViewComponent>(_steps);
            step.SetMultiplier(multipliers[index]);
            if (index == from && index == to)
                step.Light();
            else if (index == from)
                step.PlayDeactivate();
            else if (index == to)
                step.PlayActivate();
        }
    }

private:
    Engine::Ref<Engine::Node> _steps{this, "steps"};
    Engine::Prefab _step{this, "step"};
};

} // namespace Corvantis::Tessary
