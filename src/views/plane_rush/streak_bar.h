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
    /// The light moves on from `previousStreak`; past the end of the bar the last one lights up again. Without a new
    /// win, or once both are past the end, it only stands lit.
    void Init(const std::vector<int>& multipliers, int streak, int previousStreak) {
        std::vector<StreakViewComponent*> steps;
        for (const int multiplier : multipliers) {
            steps.push_back(&_step.Instantiate<StreakViewComponent>(_steps));
            steps.back()->SetMultiplier(multiplier);
        }
        const int count = static_cast<int>(steps.size());
        if (streak < 0 || count == 0)
            return;
        if (streak == previousStreak || previousStreak >= count)
            return steps[std::min(previousStreak, count - 1)]->Light();
        if (previousStreak >= 0)
            steps[previousStreak]->PlayDeactivate();
        steps[std::min(streak, count - 1)]->PlayActivate();
    }

private:
    Engine::Ref<Engine::Node> _steps{this, "steps"};
    Engine::Prefab _step{this, "step"};
};

} // namespace Corvantis::Tessary
