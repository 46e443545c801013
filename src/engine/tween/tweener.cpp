// Tweens move in the order in which they were started, so of two on one value the later wins.
#include "engine/tween/tweener.h"

#include "engine/scene/world.h"
#include "helmsa/logger.h"

#include <algorithm>

namespace Engine {

Tweener::Tweener(World& world) : _scheduler(world.GetScheduler()) {
    _scheduler.Animate.Add(this, [this](float) { Advance(); });
}

Tween Tweener::Start(Helmsa::Scope owner, float seconds, Motion motion) {
    return Tween{_running.emplace_back(std::make_shared<Timeline>(std::move(owner), seconds, std::move(motion)))};
}

int Tweener::ActiveCount() const {
    return int(std::ranges::count_if(_running, [](const auto& each) { return each->IsActive() && !each->IsStep(); }));
}

void Tweener::Advance() {
    // What a callback starts waits for the next frame.
    for (size_t index = 0, count = _running.size(); index < count; ++index) {
        const std::shared_ptr<Timeline> timeline = _running[index];
        const Timeline::Settings& setup = timeline->Setup;
        try {
            if (!timeline->IsStep() && !setup.IsPaused)
                timeline->Advance(setup.IsUnscaled ? _scheduler.UnscaledDeltaTime() : _scheduler.DeltaTime());
        } catch (const std::exception& error) {
            Helmsa::Logger::LogException(error);
            timeline->End();
        }
    }
    // A tween whose owner ended late in this pass still has awaiters to resume.
    for (size_t index = 0; index < _running.size(); ++index)
        if (const std::shared_ptr<Timeline> timeline = _running[index]; !timeline->IsActive())
            timeline->End();
    std::erase_if(_running, [](const auto& timeline) { return timeline->IsStep() || timeline->IsOver(); });
}

} // namespace Engine
