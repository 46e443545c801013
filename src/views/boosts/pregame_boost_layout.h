// One button of the pregame boosts panel. Tutorials find the one to point at by its type.
#pragma once

#include "core/config/boosts_config.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/label.h"
#include "kestrow/timer_labels.h"

namespace Corvantis::Tessary {

struct PregameBoostData {
    bool Locked = false;
    int UnlockLevel = 0;
    int Count = 0;
    /// Chosen for the next level.
    bool Enabled = false;
    bool Infinity = false;
    /// The end of the infinite period.
    std::optional<Ticks> InfinityTimestampUtc;
};

class PregameBoostLayout final : public Engine::Component {
public:
    PregameBoostType Type() const { return _type; }
    Engine::Button& GetButton() const { return _button; }

    void Show(const PregameBoostData& boost);

private:
    Engine::Param<PregameBoostType> _type{this, "boostType"};
    Engine::Ref<Engine::Button> _button{this, "button"};
    Engine::Ref<Engine::Node> _unlocked{this, "unlocked"};
    Engine::Ref<Engine::Node> _locked{this, "locked"};
    Engine::Ref<Engine::Node> _halo{this, "halo"};
    Engine::Ref<Engine::Node> _check{this, "check"};
    Engine::Ref<Engine::Node> _plus{this, "plus"};
    Engine::Ref<Engine::Node> _counter{this, "counter"};
    Engine::Ref<Engine::Node> _infinity{this, "infinity"};
    Engine::Ref<Engine::Label> _count{this, "count"};
    Engine::Ref<Engine::Label> _neededLevel{this, "neededLevel"};
    Engine::Ref<Shared::Kestrow::TimerLabel> _infinityTimer{this, "infinityTimer"};
};

} // namespace Corvantis::Tessary
