// The system that moves every running tween, once a frame.
#pragma once

#include "engine/tween/timeline.h"
#include "helmsa/lifetime.h"

namespace Engine {

class Scheduler;
class World;

class Tweener : public Helmsa::Owner {
public:
    explicit Tweener(World& world);

    /// Without a motion it starts an empty sequence.
    Tween Start(Helmsa::Scope owner, float seconds, Motion motion = {});
    /// A sequence counts as one.
    int ActiveCount() const;

private:
    void Advance();

    Scheduler& _scheduler;
    std::vector<std::shared_ptr<Timeline>> _running;
};

} // namespace Engine
